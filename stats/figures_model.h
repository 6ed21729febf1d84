#pragma once

#include <QAbstractTableModel>

#include "data/statistics.h"

// Figures of the statistics window as a table: the category, then one column per series, in the
// texts the CSV file holds too.
class FiguresModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetFigures(const StatFigures& figures);
    const StatFigures& Figures() const { return FFigures; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    StatFigures FFigures;
};
