#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "data/database.h"
#include "data/title_totals.h"

// Which titles the main list shows: the view flag ("N" present, "Y" deleted), a type or -1 for
// all, and an initial of a key column (empty for none).
struct TitleFilter {
    QString deletedFlag = QStringLiteral("N");
    qint64 typeId = -1;
    QString keyColumn = QStringLiteral("Titolo");
    QString initial;
};

// The key columns of the initials and the sort columns of the list, as the list knows them.
bool IsKeyColumn(const QString& column);
bool IsOrderColumn(const QString& column);

// The main list's queries. Only one page is ever read; totals and counts by type come from the
// totals the catalogue keeps (an aggregate query when it keeps none), counts by initial from an
// aggregate query, each remembered until the catalogue changes.
class TitleQueries {
  public:
    explicit TitleQueries(Database& db) : FDb(db) {}

    using Totals = TitleTotals;
    Totals ViewTotals(const QString& deletedFlag);
    qint64 Count(const TitleFilter& filter);
    // One page of whole rows of Materiali; orderField empty for newest first.
    Query Page(const TitleFilter& filter, const QString& orderField, bool descending, int perPage, int page);
    // The distinct initials of the key column, in the order of the key column, "" for empty
    // values; letters a to z upper-cased.
    QStringList Initials(const QString& deletedFlag, const QString& keyColumn);

  private:
    QString Where(const TitleFilter& filter, QVariantList& params, bool filtersUseIndex) const;
    template <typename T, typename Make>
    T Cached(QHash<QString, std::pair<Database::ChangeStamp, T>>& cache, const QString& key, Make make);

    Database& FDb;
    QHash<QString, std::pair<Database::ChangeStamp, Totals>> FTotals;
    QHash<QString, std::pair<Database::ChangeStamp, qint64>> FCounts;
};

// A title found by its Titolo without regard to letter case (the first one when several match).
struct TitleRef {
    qint64 id = 0;
    qint64 quantita = 0;
};
std::optional<TitleRef> FindTitle(Database& db, const QString& titolo);
// Sets the deleted flag of one title.
void SetTitleFlag(Database& db, qint64 id, const QString& deletedFlag);
// Removes every title with the flag; their loans and cover files stay.
void DeleteTitlesWithFlag(Database& db, const QString& deletedFlag);

// One whole row of Materiali, as the title card shows it.
struct TitleRecord {
    qint64 id = 0;
    QString titolo;
    qint64 tipo = 0;
    qint64 quantita = 0;
    QString marcatore;    // as read: padded
    QString numerazione;  // as read: padded
    QDateTime data;
    double voto = 0;
    QString nota;
    QString copertina;  // as read: padded
    QString eliminato;
};
std::optional<TitleRecord> LoadTitleRecord(Database& db, const QString& titolo);
std::optional<TitleRecord> LoadTitleById(Database& db, qint64 id);
// The present title entered last (the highest IDMateriale among equal moments).
std::optional<TitleRecord> LatestPresentTitle(Database& db);
// The whole row the query stands on.
TitleRecord TitleRecordFrom(const Query& row);
// Writes every column the card edits (never IDMateriale or DataInserimento).
void SaveTitleRecord(Database& db, const TitleRecord& record);

// A new title as the entry window gives it; Nota and Copertina start empty.
struct NewTitle {
    QString titolo;
    QString numerazione;
    QString marcatore;
    qint64 tipo = 0;
    qint64 quantita = 1;
    double voto = -0.01;
};
// Appends one present title entered at the moment given; one statement, so a failure leaves
// nothing of it. Returns its IDMateriale.
qint64 AppendTitle(Database& db, const NewTitle& title, const QDateTime& entered);
