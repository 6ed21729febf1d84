/*
 * Collects the title card's controls for a test in a single pass over their object names. Nothing
 * is looked up again later, so a driver belongs to one card and must be built anew for another.
 */
#include "tests/support/title_card_driver.h"

#include "tests/support/controls.h"

// Each template argument names the control's class: SpeedButton1 and SpeedButton2 are tool
// buttons, while Button1, Button2, BitBtn1 and BitBtn2 are push buttons.
TitleCardDriver::TitleCardDriver(const QWidget& card)
    : lid(Control<QLabel>(card, "lid")),
      jnum(Control<QSpinBox>(card, "jnum")),
      cboAdd(Control<QComboBox>(card, "cboAdd")),
      txtTitle(Control<QLineEdit>(card, "txtTitle")),
      dateti(Control<QLabel>(card, "dateti")),
      cbel(Control<QCheckBox>(card, "cbel")),
      jvot(Control<QDoubleSpinBox>(card, "jvot")),
      txtmarc(Control<QLineEdit>(card, "txtmarc")),
      txtnumer(Control<QLineEdit>(card, "txtnumer")),
      mem(Control<QPlainTextEdit>(card, "mem")),
      lbchar(Control<QLabel>(card, "lbchar")),
      image(Control<QLabel>(card, "image")),
      Label11(Control<QLabel>(card, "Label11")),
      txtimmagine(Control<QLineEdit>(card, "txtimmagine")),
      cbadatta(Control<QCheckBox>(card, "cbadatta")),
      rimcop(Control<QPushButton>(card, "rimcop")),
      SpeedButton2(Control<QToolButton>(card, "SpeedButton2")),
      Button2(Control<QPushButton>(card, "Button2")),
      SpeedButton1(Control<QToolButton>(card, "SpeedButton1")),
      Button1(Control<QPushButton>(card, "Button1")),
      BitBtn2(Control<QPushButton>(card, "BitBtn2")),
      BitBtn1(Control<QPushButton>(card, "BitBtn1")),
      cmdLookup(Control<QPushButton>(card, "cmdLookup")) {}
