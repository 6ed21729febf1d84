/*
 * Looks up the loan entry's controls once, in the constructor's initialiser list, and keeps plain
 * pointers to them. Control ends the process when a name and type match no control or several, so
 * a constructed driver has every pointer set; they are valid only while the window lives.
 */
#include "tests/support/loan_entry_driver.h"

#include "tests/support/controls.h"

LoanEntryDriver::LoanEntryDriver(const QWidget& entry)
    : listaDest(Control<QTableWidget>(entry, "listaDest")),
      pmenu(Control<QMenu>(entry, "pmenu")),
      pop(Control<QAction>(entry, "pop")),
      pop2(Control<QAction>(entry, "pop2")),
      Label1(Control<QLabel>(entry, "Label1")),
      ndes(Control<QLabel>(entry, "ndes")),
      Button1(Control<QPushButton>(entry, "Button1")),
      Button4(Control<QPushButton>(entry, "Button4")),
      Button2(Control<QPushButton>(entry, "Button2")),
      destsel(Control<QLabel>(entry, "destsel")),
      cdsel(Control<QLabel>(entry, "cdsel")),
      jdate(Control<QDateEdit>(entry, "jdate")),
      jnum(Control<QSpinBox>(entry, "jnum")),
      BitBtn1(Control<QPushButton>(entry, "BitBtn1")),
      Button3(Control<QPushButton>(entry, "Button3")),
      BitBtn2(Control<QPushButton>(entry, "BitBtn2")) {}
