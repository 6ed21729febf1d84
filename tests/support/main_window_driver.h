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
#include <memory>

#include "app/main_window.h"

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
// Runs a command of the list's column menu by its object name, as a user picks it: a greyed
// command does nothing.
void ColumnCommand(TfrmMain& main, const char* name);
