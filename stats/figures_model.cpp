/*
 * Serves a copy of one set of figures to a table view: column 0 gives the categories and each
 * later column c gives series c - 1, so two series make three columns.
 */
#include "stats/figures_model.h"

void FiguresModel::SetFigures(const StatFigures& figures) {
    // New figures may have other numbers of rows and columns, so views are made to drop what they
    // hold.
    beginResetModel();
    FFigures = figures;
    endResetModel();
}

int FiguresModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : int(FFigures.categories.size());
}

int FiguresModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1 + int(FFigures.series.size());
}

QVariant FiguresModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return column == 0 ? FFigures.categories[index.row()]
                               : FFigures.Text(size_t(column - 1), index.row());
        case Qt::TextAlignmentRole:
            return column == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                               : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant FiguresModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    return section == 0 ? FFigures.categoryCaption : FFigures.series[size_t(section - 1)].name;
}
