/*
 * Looks up the recipient editor's controls once, at construction, and keeps them as plain
 * pointers. The driver owns none of them, so it must not be used after the editor's widgets are
 * gone.
 */
#include "tests/support/recipient_editor_driver.h"

#include "tests/support/controls.h"

RecipientEditorDriver::RecipientEditorDriver(const QWidget& editor)
    : gb(Control<QGroupBox>(editor, "gb")),
      txtName(Control<QLineEdit>(editor, "txtName")),
      txtTel(Control<QLineEdit>(editor, "txtTel")),
      txtEmail(Control<QLineEdit>(editor, "txtEmail")),
      txtAddress(Control<QLineEdit>(editor, "txtAddress")),
      txtcontatto(Control<QLineEdit>(editor, "txtcontatto")),
      cbtc(Control<QComboBox>(editor, "cbtc")),
      BitBtn2(Control<QPushButton>(editor, "BitBtn2")),
      BitBtn1(Control<QPushButton>(editor, "BitBtn1")) {}
