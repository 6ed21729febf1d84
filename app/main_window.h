#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

#include "common/find_file.h"
#include "data/database.h"
#include "data/titles.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;
class TfrmSplash;

// The main window: the paged, filtered list of titles with its totals and commands. Creating
// it runs the start-up; Started() tells whether the program may go on.
class TfrmMain : public QMainWindow {
    Q_OBJECT
  public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    bool Started() const { return FStarted; }

    // Shared state other windows read.
    QString FDatabaseFile;
    QString FSettingsKey;
    QString FBackupFile;
    bool FShowLoansAtStart = true;
    bool FAutoBackup = false;
    QString FSelectedTitle;
    qint64 FAvailableQuantity = 0;
    qint64 FTypeFilterId = 0;
    bool FSortDescending = false;
    qint64 FMediaTotal = 0;
    qint64 FTitleTotal = 0;
    QStringList FItemFields, FLoanFields, FRecipientFields;
    QStringList FColumnCaptions, FColumnWidths;

    std::unique_ptr<Database> cntData;
    TFindFile* ffile = nullptr;

    // The other windows, each installed by its own part of the program; null while it has none.
    static inline std::function<void(TfrmMain*, const QString& caption)> OpenLoansRegister;
    static inline std::function<void(TfrmMain*)> OpenExport;
    static inline std::function<void(TfrmMain*)> OpenAdvanced;
    static inline std::function<void(TfrmMain*)> OpenLoanEntry;
    static inline std::function<void(TfrmMain*)> OpenAbout;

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

    // Start-up.
    bool FormCreate();
    void ReadSettings();
    bool CheckSchema();
    // Checks the catalogue for damage behind the first page; writes wait for the verdict.
    void WatchHealth();

    // The list (paging, totals, sorting, selection).
    void FillItemList(const QString& deletedFlag, qint64 typeId, const QString& orderField, bool descending,
                      const QString& initial, int perPage, int page);
    void FillPages(const QString& deletedFlag);
    void lvItemsColumnClick(int column);
    void lvItemsSelectItem(int row);
    void lvItemsChange();
    void lvItemsDeletion();
    QString ViewFlag() const;

    // The filters.
    void FillTypeFilter();
    void FillInitials(const QString& deletedFlag, const QString& keyField);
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
    void ID2Click() { RemoveColumn(QStringLiteral("ID")); }
    void Numerazione1Click() { RemoveColumn(QStringLiteral("Numerazione")); }
    void Marcatore1Click() { RemoveColumn(QStringLiteral("Marcatore")); }
    void Tipodicddvd1Click() { RemoveColumn(QStringLiteral("Tipo di cd/dvd")); }
    void Datainserimento1Click() { RemoveColumn(QStringLiteral("Data inserimento")); }
    void Voto1Click() { RemoveColumn(QStringLiteral("Voto")); }
    void Noteecommenti1Click() { RemoveColumn(QStringLiteral("Note e commenti")); }
    void ID3Click() { AddColumn(QStringLiteral("ID"), 25); }
    void Numerazione2Click() { AddColumn(QStringLiteral("Numerazione"), 75); }
    void Marcatore2Click() { AddColumn(QStringLiteral("Marcatore"), 130); }
    void Tipodicddvd2Click() { AddColumn(QStringLiteral("Tipo di cd/dvd"), 100); }
    void Datainserimento2Click() { AddColumn(QStringLiteral("Data inserimento"), 115); }
    void Voto2Click() { AddColumn(QStringLiteral("Voto"), 60); }
    void Noteecommenti2Click() { AddColumn(QStringLiteral("Note e commenti"), 150); }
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
    void boptpClick();
    void sb1Click();
    void Button4Click();
    void BitBtn2Click();
    void lvItemsDblClick();

  private:
    void CreateControls();
    void CreateColumnMenu();
    void SetSplashText(const QString& text);
    void SetSelectionButtons(bool enabled);
    void UpdateColumnMenus();
    void AddListColumn(const QString& caption, int width);
    void ClearList();
    void RefillView(const QString& flag);
    void SetPresentView(bool present);
    QAction* MenuItem(QMenu* menu, const QString& caption) const;

    bool FStarted = false;
    TfrmSplash* FSplash = nullptr;
    std::unique_ptr<TitleQueries> FTitles;
    bool FFilling = false;
};
