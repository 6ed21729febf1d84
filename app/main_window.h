#pragma once

#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <optional>

#include "data/database.h"
#include "data/title_fields.h"
#include "data/titles.h"
#include "ui/shared_state.h"

class CatalogueHealth;
class QAction;
class QCloseEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QTimer;
class QToolButton;
class TfrmSplash;

// The first entry of the initials list: no initial chosen.
inline const QString kNoInitial = QStringLiteral("---");

// The main window: the paged, filtered list of titles with its totals and commands. Creating
// it runs the start-up; Started() tells whether the program may go on. The windows it opens see
// only its SharedState.
class TfrmMain : public QMainWindow, public SharedState {
    Q_OBJECT
  public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    bool Started() const { return FStarted; }

    Database& cntData() override { return *FConnection; }
    Database& ReadingConnection() override;
    void RefillTypeFilter() override { FillTypeFilter(); }
    void ReopenCatalogue(const QString& path, const std::function<void()>& whileClosed) override;

    // Whether the start-up found outstanding loans to show, as the settings ask.
    bool FLoansDueAtStart = false;
    qint64 FTypeFilterId = 0;
    bool FSortDescending = false;
    qint64 FMediaTotal = 0;
    bool FSaidQuantityOutOfRange = false;
    qint64 FTitleTotal = 0;
    QStringList FColumnCaptions, FColumnWidths;
    // The row of the list the commands act on; none when no row is selected.
    std::optional<ChosenTitle> FSelection;

    // Controls, named as the program has always named them.
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QComboBox* cboFilter = nullptr;
    QComboBox* cboIniziale = nullptr;
    QComboBox* cbKi = nullptr;
    QLineEdit* txtnum = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QComboBox* cbPagina = nullptr;
    QTableWidget* lvItems = nullptr;
    QLabel* lblTotalCount = nullptr;
    QLabel* lbltotaltitle = nullptr;
    QLabel* lblmedia = nullptr;
    QLabel* lbltitel = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* boptp = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* sb1 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QMenu* pop = nullptr;
    QMenu* ID1 = nullptr;
    QMenu* Aggiungicolonna1 = nullptr;
    QAction* Salvaimpostazioni1 = nullptr;
    QAction* Resettaimpostazioni1 = nullptr;

    // Start-up and shutdown.
    bool FormCreate();
    // The about window, when the window is first shown.
    void FormShow();
    // The closing steps: the automatic backup, then the about window.
    void FormClose();
    // The automatic backup of the catalogue and its covers at close, when FAutoBackup asks.
    void RunAutomaticBackup();
    void ReadSettings();
    bool CheckSchema();
    // Checks the catalogue for damage behind the first page; writes wait for the verdict.
    void WatchHealth();

    // Set when the program must end at once (after the catalogue moved): the closing steps are
    // skipped.
    bool FEndAtOnce = false;

    // The list (paging, totals, sorting, selection).
    void FillItemList(DeletedFlag deleted, qint64 typeId, const QString& orderField, bool descending,
                      const QString& initial, int perPage, int page);
    void FillPages(DeletedFlag deleted);
    void lvItemsColumnClick(int column);
    void lvItemsSelectItem(int row);
    void lvItemsChange();
    void lvItemsDeletion();
    // Which titles the list shows: present or deleted ones.
    DeletedFlag ViewFlag() const;
    // Whether the list is still learning where its pages start, while the window is idle.
    bool LearningPages() const;
    // Whether the damage check of the catalogue is still reading it in the background.
    bool CheckingHealth() const;

    // The filters.
    void FillTypeFilter();
    void FillInitials(DeletedFlag deleted, const QString& keyField);
    void cboFilterChange();
    void cboInizialeChange();
    void cbKiChange();
    void cbPaginaChange();
    void txtnumChange();
    void SpeedButton2Click();
    QString KeyColumn() const;
    int PerPage() const;

    // The column layout.
    void SetDefaultColumns();
    void LoadColumnLayout();
    void CaptureColumnLayout();
    void RemoveColumn(const QString& caption);
    void AddColumn(const QString& caption, int width);
    void Salvaimpostazioni1Click();
    void Resettaimpostazioni1Click();
    QStringList ColumnCaptions() const;

    // The commands.
    void Button6Click();
    void Button1Click();
    void Button3Click();
    void BitBtn1Click();
    void Button7Click();
    void Button2Click();
    void Button5Click();
    void Button8Click();
    void Button9Click();
    void boptpClick();
    void sb1Click();
    void Button4Click();
    void BitBtn2Click();
    void lvItemsDblClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void OpenCatalogue(const QString& path);
    void CreateControls();
    void CreateColumnMenu();
    void SetSplashText(const QString& text);
    void SetSelectionButtons(bool enabled);
    void UpdateColumnMenus();
    void AddListColumn(const QString& caption, int width);
    void ClearList();
    void SayWhichQuantityIsOutOfRange(DeletedFlag deleted);
    bool RestoreUnreadableCatalogue(const QString& damage);
    void LearnPages();
    void RefillView(DeletedFlag flag);
    void SetView(DeletedFlag view);
    DeletedFlag FView = DeletedFlag::No;
    QAction* MenuItem(QMenu* menu, const QString& caption) const;

    bool FStarted = false;
    bool FShown = false;
    bool FClosed = false;
    TfrmSplash* FSplash = nullptr;
    std::unique_ptr<Database> FConnection;
    std::unique_ptr<Database> FReader;  // ReadingConnection(), closed with FConnection
    std::unique_ptr<TitleQueries> FTitles;
    CatalogueHealth* FHealth = nullptr;
    QTimer* FLearnPages = nullptr;
    bool FFilling = false;
};
