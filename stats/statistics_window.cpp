/*
 * Shows the catalogue's statistics in a dialog of tabs, each with a chart or an explaining
 * sentence beside a table of the same figures. A page is read when it is in front and not marked
 * loaded: LoadCurrent has ReadFigures query the database, then hands the result to ShowFigures or
 * the error to ShowFailure. Changed controls and a changed database clear the mark. Events are
 * handled during a read, so FReading keeps reads from nesting, and a close asked for meanwhile
 * waits in FCloseRequested.
 */
#include "stats/statistics_window.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "common/app_error.h"
#include "common/formats.h"
#include "data/text_file.h"
#include "stats/figures_model.h"
#include "stats/openers.h"
#include "ui/dialogs.h"
#include "ui/guarded.h"
#include "ui/shared_state.h"
#include "ui/widgets.h"

namespace {
struct PageText {
    const char* chart;
    const char* table;
    const char* tab;
    const char* subject;  // what the page is about, for screen readers and file names
};
// Indexed by Page, so the rows keep that enum's order: types, entries, ratings, loans, totals. The
// macro marks the texts for translation; tr() looks them up when they are used.
const PageText kPageTexts[] = {
    {"chTipi", "tvTipi", QT_TRANSLATE_NOOP("TfrmStatistics", "&Tipi"),
     QT_TRANSLATE_NOOP("TfrmStatistics", "Titoli e supporti per tipo")},
    {"chInserimenti", "tvInserimenti", QT_TRANSLATE_NOOP("TfrmStatistics", "&Inserimenti"),
     QT_TRANSLATE_NOOP("TfrmStatistics", "Titoli inseriti")},
    {"chVoti", "tvVoti", QT_TRANSLATE_NOOP("TfrmStatistics", "&Voti"),
     QT_TRANSLATE_NOOP("TfrmStatistics", "Titoli per voto")},
    {"chPrestiti", "tvPrestiti", QT_TRANSLATE_NOOP("TfrmStatistics", "&Prestiti"),
     QT_TRANSLATE_NOOP("TfrmStatistics", "Prestiti")},
    {"chTotali", "tvTotali", QT_TRANSLATE_NOOP("TfrmStatistics", "T&otali"),
     QT_TRANSLATE_NOOP("TfrmStatistics", "Totali e medie per tipo")},
};
const QString kOutOfRange = QStringLiteral("—");
}  // namespace

