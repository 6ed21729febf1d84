/*
 * Resolves the loans register's controls by type and object name when the driver is constructed.
 * The driver owns none of them, so it must be dropped or rebuilt once the window is gone; a name
 * that does not match exactly one control aborts the test run.
 */
#include "tests/support/loans_register_driver.h"

#include "tests/support/controls.h"

LoansRegisterDriver::LoansRegisterDriver(const QWidget& window)
    : lista(Control<QTableView>(window, "lista")),
      npres(Control<QLabel>(window, "npres")),
      lnome(Control<QLabel>(window, "lnome")),
      lindirizzo(Control<QLabel>(window, "lindirizzo")),
      lemail(Control<QLabel>(window, "lemail")),
      ltelefono(Control<QLabel>(window, "ltelefono")),
      lcontatto(Control<QLabel>(window, "lcontatto")),
      Button1(Control<QPushButton>(window, "Button1")),
      Button2(Control<QPushButton>(window, "Button2")),
      Button3(Control<QPushButton>(window, "Button3")),
      Button4(Control<QPushButton>(window, "Button4")),
      BitBtn1(Control<QPushButton>(window, "BitBtn1")),
      PopupMenu1(Control<QMenu>(window, "PopupMenu1")),
      Modificadestinatario1(Control<QAction>(window, "Modificadestinatario1")) {}
