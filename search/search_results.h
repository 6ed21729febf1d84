#pragma once

#include <QAbstractTableModel>
#include <QCache>
#include <QHash>
#include <QStringList>
#include <vector>

#include "data/loans.h"
#include "data/title_fields.h"

class Database;

// The titles a search found. Only their identities and borrowers are kept; the cells of the rows
// on screen are read from the catalogue when shown, so a search that matches most of a large
// catalogue stays light.
class SearchResults : public QAbstractTableModel {
    Q_OBJECT
  public:
    SearchResults(Database& db, QObject* parent = nullptr);

    static const QStringList& Captions();
    // The Eliminato column's text for a title.
    static QString DeletedText(bool deleted);
    int ColumnOf(const QString& caption) const { return static_cast<int>(Captions().indexOf(caption)); }
    // The width a column needs in a view.
    static int Width(const QWidget* view, int column);

    // The type names for this search, read once.
    void SetTypeNames(const QHash<qint64, QString>& names) { FTypeNames = names; }
    void Clear();
    // Rows are kept back and shown together, so that filling does not repaint row by row.
    void Add(qint64 titleId, const ActiveLoans& loans);
    void ShowPending();
    void RemoveRow(int row);
    QString Cell(int row, int column) const;
    // IDMateriale of a row.
    qint64 TitleId(int row) const { return FIds.at(static_cast<size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    QStringList Cells(qint64 titleId) const;

    Database& FDb;
    std::vector<qint64> FIds;
    std::vector<qint64> FPending;
    QHash<qint64, QString> FLentTo;  // the "Prestato a:" text of titles out on loan
    QHash<qint64, QString> FTypeNames;
    mutable QCache<qint64, QStringList> FCells{500};
};