TfrmStatistics::TfrmStatistics(SharedState& state, QWidget* parent) : QDialog(parent), FState(state) {
    setObjectName(QStringLiteral("frmStatistics"));
    setWindowTitle(tr("Statistiche"));
    resize(ScaledSize(this, QSize(840, 540)));
    auto* outer = new QVBoxLayout(this);
    pcStats = Named(new QTabWidget(this), "pcStats");
    outer->addWidget(pcStats, 1);
    // Tabs are added in the order of Page, since the current tab's index is cast back to a Page;
    // another order would load the wrong page.
    pcStats->addTab(CreatePage(TypesPage, CreateTypesControls()), tr(kPageTexts[TypesPage].tab));
    pcStats->addTab(CreatePage(EntriesPage, CreateEntriesControls()), tr(kPageTexts[EntriesPage].tab));
    pcStats->addTab(CreatePage(RatingsPage, nullptr), tr(kPageTexts[RatingsPage].tab));
    pcStats->addTab(CreatePage(LoansPage, CreateLoansControls()), tr(kPageTexts[LoansPage].tab));
    pcStats->addTab(CreatePage(TotalsPage, CreateTotalsControls()), tr(kPageTexts[TotalsPage].tab));

    btnGrafico = Named(new QPushButton(tr("Salva &grafico ..."), this), "btnGrafico");
    btnTabella = Named(new QPushButton(tr("Salva t&abella ..."), this), "btnTabella");
    btnChiudi = Named(new QPushButton(tr("&Chiudi"), this), "btnChiudi");
    btnChiudi->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnGrafico);
    bottom->addWidget(btnTabella);
    bottom->addStretch();
    bottom->addWidget(btnChiudi);
    outer->addLayout(bottom);

    // Connected after the pages are built: the first tab and the filled combo boxes move their
    // current index from -1 to 0, which would otherwise run handlers in a half-built window.
    Connect(pcStats, &QTabWidget::currentChanged, this, [this] { pcStatsChange(); });
    Connect(cbEliminati, &QCheckBox::toggled, this, [this] { cbEliminatiClick(); });
    Connect(cboPeriodo, &QComboBox::currentIndexChanged, this, [this] { cboPeriodoChange(); });
    Connect(cboAnno, &QComboBox::currentIndexChanged, this, [this] { cboAnnoChange(); });
    Connect(cboPrestiti, &QComboBox::currentIndexChanged, this, [this] { cboPrestitiChange(); });
    Connect(btnGrafico, &QPushButton::clicked, this, [this] { btnGraficoClick(); });
    Connect(btnTabella, &QPushButton::clicked, this, [this] { btnTabellaClick(); });
    Connect(btnChiudi, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

TfrmStatistics::~TfrmStatistics() = default;

// Puts the controls, which may be null, above a splitter with the picture stack and note on the
// left and the table on the right. The widget in front of the stack is also the page's state:
// Sentence and btnGraficoClick ask it whether there is a chart.
QWidget* TfrmStatistics::CreatePage(Page page, QWidget* controls) {
    const PageText& text = kPageTexts[page];
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    if (controls) layout->addWidget(controls);
    PageView& view = FPages[page];
    view.chart = Named(new QChartView, text.chart);
    view.chart->setRenderHint(QPainter::Antialiasing);
    view.chart->setFocusPolicy(Qt::NoFocus);
    view.chart->setAccessibleName(tr("Grafico: %1").arg(tr(text.subject)));
    view.sentence = new QLabel;
    view.sentence->setWordWrap(true);
    view.sentence->setAlignment(Qt::AlignCenter);
    view.sentence->setTextFormat(Qt::PlainText);
    view.picture = new QStackedWidget;
    view.picture->addWidget(view.chart);
    view.picture->addWidget(view.sentence);
    view.note = new QLabel;
    view.note->setWordWrap(true);
    view.note->setTextFormat(Qt::PlainText);
    view.note->hide();
    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(view.picture, 1);
    leftLayout->addWidget(view.note);

    // A view does not own its model, so the window does.
    view.model = new FiguresModel(this);
    view.table = Named(new QTableView, text.table);
    view.table->setModel(view.model);
    SetReportView(view.table);
    view.table->setAccessibleName(tr("Tabella: %1").arg(tr(text.subject)));
    auto* split = new QSplitter(Qt::Horizontal);
    split->setChildrenCollapsible(false);
    split->addWidget(left);
    split->addWidget(view.table);
    // The chart takes the larger share, also while it is only a sentence.
    split->setSizes({ScaledWidth(this, 440), ScaledWidth(this, 400)});
    layout->addWidget(split, 1);
    return tab;
}

QWidget* TfrmStatistics::CreateTypesControls() {
    cbEliminati = Named(new QCheckBox(tr("Conta anche i titoli &eliminati")), "cbEliminati");
    return cbEliminati;
}

QWidget* TfrmStatistics::CreateEntriesControls() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    cboPeriodo = Named(new QComboBox, "cboPeriodo");
    cboPeriodo->addItems({tr("Titoli per anno"), tr("Titoli per mese di un anno")});
    cboAnno = Named(new QComboBox, "cboAnno");
    cboAnno->setEnabled(false);
    layout->addWidget(BuddyLabel(tr("&Mostra:"), cboPeriodo));
    layout->addWidget(cboPeriodo);
    layout->addWidget(BuddyLabel(tr("An&no:"), cboAnno));
    layout->addWidget(cboAnno);
    layout->addStretch();
    return row;
}

QWidget* TfrmStatistics::CreateLoansControls() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    cboPrestiti = Named(new QComboBox, "cboPrestiti");
    // ReadFigures, ShapeOf and EmptySentence choose by these positions: 0 home and on loan, 1
    // recipients, 2 titles. A new order here means changing all three.
    cboPrestiti->addItems({tr("Supporti a casa e in prestito"),
                           tr("I dieci destinatari con più supporti in prestito"),
                           tr("I dieci titoli prestati più spesso")});
    layout->addWidget(BuddyLabel(tr("Mo&stra:"), cboPrestiti));
    layout->addWidget(cboPrestiti);
    layout->addStretch();
    return row;
}

