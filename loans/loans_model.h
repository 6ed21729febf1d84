#pragma once

#include <QAbstractTableModel>
#include <QLocale>
#include <QStringList>
#include <vector>

#include "data/loans.h"

// The loans of one view of the register, as its list shows them. Cells are made when drawn, so
// tens of thousands of loans fill the list at the cost of one query.
class LoansModel : public QAbstractTableModel {
  public:
    LoansModel(QStringList captions, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Shows the loans, with the caption of the date column.
    void Reset(std::vector<LoanRecord> loans, const QString& dateCaption);
    // Shows a loan read again in place of the one of the row.
    void Replace(int row, LoanRecord loan);
    // The loan of a row; null outside the list.
    const LoanRecord* At(int row) const;
    // The text of a cell as drawn.
    QString Cell(int row, int column) const;

  private:
    QStringList FCaptions;
    std::vector<LoanRecord> FLoans;
    QLocale FLocale;
};
