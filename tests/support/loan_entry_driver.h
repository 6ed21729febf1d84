#pragma once

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

// The loan entry's controls, each found once by its object name: a test presses them as a user
// does (click(), trigger()), so a greyed or unconnected control does nothing, as it would for the
// user. Built from the window itself or from the dialog a WhenModal hands over.
struct LoanEntryDriver {
    explicit LoanEntryDriver(const QWidget& entry);

    QTableWidget* listaDest;
    QMenu* pmenu;
    QAction* pop;   // "Visualizza destinatari eliminati"
    QAction* pop2;  // "Visualizza destinatari presenti"
    QLabel* Label1;
    QLabel* ndes;
    QPushButton* Button1;  // "Aggiungi ..." a recipient
    QPushButton* Button4;  // "Modifica ..."
    QPushButton* Button2;  // "Elimina ..." / "Ripristina ..."
    QLabel* destsel;
    QLabel* cdsel;
    QDateEdit* jdate;
    QSpinBox* jnum;
    QPushButton* BitBtn1;  // "&Aggiungi" the loan
    QPushButton* Button3;  // "Visualizza promemoria prestiti"
    QPushButton* BitBtn2;  // "&Chiudi"
};