QWidget* TfrmStatistics::CreateTotalsControls() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each caption is paired with the address of its label member. The position is also the
    // total's number for SetTotal: 0 media, 1 titles, 2 average.
    const std::pair<QString, QLabel**> totals[] = {
        {tr("N. cd/dvd totale:"), &lblTotalCount},
        {tr("N. titoli totale:"), &lbltotaltitle},
        {tr("Media supporti/tipo:"), &lblmedia},
    };
    const char* names[] = {"lblTotalCount", "lbltotaltitle", "lblmedia"};
    for (size_t i = 0; i < std::size(totals); ++i) {
        auto* caption = new QLabel(totals[i].first);
        auto* value = Named(new QLabel, names[i]);
        Bold(value);
        caption->setBuddy(value);
        *totals[i].second = value;
        // Stored before SetTotal, which joins it to the figure for the accessible name.
        FTotalCaptions[i] = totals[i].first;
        SetTotal(value, i, QStringLiteral("0"));
        layout->addWidget(caption);
        layout->addWidget(value);
        layout->addSpacing(16);
    }
    layout->addStretch();
    return row;
}

QString TfrmStatistics::Sentence(Page page) const {
    const PageView& view = FPages[page];
    return view.picture->currentWidget() == view.sentence ? view.sentence->text() : QString();
}

// isHidden() tells whether the note itself was hidden; isVisible() would also be false for a note
// on a tab that is not in front.
QString TfrmStatistics::Note(Page page) const {
    return FPages[page].note->isHidden() ? QString() : FPages[page].note->text();
}

void TfrmStatistics::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shown again after the catalogue changed: every page is read afresh.
    try {
        // Taken before the pages are read: a change made during the reads gives another stamp at
        // the next show, and the pages are read again.
        const Database::ChangeStamp now = FState.ReadingConnection().Changes();
        if (now != FStamp)
            for (PageView& view : FPages) view.loaded = false;
        FStamp = now;
    } catch (const AppError& error) {
        ShowFailure(Page(pcStats->currentIndex()), error.Message());
        return;
    }
    LoadCurrent();
}

// A page that is not in front is just marked, and read when its tab is opened. During a read, the
// call at the end of the running LoadCurrent finds the mark.
void TfrmStatistics::Reload(Page page) {
    FPages[page].loaded = false;
    LoadCurrent();
}

// Reads the page in front if needed, then calls itself until nothing is left to read. If
// cbEliminati is toggled while the types are read, the first figures are shown, loaded is false
// again, and the closing call reads with the new choice.
void TfrmStatistics::LoadCurrent() {
    if (FReading || !isVisible()) return;  // the running read looks again when it ends
    // Fixed for this whole read: the user may change tab while it runs, and the figures still
    // belong to the page it began with.
    const Page page = Page(pcStats->currentIndex());
    PageView& view = FPages[page];
    // This ends the chain of calls. A failed read leaves the mark set too, so it is not repeated
    // until a changed choice or stamp clears it.
    if (view.loaded) return;
    // Marked first: a choice changed while the read runs marks it again, and it is read anew.
    view.loaded = true;
    FReading = true;
    StatFigures figures;
    QString failure;
    try {
        Database& reader = FState.ReadingConnection();
        // The callback handles waiting events during the read, so the window repaints, and clicks,
        // tab changes and close requests arrive while ReadFigures is still on the stack.
        const EngineTicks ticks(reader, [] { QCoreApplication::processEvents(); });
        figures = ReadFigures(reader, page);
    } catch (const AppError& error) {
        failure = error.Message();
    }
    FReading = false;
    if (failure.isEmpty())
        ShowFigures(page, figures);
    else
        ShowFailure(page, failure);
    // Rejected is 0, so 0 counts as a request. No further page is read for a window that is
    // closing.
    if (FCloseRequested >= 0) {
        QDialog::done(FCloseRequested);
        return;
    }
    LoadCurrent();
}

