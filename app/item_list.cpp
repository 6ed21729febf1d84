// The list of titles: one page, its totals, the sort by column and the selection.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>

#include "app/main_window.h"
#include "common/formats.h"
#include "data/types.h"

namespace {
const QString kTitleColumn = QStringLiteral("Titolo cd/dvd");

// The text a column shows for the current row, by the column's caption.
QString CellText(const Query& row, const QString& caption, bool firstColumn,
                 const QHash<qint64, QString>& types) {
    if (caption == QStringLiteral("ID")) return QString::number(row.Int(QLatin1StringView("IDMateriale")));
    if (caption == QStringLiteral("Q.")) return QString::number(row.Int(QLatin1StringView("Quantita")));
    if (caption == QStringLiteral("Numerazione")) {
        const QString text = row.Text(QLatin1StringView("Numerazione"));
        return firstColumn ? text : WithoutTrailingBlanks(text);
    }
    if (caption == QStringLiteral("Marcatore")) return row.Text(QLatin1StringView("Marcatore"));
    if (caption == kTitleColumn) return row.Text(QLatin1StringView("Titolo"));
    if (caption == QStringLiteral("Tipo di cd/dvd"))
        return TypeNameOr(types, row.Int(QLatin1StringView("Tipo")));
    if (caption == QStringLiteral("Data inserimento"))
        return FormatDateTime(row.DateTime(QLatin1StringView("DataInserimento")));
    if (caption == QStringLiteral("Voto")) return FormatGeneral(row.Double(QLatin1StringView("Voto")));
    if (caption == QStringLiteral("Note e commenti")) return row.Text(QLatin1StringView("Nota"));
    return QString();
}

// The sort column of a column caption; empty for a column that does not sort.
QString OrderFieldFor(const QString& caption) {
    static const QHash<QString, QString> fields = {
        {QStringLiteral("ID"), QStringLiteral("IDMateriale")},
        {kTitleColumn, QStringLiteral("Titolo")},
        {QStringLiteral("Tipo di cd/dvd"), QStringLiteral("Tipo")},
        {QStringLiteral("Q."), QStringLiteral("Quantita")},
        {QStringLiteral("Marcatore"), QStringLiteral("Marcatore")},
        {QStringLiteral("Numerazione"), QStringLiteral("Numerazione")},
        {QStringLiteral("Voto"), QStringLiteral("Voto")},
        {QStringLiteral("Data inserimento"), QStringLiteral("DataInserimento")},
    };
    return fields.value(caption);
}
}  // namespace

QString TfrmMain::ViewFlag() const {
    return Button6->text() == QStringLiteral("Elenco CD/DVD eliminati ...") ? QStringLiteral("N")
                                                                            : QStringLiteral("Y");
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
        captions.append(item ? item->text() : QString());
    }
    return captions;
}

void TfrmMain::FillItemList(const QString& deletedFlag, qint64 typeId, const QString& orderField,
                            bool descending, const QString& initial, int perPage, int page) {
    FSelectedTitle.clear();
    SetSelectionButtons(false);
    FMediaTotal = 0;
    FTitleTotal = 0;
    qint64 listed = 0;
    FFilling = true;
    lvItems->setUpdatesEnabled(false);
    // Whatever happens below, the totals are shown and the list works again.
    const auto finish = qScopeGuard([&] {
        lblTotalCount->setText(QString::number(FMediaTotal));
        lbltotaltitle->setText(QString::number(FTitleTotal));
        lbltitel->setText(QString::number(listed));
        lvItems->setUpdatesEnabled(true);
        FFilling = false;
    });

    const TitleQueries::Totals totals = FTitles->ViewTotals(deletedFlag);
    FTitleTotal = totals.titles;
    FMediaTotal = totals.media;
    const int presentTypes = cboFilter->count() - 1;
    lblmedia->setText(FormatFourDecimals(presentTypes > 0 ? double(FMediaTotal) / presentTypes : 0.0));

    const QHash<qint64, QString> types = TypeNames(*cntData);
    lvItems->setRowCount(0);

    TitleFilter filter{deletedFlag, typeId, KeyColumn(), initial};
    listed = FTitles->Count(filter);
    Query rows = FTitles->Page(filter, orderField, descending, perPage, page);
    const QStringList captions = ColumnCaptions();
    const QHeaderView* header = lvItems->horizontalHeader();
    while (rows.Next()) {
        const int r = lvItems->rowCount();
        lvItems->insertRow(r);
        for (int visual = 0; visual < captions.size(); ++visual) {
            auto* cell = new QTableWidgetItem(CellText(rows, captions[visual], visual == 0, types));
            lvItems->setItem(r, header->logicalIndex(visual), cell);
        }
    }
}

void TfrmMain::FillPages(const QString& deletedFlag) {
    TitleFilter filter{deletedFlag, -1, KeyColumn(), QStringLiteral("---")};
    if (const auto type = FindTypeId(*cntData, cboFilter->currentText())) filter.typeId = *type;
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
}

void TfrmMain::cboInizialeChange() {
    const QString flag = ViewFlag();
    FillPages(flag);
    const qint64 type = cboFilter->currentIndex() > 0 ? FTypeFilterId : -1;
    FillItemList(flag, type, QString(), false, cboIniziale->currentText(), PerPage(),
                 cbPagina->currentText().toInt());
}

void TfrmMain::lvItemsColumnClick(int column) {
    cbPagina->setCurrentIndex(0);
    const qint64 type = FindTypeId(*cntData, cboFilter->currentText()).value_or(-1);
    FSortDescending = !FSortDescending;
    const QString flag = ViewFlag();
    const QString orderField = OrderFieldFor(ColumnCaptions().value(column));
    if (orderField.isEmpty()) return;
    FillItemList(flag, type, orderField, FSortDescending, cboIniziale->currentText(), PerPage(), 1);
}

void TfrmMain::lvItemsSelectItem(int row) {
    const QStringList captions = ColumnCaptions();
    const int visual = captions.indexOf(kTitleColumn);
    if (visual >= 0) {
        const QTableWidgetItem* cell = lvItems->item(row, lvItems->horizontalHeader()->logicalIndex(visual));
        FSelectedTitle = cell ? cell->text() : QString();
    }
    SetSelectionButtons(true);
}

void TfrmMain::lvItemsChange() {
    FSelectedTitle.clear();
    SetSelectionButtons(false);
}

void TfrmMain::lvItemsDeletion() {
    lvItemsChange();
}
