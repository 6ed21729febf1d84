#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

// The search window's controls, each found once by its object name: a test presses them as a
// user does (click(), trigger()), so a greyed or unconnected control does nothing, as it would for
// the user. Built from the window itself or from the dialog a WhenModal hands over.
struct SearchDriver {
    explicit SearchDriver(const QWidget& search);

    QLineEdit* txtSearch;
    QLineEdit* txtMarcatore;
    QLineEdit* txtNumeratore;
    QLineEdit* txtnote;
    QComboBox* cboAdd;
    QCheckBox* cbelim;
    QCheckBox* cbPrestato;
    QRadioButton* rbAnd;
    QRadioButton* rbor;
    QPushButton* Button1;  // "&Cerca ..."
    QLabel* lblnum;
    QTableView* lvItems;
    QLabel* lblsel;
    QPushButton* Button2;  // "Chiudi"
    // The commands of the results' menu.
    QAction* aprom;
    QAction* Elimina1;
    QAction* Modifica1;
    QAction* CopiaNumeratore1;
    QAction* Copiamarcatore1;
    QAction* Copiatitolo1;
};