// Besides returning the figures, it leaves what the display needs: FYears and the entries of
// cboAnno for the entries page, FTotals for the totals page.
StatFigures TfrmStatistics::ReadFigures(Database& reader, Page page) {
    switch (page) {
        case TypesPage:
            return TypeFigures(reader, cbEliminati->isChecked());
        case EntriesPage: {
            // Read also when months are asked for: the years found fill cboAnno, from which the
            // month query takes its year.
            StatFigures years = YearFigures(reader);
            FYears = FiguresYears(years);
            // Taken after the query above, during which the user may have picked another year, and
            // before clear() drops it.
            const QString chosen = cboAnno->currentText();
            {
                // Without the blocker, refilling would run cboAnnoChange, which marks this page
                // unread; each read would then cause the next, without end.
                const QSignalBlocker blocker(cboAnno);
                cboAnno->clear();
                for (int year : FYears) cboAnno->addItem(QString::number(year));
                const int again = cboAnno->findText(chosen);
                // With 2019, 2020 and 2021 listed, a chosen 2020 is found at 1 and stays; a year
                // no longer listed gives -1, so the last entry, 3 - 1 = 2, is selected. Without
                // years, 0 - 1 = -1 selects nothing.
                cboAnno->setCurrentIndex(again >= 0 ? again : cboAnno->count() - 1);
            }
            if (cboPeriodo->currentIndex() == 0 || FYears.empty()) return years;
            return MonthFigures(reader, cboAnno->currentText().toInt());
        }
        case RatingsPage:
            return RatingFigures(reader);
        case LoansPage:
            switch (cboPrestiti->currentIndex()) {
                case 1:
                    return TopRecipientFigures(reader);
                case 2:
                    return TopLentTitleFigures(reader);
                default:
                    return LoanStateFigures(reader);
            }
        // The totals page: ShowFigures writes FTotals into the labels above the chart, while the
        // figures returned hold the averages by type.
        default:
            FTotals = PresentTotals(reader);
            return AverageFigures(reader);
    }
}

ChartShape TfrmStatistics::ShapeOf(Page page) const {
    // Names of types, recipients and titles read whole on lying bars.
    switch (page) {
        case EntriesPage:
        case RatingsPage:
            return ChartShape::Columns;
        case LoansPage:
            // Media at home and on loan are parts of one whole, which a pie shows; the other two
            // choices are ranked lists with long names.
            return cboPrestiti->currentIndex() == 0 ? ChartShape::Pie : ChartShape::Bars;
        default:
            return ChartShape::Bars;
    }
}

QString TfrmStatistics::EmptySentence(Page page, const StatFigures& figures) const {
    switch (page) {
        case TypesPage:
            return tr(
                "Il catalogo non ha ancora titoli: quando ne aggiungerai, qui vedrai quanti sono "
                "per tipo.");
        case EntriesPage:
            // With no years known, ReadFigures gave year figures even if months were asked for,
            // and cboAnno has no text to name here.
            if (cboPeriodo->currentIndex() == 1 && !FYears.empty())
                return tr("Nel %1 non è stato inserito nessun titolo.").arg(cboAnno->currentText());
            // Without a note on titles lacking a date, there are no titles at all.
            if (figures.note.isEmpty())
                return tr(
                    "Il catalogo non ha ancora titoli: quando ne aggiungerai, qui vedrai quanti ne hai "
                    "inseriti ogni anno.");
            return tr("Nessun titolo ha una data di inserimento: non c'è nulla da contare per anno.");
        case RatingsPage:
            return tr(
                "Il catalogo non ha ancora titoli: quando ne aggiungerai, qui vedrai come li hai "
                "votati.");
        case LoansPage:
            switch (cboPrestiti->currentIndex()) {
                case 1:
                    return tr("Nessun supporto è in prestito adesso.");
                case 2:
                    return tr("Nessun titolo è mai stato prestato.");
                default:
                    return tr("Il catalogo non ha ancora supporti da contare.");
            }
        default:
            return tr("Il catalogo non ha ancora titoli: non ci sono medie da mostrare.");
    }
}

