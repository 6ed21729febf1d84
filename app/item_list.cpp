// The list of titles: one page, its totals, the sort by column and the selection.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

#include "app/main_window.h"
#include "common/app_error.h"
#include "common/formats.h"
#include "data/title_fields.h"
#include "data/title_totals.h"
#include "data/types.h"
#include "ui/dialogs.h"

namespace {
// Learning the anchors of the pages in slices this short keeps the window answering.
constexpr int kLearnSliceMs = 10;
constexpr int kWaitForWindowMs = 250;
// A total that cannot be shown exactly.
const QString kOutOfRange = QStringLiteral("—");

// The text a column shows for a row: a marker as read, a numbering trimmed unless it is the
// first column, as the list has always shown them.
QString CellText(const TitleRecord& row, const QString& caption, bool firstColumn,
                 const QHash<qint64, QString>& types) {
    const TitleFieldInfo* info = FieldByCaption(caption);
    if (!info) return QString();
    const bool keepPadding =
        info->field == TitleField::Marker || (info->field == TitleField::Numbering && firstColumn);
    return TitleFieldText(row, info->field, types, keepPadding);
}

// The sort column of a column caption; empty for a column that does not sort.
QString OrderFieldFor(const QString& caption) {
    const TitleFieldInfo* info = FieldByCaption(caption);
    return info && IsOrderColumn(info->column) ? info->column : QString();
}
}  // namespace

// Quantities written by another program may add up past what a total can show.
void TfrmMain::SayWhichQuantityIsOutOfRange(DeletedFlag deleted) {
    if (FSaidQuantityOutOfRange) return;
    FSaidQuantityOutOfRange = true;
    const std::optional<LargestQuantity> largest = LargestQuantityOf(*FConnection, deleted);
    if (!largest) return;
    const QString text = tr("Il numero totale di cd/dvd è troppo grande per essere mostrato: il titolo "
                            "\"%1\" ha quantità %2. Correggila con \"Modifica ...\".")
                             .arg(largest->titolo.trimmed(), largest->quantita);
    lblTotalCount->setToolTip(text);
    ErrorBox(text);
}

DeletedFlag TfrmMain::ViewFlag() const {
    return FView;
}

void TfrmMain::SetSelectionButtons(bool enabled) {
    BitBtn1->setEnabled(enabled);
    Button1->setEnabled(enabled);
    Button2->setEnabled(enabled);
}

void TfrmMain::ClearList() {
    FFilling = true;
    lvItems->setRowCount(0);
    FFilling = false;
    lvItemsDeletion();
}

QStringList TfrmMain::ColumnCaptions() const {
    QStringList captions;
    const QHeaderView* header = lvItems->horizontalHeader();
    for (int visual = 0; visual < lvItems->columnCount(); ++visual) {
        const QTableWidgetItem* item = lvItems->horizontalHeaderItem(header->logicalIndex(visual));
        captions.append(item ? item->data(Qt::UserRole).toString() : QString());
    }
    return captions;
}

void TfrmMain::FillItemList(DeletedFlag deleted, qint64 typeId, const QString& orderField, bool descending,
                            const QString& initial, int perPage, int page) {
    FSelection.reset();
    SetSelectionButtons(false);
    FMediaTotal = 0;
    FTitleTotal = 0;
    bool mediaInRange = true;
    qint64 listed = 0;
    FFilling = true;
    lvItems->setUpdatesEnabled(false);
    // Whatever happens below, the totals are shown and the list works again.
    const auto finish = qScopeGuard([&] {
        lblTotalCount->setText(mediaInRange ? QString::number(FMediaTotal) : kOutOfRange);
        lbltotaltitle->setText(QString::number(FTitleTotal));
        lbltitel->setText(QString::number(listed));
        // The totals of a large catalogue widen the window rather than being cut.
        setMinimumWidth(std::max(minimumWidth(), centralWidget()->minimumSizeHint().width()));
        lvItems->setUpdatesEnabled(true);
        FFilling = false;
    });

    const TitleQueries::Totals totals = FTitles->ViewTotals(deleted);
    FTitleTotal = totals.titles;
    FMediaTotal = totals.media;
    mediaInRange = totals.mediaInRange;
    const int presentTypes = cboFilter->count() - 1;
    lblmedia->setText(mediaInRange ? FormatFourDecimals(MediaPerType(FMediaTotal, presentTypes))
                                   : kOutOfRange);
    if (!mediaInRange) SayWhichQuantityIsOutOfRange(deleted);

    const QHash<qint64, QString> types = TypeNames(*FConnection);
    lvItems->setRowCount(0);

    TitleFilter filter{deleted, typeId, KeyColumn(), initial == kNoInitial ? QString() : initial};
    listed = FTitles->Count(filter);
    Query rows = FTitles->Page(filter, orderField, descending, perPage, page);
    const QStringList captions = ColumnCaptions();
    const QHeaderView* header = lvItems->horizontalHeader();
    while (rows.Next()) {
        const TitleRecord row = TitleRecordFrom(rows);
        const int r = lvItems->rowCount();
        lvItems->insertRow(r);
        for (int visual = 0; visual < captions.size(); ++visual) {
            auto* cell = new QTableWidgetItem(CellText(row, captions[visual], visual == 0, types));
            cell->setData(Qt::UserRole, row.id);
            lvItems->setItem(r, header->logicalIndex(visual), cell);
        }
    }
    // Once the page is drawn, the list learns where its other pages start.
    FLearnPages->start(0);
}

