#include "search/search_results.h"

#include "entry/title_cells.h"

SearchResults::SearchResults(QObject* parent) : QAbstractTableModel(parent) {}

const QStringList& SearchResults::Captions() {
    static const QStringList captions = {QStringLiteral("ID"),
                                         QStringLiteral("Q."),
                                         QStringLiteral("Numerazione"),
                                         QStringLiteral("Marcatore"),
                                         QStringLiteral("Titolo cd/dvd"),
                                         QStringLiteral("Tipo di cd/dvd"),
                                         QStringLiteral("Data inserimento"),
                                         QStringLiteral("Eliminato"),
                                         QStringLiteral("Prestato a:")};
    return captions;
}

void SearchResults::Clear() {
    beginResetModel();
    FRows.clear();
    FPending.clear();
    endResetModel();
}

void SearchResults::ShowPending() {
    if (FPending.empty()) return;
    const int first = static_cast<int>(FRows.size());
    beginInsertRows({}, first, first + static_cast<int>(FPending.size()) - 1);
    for (Row& row : FPending) FRows.push_back(std::move(row));
    FPending.clear();
    endInsertRows();
}

void SearchResults::RemoveRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    beginRemoveRows({}, row, row);
    FRows.erase(FRows.begin() + row);
    endRemoveRows();
}

QString SearchResults::Cell(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0) return QString();
    const Row& r = FRows[static_cast<size_t>(row)];
    const QStringList cells = TitleCells(r.title, FTypeNames);
    if (column < cells.size()) return cells[column];
    if (column == cells.size())
        return r.title.eliminato == QStringLiteral("N") ? QStringLiteral("No") : QStringLiteral("Si");
    if (column == cells.size() + 1) return r.lentTo;
    return QString();
}

int SearchResults::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(FRows.size());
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
    return Captions()[section];
}
