/*
 * Serves a flat two-column table of titles whose cover file is missing, one row per entry of the
 * stored list. Reset replaces the list and tells attached views to start over; they then ask for
 * row counts and cell values, and data turns a position into text through Cell, which formats the
 * id or path on demand.
 */
#include "maintenance/missing_covers_model.h"

#include <QCoreApplication>

#include "data/title_fields.h"

MissingCoversModel::MissingCoversModel(QObject* parent) : QAbstractTableModel(parent) {}

int MissingCoversModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent must yield zero rows.
    return parent.isValid() ? 0 : static_cast<int>(FMissing.size());
}

int MissingCoversModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant MissingCoversModel::data(const QModelIndex& index, int role) const {
    // Screen readers get the same text as the display.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    return Cell(index.row(), index.column());
}

QVariant MissingCoversModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
        case 0:
            return ShownCaption(QStringLiteral(QT_TRANSLATE_NOOP("TitleField", "ID Titolo")));
        case 1:
            return QCoreApplication::translate("TfrmCopertineCheck", "File");
        default:
            return {};
    }
}

void MissingCoversModel::Reset(std::vector<MissingCover> missing) {
    beginResetModel();
    FMissing = std::move(missing);
    endResetModel();
}

QString MissingCoversModel::Cell(int row, int column) const {
    if (row < 0 || row >= rowCount()) return {};
    const MissingCover& title = FMissing[static_cast<size_t>(row)];
    switch (column) {
        case 0:
            return QString::number(title.id);
        case 1:
            return title.path;
        default:
            return {};
    }
}
