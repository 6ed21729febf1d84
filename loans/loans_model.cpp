/*
 * Feeds a flat, read-only table of loan records to a view, and hands the same records and cell
 * texts to code that asks by row number. Reset and Replace are the two ways the rows change; At
 * does the range check that Replace and Cell lean on.
 */
#include "loans/loans_model.h"

#include <QCoreApplication>

LoansModel::LoansModel(QStringList captions, QObject* parent)
    : QAbstractTableModel(parent), FCaptions(std::move(captions)) {}

int LoansModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(FLoans.size());
}

int LoansModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(FCaptions.size());
}

QVariant LoansModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    return Cell(index.row(), index.column());
}

QVariant LoansModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= FCaptions.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return FCaptions[section];
}

void LoansModel::Reset(std::vector<LoanRecord> loans, const QString& dateCaption) {
    beginResetModel();
    FLoans = std::move(loans);
    // Column 4 is the date column, whose meaning changes with the loans shown; a shorter caption
    // list is left as it is.
    if (FCaptions.size() > 4) FCaptions[4] = dateCaption;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 4, 4);
}

void LoansModel::Replace(int row, LoanRecord loan) {
    if (!At(row)) return;
    FLoans[static_cast<size_t>(row)] = std::move(loan);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

const LoanRecord* LoansModel::At(int row) const {
    // The pointer leads into FLoans: Reset makes it dangle, while Replace leaves it valid but
    // showing the new loan.
    return row >= 0 && row < rowCount() ? &FLoans[static_cast<size_t>(row)] : nullptr;
}

QString LoansModel::Cell(int row, int column) const {
    const LoanRecord* loan = At(row);
    if (!loan) return {};
    switch (column) {
        case 0:
            return QString::number(loan->id);
        case 1:
            return QString::number(loan->quantita);
        case 2:
            // The placeholder stands for an absent name only; a name stored as empty text stays
            // empty.
            return loan->nome.value_or(QCoreApplication::translate("LoansModel", "(sconosciuto)"));
        case 3:
            return loan->titolo.value_or(QCoreApplication::translate("LoansModel", "(non definito)"));
        case 4:
            return FLocale.toString(loan->data.date(), QLocale::ShortFormat);
        default:
            return {};
    }
}
