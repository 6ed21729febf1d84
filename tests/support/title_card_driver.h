#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

// The title card's controls, each found once by its object name: a test presses them as a user
// does (click()), so a greyed or unconnected control does nothing, as it would for the user.
// Built from the card itself or from the dialog a WhenModal hands over.
struct TitleCardDriver {
    explicit TitleCardDriver(const QWidget& card);

    QLabel* lid;
    QSpinBox* jnum;
    QComboBox* cboAdd;
    QLineEdit* txtTitle;
    QLabel* dateti;
    QCheckBox* cbel;
    QDoubleSpinBox* jvot;
    QLineEdit* txtmarc;
    QLineEdit* txtnumer;
    QPlainTextEdit* mem;
    QLabel* lbchar;
    QLabel* image;
    QLabel* Label11;
    QLineEdit* txtimmagine;
    QCheckBox* cbadatta;
    QPushButton* rimcop;        // "Elimina" of the cover
    QToolButton* SpeedButton2;  // "(predefinito)"
    QPushButton* Button2;       // "Sfoglia ..."
    QToolButton* SpeedButton1;  // "Cancella note"
    QPushButton* Button1;       // "Aggiungi al promemoria ..."
    QPushButton* BitBtn2;       // "&Chiudi"
    QPushButton* BitBtn1;       // "&Modifica"
    QPushButton* cmdLookup;     // "Cerca in rete ..."
};
