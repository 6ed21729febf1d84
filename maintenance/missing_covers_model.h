#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "data/cover_check.h"

// The titles whose cover file is missing, as the cover check lists them: identity and file. Cells
// are made when drawn, so hundreds of thousands of titles fill the list at once.
class MissingCoversModel : public QAbstractTableModel {
  public:
    explicit MissingCoversModel(QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void Reset(std::vector<MissingCover> missing);
    // The text of a cell as drawn; empty outside the list.
    QString Cell(int row, int column) const;

  private:
    std::vector<MissingCover> FMissing;
};
