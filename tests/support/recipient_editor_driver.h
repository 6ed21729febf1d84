#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

// The recipient editor's controls, each found once by its object name: a test presses them as a
// user does (click()), so a greyed or unconnected control does nothing, as it would for the user.
// Built from the window itself or from the dialog a WhenModal hands over.
struct RecipientEditorDriver {
    explicit RecipientEditorDriver(const QWidget& editor);

    QGroupBox* gb;
    QLineEdit* txtName;
    QLineEdit* txtTel;
    QLineEdit* txtEmail;
    QLineEdit* txtAddress;
    QLineEdit* txtcontatto;
    QComboBox* cbtc;
    QPushButton* BitBtn2;  // "&Annulla"
    QPushButton* BitBtn1;  // "&Aggiungi" / "&Modifica"
};
