/*
 * Builds, fills and reads tables used as plain lists. NewReportList creates the table and passes
 * it through SetReportView, AddReportRow appends text cells by position, and ReportCell finds a
 * column again by its header text, so captions serve as keys.
 */
#include "common/widgets.h"

#include <QHeaderView>
#include <QTableWidget>

void Bold(QWidget* widget) {
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

void SetReportView(QTableView* view) {
    view->setShowGrid(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->verticalHeader()->setVisible(false);
    // The row height follows the font at the time of the call, so a font changed later needs this
    // call again.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QTableWidget* NewReportList(const char* name, const ReportColumns& columns, QWidget* parent) {
    auto* list = Named(new QTableWidget(parent), name);
    SetReportView(list);
    list->setColumnCount(static_cast<int>(columns.size()));
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        list->setHorizontalHeaderItem(i, new QTableWidgetItem(columns[i].first));
        if (columns[i].second > 0) list->setColumnWidth(i, columns[i].second);
    }
    return list;
}

void AddReportRow(QTableWidget* list, const QStringList& cells) {
    const int row = list->rowCount();
    list->insertRow(row);
    // Cells beyond the last column are dropped; a short row leaves columns without an item, which
    // ReportCell reads as empty.
    for (int i = 0; i < cells.size() && i < list->columnCount(); ++i)
        list->setItem(row, i, new QTableWidgetItem(cells[i]));
}

QString ReportCell(const QTableWidget* list, int row, const QString& caption) {
    if (row < 0 || row >= list->rowCount()) return QString();
    for (int i = 0; i < list->columnCount(); ++i) {
        const QTableWidgetItem* header = list->horizontalHeaderItem(i);
        // The comparison is exact, and with repeated captions the leftmost column wins.
        if (header && header->text() == caption) {
            const QTableWidgetItem* cell = list->item(row, i);
            return cell ? cell->text() : QString();
        }
    }
    return QString();
}
