#pragma once

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

// The loans register's controls, each found once by its object name: a test presses them as a
// user does (click(), trigger()), so a greyed or unconnected control does nothing, as it would
// for the user. Built from the window itself or from the dialog a WhenModal hands over.
struct LoansRegisterDriver {
    explicit LoansRegisterDriver(const QWidget& window);

    QTableView* lista;
    QLabel* npres;
    QLabel* lnome;
    QLabel* lindirizzo;
    QLabel* lemail;
    QLabel* ltelefono;
    QLabel* lcontatto;
    QPushButton* Button1;  // the view toggle
    QPushButton* Button2;  // return or restore the selected loan
    QPushButton* Button3;  // "Resetta prestiti ..."
    QPushButton* Button4;  // "Esporta lista prestiti ..."
    QPushButton* BitBtn1;  // "Chiudi"
    QMenu* PopupMenu1;
    QAction* Modificadestinatario1;
};
