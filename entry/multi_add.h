#pragma once

#include <QDialog>
#include <QStringList>
#include <array>
#include <optional>

#include "data/titles.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableWidget;
class SharedState;

// The window in which new titles enter the catalogue, up to fifteen at a time.
class TfrmFastadd : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kRows = 15;

    TfrmFastadd(SharedState& state, QWidget* parent);

    // Row N of the window is index N-1 of each array (mar1 is mar[0]).
    std::array<QComboBox*, kRows> mar{};
    std::array<QComboBox*, kRows> numer{};
    std::array<QLineEdit*, kRows> txt{};
    std::array<QComboBox*, kRows> cb{};
    std::array<QSpinBox*, kRows> qq{};
    std::array<QDoubleSpinBox*, kRows> jvot{};
    QTableWidget* lista = nullptr;
    QMenu* pmenu = nullptr;
    QAction* Copianumerazione1 = nullptr;
    QAction* Copiamarcatore1 = nullptr;
    QAction* Copiatitolo1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* cmdLookup = nullptr;
    QCheckBox* cbcopy = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn1 = nullptr;

    // The outcome of the last row written by the current press of "&Aggiungi".
    bool FAdded = false;
    // The title the list shows, by its row: a namesake is never opened in its place.
    std::optional<ChosenTitle> FShown;
    // The one chosen in the list.
    std::optional<ChosenTitle> FListed;
    // Titles written since the window opened, whatever the window's result.
    int FAddedTotal = 0;

    void ClearRows();
    void LoadMemory();
    void SaveMemory();
    void Caption();

    void FormShow();
    void BitBtn1Click();
    void Button1Click() { ClearRows(); }
    void cb1Change();
    void mar1Change() { SpreadEntry(mar); }
    void numer1Change() { SpreadEntry(numer); }
    void MarkerEnter(int row);
    void listaSelectItem(int row);
    void listaDblClick();
    void Copianumerazione1Click();
    void Copiamarcatore1Click();
    void Copiatitolo1Click();
    void cmdLookupClick();

    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* CreateRows();
    QWidget* CreateLastAdded();
    void SpreadEntry(const std::array<QComboBox*, kRows>& boxes);
    bool Validate();
    void WriteRows();
    void CopyCell(const QString& caption);

    SharedState& FState;
    QStringList FTypes;
    bool FRowFailed = false;
    QString FRowCause;  // why the writing stopped early, for the error box
};
