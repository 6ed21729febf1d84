#pragma once

#include <QDialog>
#include <array>
#include <vector>

#include "data/database.h"
#include "data/statistics.h"
#include "stats/figures_chart.h"

class FiguresModel;
class QChartView;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class SharedState;

// The collection at a glance: five pages of charts (types, entries per year or month, ratings,
// loans, totals), each also as a table, both of which can be saved. Every page is read when first
// shown, on the reading connection so that the window keeps painting, and read afresh when the
// catalogue changed since.
class TfrmStatistics : public QDialog {
    Q_OBJECT
  public:
    enum Page { TypesPage, EntriesPage, RatingsPage, LoansPage, TotalsPage, PageCount };

    TfrmStatistics(SharedState& state, QWidget* parent);
    ~TfrmStatistics() override;

    QTabWidget* pcStats;
    QCheckBox* cbEliminati;
    QComboBox* cboPeriodo;
    QComboBox* cboAnno;
    QComboBox* cboPrestiti;
    QLabel* lblTotalCount;
    QLabel* lbltotaltitle;
    QLabel* lblmedia;
    QPushButton* btnGrafico;
    QPushButton* btnTabella;
    QPushButton* btnChiudi;

    QChartView* Chart(Page page) const { return FPages[page].chart; }
    QTableView* Table(Page page) const { return FPages[page].table; }
    // The sentence shown in place of the chart; empty while the chart is shown.
    QString Sentence(Page page) const;
    QString Note(Page page) const;

    void pcStatsChange();
    void cbEliminatiClick();
    void cboPeriodoChange();
    void cboAnnoChange();
    void cboPrestitiChange();
    void btnGraficoClick();
    void btnTabellaClick();

    // Reads a page again when it is the current one (after a choice changed), later otherwise.
    void Reload(Page page);

    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    struct PageView {
        QStackedWidget* picture = nullptr;
        QChartView* chart = nullptr;
        QLabel* sentence = nullptr;
        QLabel* note = nullptr;
        QTableView* table = nullptr;
        FiguresModel* model = nullptr;
        bool loaded = false;
    };
    QWidget* CreatePage(Page page, QWidget* controls);
    QWidget* CreateTypesControls();
    QWidget* CreateEntriesControls();
    QWidget* CreateLoansControls();
    QWidget* CreateTotalsControls();
    // Reads the current page when it is not read yet; a change asked for meanwhile is read next.
    void LoadCurrent();
    StatFigures ReadFigures(Database& reader, Page page);
    void ShowFigures(Page page, const StatFigures& figures);
    void ShowFailure(Page page, const QString& message);
    QString EmptySentence(Page page, const StatFigures& figures) const;
    // Shows a total and gives screen readers its caption with it.
    void SetTotal(QLabel* value, size_t total, const QString& text);
    ChartShape ShapeOf(Page page) const;

    SharedState& FState;
    std::array<PageView, PageCount> FPages;
    std::vector<int> FYears;
    CatalogueTotals FTotals;
    std::array<QString, 3> FTotalCaptions;
    Database::ChangeStamp FStamp;
    bool FReading = false;
    int FCloseRequested = -1;
};