void TfrmStatistics::ShowFigures(Page page, const StatFigures& figures) {
    PageView& view = FPages[page];
    view.model->SetFigures(figures);
    view.table->resizeColumnsToContents();
    view.note->setText(figures.note);
    view.note->setVisible(!figures.note.isEmpty());
    if (figures.Empty()) {
        view.sentence->setText(EmptySentence(page, figures));
        view.picture->setCurrentWidget(view.sentence);
    } else {
        QChart* chart = NewFiguresChart(figures, ShapeOf(page));
        QString title = tr(kPageTexts[page].subject);
        if (page == EntriesPage)
            title = cboPeriodo->currentIndex() == 0
                        ? tr("Titoli inseriti per anno")
                        : tr("Titoli inseriti nel %1").arg(cboAnno->currentText());
        else if (page == LoansPage)
            title = cboPrestiti->currentText();
        else if (page == TotalsPage)
            title = tr("Supporti per titolo, tipo per tipo");
        chart->setTitle(title);
        // setChart takes over the new chart and leaves the previous one to the caller, who deletes
        // it once the view has let go of it.
        QChart* old = view.chart->chart();
        view.chart->setChart(chart);
        delete old;
        view.picture->setCurrentWidget(view.chart);
    }
    // Done also when the sentence is shown. The title count does not depend on mediaInRange, so it
    // keeps its figure when the other two give way to the dash.
    if (page == TotalsPage) {
        SetTotal(lblTotalCount, 0, FTotals.mediaInRange ? ShownCount(FTotals.media) : kOutOfRange);
        SetTotal(lbltotaltitle, 1, ShownCount(FTotals.titles));
        SetTotal(lblmedia, 2,
                 FTotals.mediaInRange ? FormatFourDecimals(FTotals.MediaPerType()) : kOutOfRange);
    }
}

void TfrmStatistics::SetTotal(QLabel* value, size_t total, const QString& text) {
    value->setText(text);
    // A screen reader reads a label's name alone: the caption without its figure says nothing.
    value->setAccessibleName(FTotalCaptions[total] + u' ' + text);
}

// Emptying the model keeps earlier figures from standing beside the message. With the sentence in
// front, btnGraficoClick offers nothing to save.
void TfrmStatistics::ShowFailure(Page page, const QString& message) {
    PageView& view = FPages[page];
    view.model->SetFigures({});
    view.note->hide();
    view.sentence->setText(tr("Le statistiche non si possono leggere: %1").arg(message));
    view.picture->setCurrentWidget(view.sentence);
}

void TfrmStatistics::pcStatsChange() {
    LoadCurrent();
}

void TfrmStatistics::cbEliminatiClick() {
    Reload(TypesPage);
}

void TfrmStatistics::cboPeriodoChange() {
    cboAnno->setEnabled(cboPeriodo->currentIndex() == 1);
    Reload(EntriesPage);
}

void TfrmStatistics::cboAnnoChange() {
    Reload(EntriesPage);
}

void TfrmStatistics::cboPrestitiChange() {
    Reload(LoansPage);
}

void TfrmStatistics::btnGraficoClick() {
    const Page page = Page(pcStats->currentIndex());
    const PageView& view = FPages[page];
    // During a read the chart in view may be from an earlier choice, and the read would go on to
    // replace it.
    if (FReading || view.picture->currentWidget() != view.chart) {
        MessageBox(tr("Non c'è un grafico da salvare in questa pagina."));
        return;
    }
    const QString path = CurrentDialogs().SaveFileName(
        tr("Salva grafico"), tr(kPageTexts[page].subject) + QStringLiteral(".png"),
        tr("Immagine PNG (*.png);;Disegno SVG (*.svg)"), QStringLiteral("png"));
    if (path.isEmpty()) return;
    SaveChartPicture(view.chart, path);
}

void TfrmStatistics::btnTabellaClick() {
    const Page page = Page(pcStats->currentIndex());
    if (FReading) return;
    const QString path = CurrentDialogs().SaveFileName(tr("Salva tabella"),
                                                       tr(kPageTexts[page].subject) + QStringLiteral(".csv"),
                                                       tr("File CSV (*.csv)"), QStringLiteral("csv"));
    if (path.isEmpty()) return;
    // The table as the window shows it, in the window's language: no other program reads it back.
    WriteTextLines(path, FPages[page].model->Figures().CsvLines(), Unmappable::QuestionMark);
}

// Reached from btnChiudi and from reject(), which Escape calls. During a read it runs inside
// LoadCurrent's event handling, so the result is kept for LoadCurrent to close with; of several
// requests the last counts.
void TfrmStatistics::done(int result) {
    // Closing waits for the running read to end.
    if (FReading) {
        FCloseRequested = result;
        return;
    }
    QDialog::done(result);
}

void TfrmStatistics::closeEvent(QCloseEvent* event) {
    if (FReading) {
        FCloseRequested = QDialog::Rejected;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// exec() does not return while the dialog is open, so the window can live on the stack.
void OpenStatistics(SharedState& state, QWidget* parent) {
    TfrmStatistics window(state, parent);
    window.exec();
}
