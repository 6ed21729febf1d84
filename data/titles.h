#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "data/database.h"
#include "data/title_totals.h"

// The quantities and ratings a title can hold, in the windows and the import alike: their totals
// then always fit the catalogue's whole numbers.
inline constexpr qint64 kMostQuantity = std::numeric_limits<int>::max();
inline constexpr double kRatingLimit = 1e9;  // either side of zero

// Which titles the main list shows: present or deleted ones, a type or -1 for all, and an
// initial of a key column (empty for none).
struct TitleFilter {
    DeletedFlag deleted = DeletedFlag::No;
    qint64 typeId = -1;
    QString keyColumn = QStringLiteral("Titolo");
    QString initial;
    bool operator==(const TitleFilter&) const = default;
};

// The key columns of the initials and the sort columns of the list, as the list knows them.
bool IsKeyColumn(const QString& column);
bool IsOrderColumn(const QString& column);

// The main list's queries. Only one page is ever read; totals and counts by type come from the
// totals the catalogue keeps (an aggregate query when it keeps none), counts by initial from an
// aggregate query, each remembered until the catalogue changes. For the list last read it learns,
// while the window is idle, a row every so many of its order (an anchor), so that any page starts
// from a known row near it instead of counting rows from one end.
class TitleQueries {
  public:
    // About how many entries of the order's index lie between two anchors.
    static constexpr int kAnchorSpacing = 250;
    explicit TitleQueries(Database& db, int anchorSpacing = kAnchorSpacing)
        : FDb(db), FAnchorSpacing(std::max(anchorSpacing, 1)) {}

    using Totals = TitleTotals;
    Totals ViewTotals(DeletedFlag deleted);
    qint64 Count(const TitleFilter& filter);
    // One page of whole rows of Materiali; orderField empty for newest first.
    Query Page(const TitleFilter& filter, const QString& orderField, bool descending, int perPage, int page);
    // Learns anchors of the list last read for about budgetMs (at least one anchor), in short
    // statements that let go of the catalogue between them; true while more is left. Anchors learnt before
    // any change to the catalogue are forgotten, and learning starts again.
    bool LearnPages(int budgetMs);
    // The distinct initials of the key column, in the order of the key column, "" for empty
    // values; letters a to z upper-cased.
    QStringList Initials(DeletedFlag deleted, const QString& keyColumn);

  private:
    // A row of the order a page can start after: its key as stored (never null) and IDMateriale.
    struct Anchor {
        qint64 position = 0;  // rows of the order up to and including it
        QVariant key;
        qint64 id = 0;
    };
    // The list last read and how far its anchors are learnt.
    struct Listing {
        TitleFilter filter;
        QString orderColumn;
        bool descending = true;
        int perPage = 1;
        Database::ChangeStamp stamp;
        std::vector<Anchor> anchors;
        std::optional<qint64> nullsFirst;  // rows with a null key ahead of the first anchor
        bool complete = false;
    };
    // Makes the list the one anchors are learnt for; forgets them when the catalogue changed.
    void Follow(const TitleFilter& filter, const QString& orderColumn, bool descending, int perPage);
    // Whether walking the order's index and skipping what the filter refuses reads fewer rows
    // than taking every match through the filter's index.
    bool WalkOrderIndex(const TitleFilter& filter, qint64 rowsWanted, qint64 matched);
    QString Where(const TitleFilter& filter, QVariantList& params, bool filtersUseIndex) const;
    // The index that reaches the filter's rows (" INDEXED BY ..."); empty when none does.
    QString FilterIndex(const TitleFilter& filter) const;
    template <typename T, typename Make>
    T Cached(QHash<QString, std::pair<Database::ChangeStamp, T>>& cache, const QString& key, Make make);

    Database& FDb;
    const int FAnchorSpacing;
    std::optional<Listing> FListing;
    QHash<QString, std::pair<Database::ChangeStamp, Totals>> FTotals;
    QHash<QString, std::pair<Database::ChangeStamp, qint64>> FCounts;
};

// A title found by its Titolo without regard to letter case (the first one when several match).
struct TitleRef {
    qint64 id = 0;
    qint64 quantita = 0;
};
std::optional<TitleRef> FindTitle(Database& db, const QString& titolo);
// A title the user chose in a list: its row and its Titolo as shown. id is 0 where only the
// Titolo is known.
struct ChosenTitle {
    qint64 id = 0;
    QString titolo;
};
// The chosen row while it exists; never a namesake in its place.
std::optional<TitleRef> ResolveTitle(Database& db, const ChosenTitle& chosen);
// Sets the deleted flag of one title.
void SetTitleFlag(Database& db, qint64 id, DeletedFlag deleted);
// Removes every title with the flag; their loans and cover files stay.
void DeleteTitlesWithFlag(Database& db, DeletedFlag deleted);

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
    DeletedFlag eliminato = DeletedFlag::No;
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
