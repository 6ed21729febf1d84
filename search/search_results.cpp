/*
 * Backs the results table of a search with title ids, and reads the texts of a row from the
 * catalogue when a view asks for them. Add queues ids and borrower texts, ShowPending turns the
 * queue into rows, and data goes through Cell to Cells, which fills a cache. Clear must come
 * before a new search, since it drops rows, queue, borrower texts and cached cells together.
 */
#include "search/search_results.h"

#include <QCoreApplication>

#include "common/app_error.h"
#include "data/titles.h"
#include "ui/widgets.h"

SearchResults::SearchResults(Database& db, QObject* parent) : QAbstractTableModel(parent), FDb(db) {}

namespace {
// After the title fields: whether the title is deleted, and who holds it.
const QString kDeletedCaption = QStringLiteral(QT_TRANSLATE_NOOP("TitleField", "Eliminato"));
const QString kLentCaption = QStringLiteral(QT_TRANSLATE_NOOP("TitleField", "Prestato a:"));

// "Anna,Marco (3)"; "-" without loans.
QString LentToText(const ActiveLoans& loans) {
    if (!loans.Any()) return QStringLiteral("-");
    return loans.names.join(u',') + QStringLiteral(" (") + QString::number(loans.quantity) + u')';
}
}  // namespace

QString SearchResults::DeletedText(bool deleted) {
    return deleted ? QCoreApplication::translate("SearchResults", "Si")
                   : QCoreApplication::translate("SearchResults", "No");
}

// Built once, in the source language, so ColumnOf can look a column up by the literal used in
// code; headerData and Width pass the caption through ShownCaption for display.
const QStringList& SearchResults::Captions() {
    static const QStringList captions = [] {
        QStringList all;
        for (TitleField field : ListedTitleFields()) all.append(InfoOf(field).caption);
        return all + QStringList{kDeletedCaption, kLentCaption};
    }();
    return captions;
}

int SearchResults::Width(const QWidget* view, int column) {
    const auto& fields = ListedTitleFields();
    if (column < static_cast<int>(fields.size()))
        return TitleColumnWidth(view, fields[static_cast<size_t>(column)]);
    return ColumnWidth(view, ShownCaption(Captions().value(column)),
                       column == static_cast<int>(fields.size()) ? 54 : 65);
}

void SearchResults::Clear() {
    beginResetModel();
    FIds.clear();
    FPending.clear();
    FLentTo.clear();
    FCells.clear();
    endResetModel();
}

void SearchResults::Add(qint64 titleId, const ActiveLoans& loans) {
    FPending.push_back(titleId);
    // Titles without borrowers get no entry; Cells falls back to "-" for them.
    if (!loans.names.isEmpty()) FLentTo.insert(titleId, LentToText(loans));
}

void SearchResults::ShowPending() {
    if (FPending.empty()) return;
    const int first = static_cast<int>(FIds.size());
    // The end row is inclusive: 3 rows shown and 2 pending announce rows 3 to 4. With nothing
    // pending the range would end before it starts, hence the early return.
    beginInsertRows({}, first, first + static_cast<int>(FPending.size()) - 1);
    FIds.insert(FIds.end(), FPending.begin(), FPending.end());
    FPending.clear();
    endInsertRows();
}

void SearchResults::RemoveRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    beginRemoveRows({}, row, row);
    FIds.erase(FIds.begin() + row);
    endRemoveRows();
}

QStringList SearchResults::Cells(qint64 titleId) const {
    // Cached texts stay until Clear or eviction, so a title edited meanwhile keeps its old texts
    // here.
    if (const QStringList* cached = FCells.object(titleId)) return *cached;
    QStringList cells;
    try {
        if (const auto title = LoadTitleById(FDb, titleId)) {
            cells = TitleFieldTexts(*title, ListedTitleFields(), FTypeNames);
            // Any flag other than No shows as deleted.
            cells.append(title->eliminato == DeletedFlag::No ? DeletedText(false) : DeletedText(true));
            cells.append(FLentTo.value(titleId, LentToText({})));
        }
    } catch (const AppError&) {
        // A row that cannot be read shows empty; painting is no place for a message box.
        return cells;
    }
    // The cache owns the new list and holds up to 500; a missing title is cached as an empty list,
    // while a failed read has returned earlier and is tried again at the next request.
    FCells.insert(titleId, new QStringList(cells));
    return cells;
}

QString SearchResults::Cell(int row, int column) const {
    if (row < 0 || row >= rowCount()) return QString();
    return Cells(FIds[static_cast<size_t>(row)]).value(column);
}

int SearchResults::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(FIds.size());
}

int SearchResults::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(Captions().size());
}

QVariant SearchResults::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return Cell(index.row(), index.column());
}

QVariant SearchResults::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= Captions().size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return ShownCaption(Captions()[section]);
}
