#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <vector>

#include "data/titles.h"

// The rows a search found, each with the borrowers' text; a model rather than a widget list so
// that a search matching most of a large catalogue stays light.
class SearchResults : public QAbstractTableModel {
    Q_OBJECT
  public:
    struct Row {
        TitleRecord title;  // without its notes
        QString lentTo;
    };

    explicit SearchResults(QObject* parent = nullptr);

    static const QStringList& Captions();
    int ColumnOf(const QString& caption) const { return static_cast<int>(Captions().indexOf(caption)); }

    void SetTypeNames(const QHash<qint64, QString>& names) { FTypeNames = names; }
    void Clear();
    // Rows are kept back and shown together, so that filling does not repaint row by row.
    void Add(Row row) { FPending.push_back(std::move(row)); }
    void ShowPending();
    void RemoveRow(int row);
    QString Cell(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<Row> FRows;
    std::vector<Row> FPending;
    QHash<qint64, QString> FTypeNames;
};
