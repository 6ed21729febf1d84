#pragma once

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "app/main_window.h"

// The main window's controls, each found once by its object name: a test presses them as a user
// does (click(), trigger()), so a greyed or unconnected control does nothing, as it would for the
// user.
struct MainWindowDriver {
    explicit MainWindowDriver(const TfrmMain& main);

    QComboBox* cboFilter;
    QComboBox* cboIniziale;
    QComboBox* cbKi;
    QLineEdit* txtnum;
    QToolButton* SpeedButton2;  // "&Ok" of the elements per page
    QComboBox* cbPagina;
    QTableWidget* lvItems;
    QLabel* lblTotalCount;
    QLabel* lbltotaltitle;
    QLabel* lblmedia;
    QLabel* lbltitel;
    QPushButton* Button7;  // "Aggiungi ..."
    QPushButton* Button2;  // "Modifica ..."
    QPushButton* Button1;  // "Elimina ..." / "Riesuma ..."
    QPushButton* Button5;  // "Ricerca ..."
    QPushButton* Button8;  // "Esporta ..."
    QPushButton* Button9;  // "Statistiche ..."
    QPushButton* boptp;    // "Avanzate ..."
    QPushButton* Button3;  // "Resetta ..."
    QPushButton* Button6;  // the view toggle
    QPushButton* BitBtn1;  // "&Aggiungi al promemoria"
    QPushButton* sb1;      // "Visualizza promemoria ..."
    QPushButton* Button4;  // "About ..."
    QPushButton* BitBtn2;  // "&Esci"
    QMenu* ID1;            // "&Rimuovi colonna ..."
    QMenu* Aggiungicolonna1;
    QAction* Salvaimpostazioni1;
    QAction* Resettaimpostazioni1;
};

// Starts the main window on the test world's catalogue and reads what it shows. A loans register
// shown at start is closed.
std::unique_ptr<TfrmMain> StartMain();
// While it lives, every about window that opens (when the main window is shown or closes) is
// closed as a user would.
class AboutWindowsClosed {
  public:
    AboutWindowsClosed();
    ~AboutWindowsClosed();

  private:
    QTimer* FTimer;
};

// The rows of the list, each as its cells in display order.
QList<QStringList> ListRows(const TfrmMain& main);
// One column of the list, by caption.
QStringList ListColumn(const TfrmMain& main, const QString& caption);
QStringList ComboEntries(const QComboBox* combo);
// Chooses an entry of a drop-down list as the user does (its change handler runs).
void Choose(QComboBox* combo, const QString& entry);
// How many characters a box takes when emoji are pasted into it (each one character); the box is
// left empty.
int CharactersTaken(QLineEdit* edit);
// Selects a row as a click does.
void SelectRow(TfrmMain& main, int row);
// Clicks the heading of the list's column at that place, as a hand does (the window is shown).
void ClickHeading(TfrmMain& main, int visual);
// Runs a command of the list's column menu by its object name, as a user picks it: a greyed
// command does nothing.
void ColumnCommand(TfrmMain& main, const char* name);
