#pragma once

#include <QDialog>
#include <QPersistentModelIndex>
#include <memory>

class Database;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class SearchResults;
class SharedState;
struct SearchCriteria;

// Finds titles by words in their title, marker, numbering or notes, and acts on what it found.
class TfrmSearch : public QDialog {
    Q_OBJECT
  public:
    TfrmSearch(SharedState& state, QWidget* parent);
    ~TfrmSearch() override;

    QLineEdit* txtSearch = nullptr;
    QLineEdit* txtMarcatore = nullptr;
    QLineEdit* txtNumeratore = nullptr;
    QLineEdit* txtnote = nullptr;
    QComboBox* cboAdd = nullptr;
    QCheckBox* cbelim = nullptr;
    QCheckBox* cbPrestato = nullptr;
    QRadioButton* rbAnd = nullptr;
    QRadioButton* rbor = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* lblnum = nullptr;
    QTableView* lvItems = nullptr;
    SearchResults* FResults = nullptr;
    QLabel* lblsel = nullptr;
    QPushButton* Button2 = nullptr;
    QMenu* pmenu = nullptr;
    QAction* aprom = nullptr;
    QAction* Elimina1 = nullptr;
    QAction* Modifica1 = nullptr;
    QAction* CopiaNumeratore1 = nullptr;
    QAction* Copiamarcatore1 = nullptr;
    QAction* Copiatitolo1 = nullptr;

    // The last result row whose selection changed.
    QString FFoundTitle;
    qint64 FFoundId = 0;
    QString FFoundNumbering;
    QString FFoundMarker;
    QPersistentModelIndex FFoundItem;
    bool FRestoreMode = false;

    bool Searching() const { return FSearching; }
    // How long a search may go without letting the window repaint and take input.
    static inline qint64 RepaintIntervalMs = 40;
    // Found titles out on loan whose loans are looked up one by one; past them every outstanding loan
    // is read at once.
    static inline int LoansLookedUpOneByOne = 256;

    void Button1Click();
    void lvItemsSelectItem(int row);
    void lvItemsDblClick() { Modifica1Click(); }
    void Modifica1Click();
    void Elimina1Click();
    void apromClick();
    void CopiaNumeratore1Click();
    void Copiamarcatore1Click();
    void Copiatitolo1Click();
    void Button2Click() { close(); }

    void done(int result) override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* CreateKeys();
    QWidget* CreateResults();
    SearchCriteria Criteria() const;
    void ForgetFoundRow();
    void FillResults(const SearchCriteria& criteria);
    void EndSearch();

    SharedState& FState;
    bool FSearching = false;
    int FCloseRequested = -1;
    int FColumnsWidth = 0;
};