void TfrmMain::LearnPages() {
    if (!FTitles) return;
    // While another window works (an import, a long export) its changes would undo the learning
    // over and over: it waits until that window closes.
    if (QApplication::activeModalWidget()) {
        FLearnPages->start(kWaitForWindowMs);
        return;
    }
    try {
        if (FTitles->LearnPages(kLearnSliceMs)) FLearnPages->start(0);
    } catch (const AppError&) {
        // Only a help to later pages, which are reached without it: a catalogue busy now is
        // tried again after the next page shown.
    }
}

bool TfrmMain::LearningPages() const {
    return FLearnPages->isActive();
}

void TfrmMain::FillPages(DeletedFlag deleted) {
    TitleFilter filter{deleted, -1, KeyColumn(), QString()};
    if (const auto type = FindTypeId(*FConnection, cboFilter->currentText())) filter.typeId = *type;
    if (cboIniziale->currentIndex() > 0) filter.initial = cboIniziale->currentText();
    const qint64 count = FTitles->Count(filter);
    const int perPage = PerPage();
    const qint64 pages = count == 0 ? 1 : (count + perPage - 1) / perPage;
    cbPagina->clear();
    QStringList entries;
    entries.reserve(pages);
    for (qint64 p = 1; p <= pages; ++p) entries.append(QString::number(p));
    cbPagina->addItems(entries);
    cbPagina->setCurrentIndex(0);
    // Thousands of pages widen the box so that its largest number shows whole.
    QStyleOptionComboBox option;
    option.initFrom(cbPagina);
    const QFontMetrics metrics = cbPagina->fontMetrics();
    const int needed =
        cbPagina->style()
            ->sizeFromContents(QStyle::CT_ComboBox, &option,
                               QSize(metrics.horizontalAdvance(entries.last()), metrics.height()), cbPagina)
            .width();
    if (needed > cbPagina->minimumWidth()) {
        cbPagina->setMaximumWidth(std::max(cbPagina->maximumWidth(), needed));
        cbPagina->setMinimumWidth(needed);
    }
}

void TfrmMain::cboInizialeChange() {
    const DeletedFlag flag = ViewFlag();
    FillPages(flag);
    const qint64 type = cboFilter->currentIndex() > 0 ? FTypeFilterId : -1;
    FillItemList(flag, type, QString(), false, cboIniziale->currentText(), PerPage(),
                 cbPagina->currentText().toInt());
}

void TfrmMain::lvItemsColumnClick(int column) {
    cbPagina->setCurrentIndex(0);
    const qint64 type = FindTypeId(*FConnection, cboFilter->currentText()).value_or(-1);
    FSortDescending = !FSortDescending;
    const DeletedFlag flag = ViewFlag();
    const QString orderField = OrderFieldFor(ColumnCaptions().value(column));
    if (orderField.isEmpty()) return;
    FillItemList(flag, type, orderField, FSortDescending, cboIniziale->currentText(), PerPage(), 1);
}

void TfrmMain::lvItemsSelectItem(int row) {
    const QStringList captions = ColumnCaptions();
    const int visual = captions.indexOf(kTitleCaption);
    if (visual >= 0) {
        const QTableWidgetItem* cell = lvItems->item(row, lvItems->horizontalHeader()->logicalIndex(visual));
        if (cell)
            FSelection = ChosenTitle{cell->data(Qt::UserRole).toLongLong(), cell->text()};
        else
            FSelection.reset();
    }
    SetSelectionButtons(true);
}

void TfrmMain::lvItemsChange() {
    FSelection.reset();
    SetSelectionButtons(false);
}

void TfrmMain::lvItemsDeletion() {
    lvItemsChange();
}
