/*
 * Turns the list's filters into SQL over Materiali and reads or changes its rows: counts, totals
 * and initials for the main list, then lookup, loading, saving and removal of titles. Where
 * supplies the conditions with their parameters and FilterIndex the index to go with them, so the
 * two must agree on which filter is served by an index. Counts and totals pass through Cached,
 * which holds a value only while the database's change stamp stays the same, and they ask the kept
 * totals table before counting rows. The free functions keep no state and work on the Database
 * they are given.
 */
#include "data/titles.h"

#include <algorithm>

#include "common/string_lists.h"
#include "data/bulk_work.h"
#include "data/catalogue_preparation.h"
#include "data/database.h"
#include "data/jet.h"
#include "data/search_index.h"
#include "data/title_totals.h"

namespace {
// Names in this list are spliced into SQL as they stand, so it also acts as the gate for column
// names from outside. The first entry is the fallback for a filter naming any other column. Each
// entry needs an index called MaterialiIniziale plus the column name, because FilterIndex builds
// that name.
const QStringList kKeyColumns = {QStringLiteral("Titolo"), QStringLiteral("Marcatore"),
                                 QStringLiteral("Numerazione")};
// The columns the list may be sorted by. OrderOf puts the name straight into the ORDER BY and
// falls back to DataInserimento for a name not found here.
const QStringList kOrderColumns = {QStringLiteral("IDMateriale"), QStringLiteral("Titolo"),
                                   QStringLiteral("Tipo"),        QStringLiteral("Quantita"),
                                   QStringLiteral("Marcatore"),   QStringLiteral("Numerazione"),
                                   QStringLiteral("Voto"),        QStringLiteral("DataInserimento")};

// A character outside the basic plane takes two UTF-16 units, so a text of size 2 that opens with
// a high surrogate still counts as one. Empty text gives false.
bool IsSingleCharacter(const QString& text) {
    return text.size() == 1 || (text.size() == 2 && text.at(0).isHighSurrogate());
}

// Upper-cases a to z only; accented and other letters stay as they are.
QString UpperAsciiFirst(const QString& key) {
    // Without this test at(0) would read past the end of an empty key. Otherwise "abba" gives "A"
    // and "élan" gives "é".
    if (key.isEmpty()) return QString();
    QString first = key.left(key.at(0).isHighSurrogate() ? 2 : 1);
    if (first.at(0) >= u'a' && first.at(0) <= u'z') first[0] = first.at(0).toUpper();
    return first;
}
}  // namespace

bool IsKeyColumn(const QString& column) {
    return kKeyColumns.contains(column);
}
bool IsOrderColumn(const QString& column) {
    return kOrderColumns.contains(column);
}

// Returns the stored value while its stamp equals the current one, else runs make and replaces the
// entry. The stamp is read before make runs: a change arriving meanwhile leaves the entry with the
// older stamp, so the next call computes it again instead of trusting it.
template <typename T, typename Make>
T TitleQueries::Cached(QHash<QString, std::pair<Database::ChangeStamp, T>>& cache, const QString& key,
                       Make make) {
    const Database::ChangeStamp stamp = FDb.Changes();
    const auto found = cache.constFind(key);
    if (found != cache.constEnd() && found->first == stamp) return found->second;
    const T value = make();
    cache.insert(key, {stamp, value});
    return value;
}

TitleQueries::Totals TitleQueries::ViewTotals(DeletedFlag deleted) {
    return Cached(FTotals, StoredFlag(deleted), [&] {
        // Nothing comes back when the totals table is absent or holds a floating sum; the
        // catalogue itself is then counted. TOTAL always yields a floating number, 0.0 over no
        // rows, where SUM could fail on integer overflow; SetMedia then decides whether it can be
        // shown exactly.
        if (const auto kept = KeptTitleTotals(FDb, deleted, std::nullopt)) return *kept;
        Query q =
            FDb.Prepare(QStringLiteral("SELECT COUNT(*), TOTAL(Quantita) FROM Materiali WHERE Eliminato=?"));
        q.Bind(1, deleted);
        Totals totals;
        if (q.Next()) {
            totals.titles = q.IntAt(0);
            SetMedia(totals, q.DoubleAt(1));
        }
        return totals;
    });
}

// Returns the conditions and appends one parameter for each '?', in the same order, so callers
// must bind params in the order they splice the text. With type 3 and filtersUseIndex false the
// text is "Eliminato=? AND +Tipo=?". The flag is always tested, so the clause is never empty and
// callers can add " AND ..." to it.
QString TitleQueries::Where(const TitleFilter& filter, QVariantList& params, bool filtersUseIndex) const {
    // A '+' keeps SQLite from reaching a filter through its index, so that it walks the index of
    // the order instead.
    const QString plus = filtersUseIndex ? QString() : QStringLiteral("+");
    QString where = QStringLiteral("Eliminato=?");
    params.append(StoredFlag(filter.deleted));
    // -1 stands for any type, here as in FilterIndex and Count.
    if (filter.typeId != -1) {
        where += QStringLiteral(" AND %1Tipo=?").arg(plus);
        params.append(filter.typeId);
    }
    if (!filter.initial.isEmpty()) {
        const QString key = IsKeyColumn(filter.keyColumn) ? filter.keyColumn : kKeyColumns.first();
        if (IsSingleCharacter(filter.initial)) {
            // Same result as InStr(key, initial)=1, but through the index of the initials.
            where += QStringLiteral(" AND %1JetFirst(%2)=?").arg(plus, key);
            // The column side is folded in SQL by JetFirst and the parameter here; the equality
            // finds the right rows only while both fold alike.
            params.append(jet::FirstFolded(filter.initial));
        } else {
            where += QStringLiteral(" AND InStr(%1, ?)=1").arg(key);
            // An initial of several characters cannot be answered by an index of first characters,
            // so InStr tests the rows and FilterIndex names no index for it.
            params.append(filter.initial);
        }
    }
    return where;
}

// SQLite refuses a statement whose INDEXED BY index it cannot use, so the choice mirrors Where
// built with filtersUseIndex true: the index of the initials only for a single character and on
// the same key column, else that of the type. With both filters the initial wins. An empty result
// also tells WalkOrderIndex that no filter has an index.
QString TitleQueries::FilterIndex(const TitleFilter& filter) const {
    if (!filter.initial.isEmpty() && IsSingleCharacter(filter.initial))
        return QStringLiteral(" INDEXED BY MaterialiIniziale") +
               (IsKeyColumn(filter.keyColumn) ? filter.keyColumn : kKeyColumns.first());
    return filter.typeId != -1 ? QStringLiteral(" INDEXED BY MaterialiTipo") : QString();
}

qint64 TitleQueries::Count(const TitleFilter& filter) {
    QVariantList params;
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM Materiali WHERE ") + Where(filter, params, true);
    // The cache key is the SQL plus the values. The separator keeps neighbouring values apart:
    // without it "1" and "23" would read the same as "12" and "3".
    QString key = sql;
    for (const QVariant& p : params) key += u'\x1f' + p.toString();
    return Cached(FCounts, key, [&] {
        // The kept totals are split by flag and type alone, so a filter on the initial has to
        // count the rows.
        if (filter.initial.isEmpty()) {
            const auto type = filter.typeId == -1 ? std::nullopt : std::optional<qint64>(filter.typeId);
            if (const auto kept = KeptTitleTotals(FDb, filter.deleted, type)) return kept->titles;
        }
        Query q = FDb.Prepare(sql);
        q.BindAll(params);
        return q.Next() ? q.IntAt(0) : qint64(0);
    });
}

QStringList TitleQueries::Initials(DeletedFlag deleted, const QString& keyColumn) {
    const QString key = IsKeyColumn(keyColumn) ? keyColumn : kKeyColumns.first();
    // Each distinct first character is found by one step along the index of the initials, and
    // its first title in the key's order by one more: the titles themselves are never walked.
    const QString nextSql = QStringLiteral(
                                "SELECT JetFirst(%1) FROM Materiali WHERE Eliminato=? AND JetFirst(%1)>=? "
                                "ORDER BY JetFirst(%1) LIMIT 1")
                                .arg(key);
    const QString lowestSql = QStringLiteral(
                                  "SELECT %1 FROM Materiali WHERE Eliminato=? AND JetFirst(%1)=? "
                                  "ORDER BY %1 COLLATE JET ASC LIMIT 1")
                                  .arg(key);
    // Whole keys are collected, not the folded characters, because both the final order and the
    // initial shown come from the key as it is stored.
    QStringList firstKeys;
    QString from = QStringLiteral("");
    for (;;) {
        Query next = FDb.Prepare(nextSql);
        next.Bind(1, deleted).Bind(2, from);
        if (!next.Next()) break;
        const QString folded = next.TextAt(0);
        Query lowest = FDb.Prepare(lowestSql);
        lowest.Bind(1, deleted).Bind(2, folded);
        if (lowest.Next()) firstKeys.append(lowest.TextAt(0));
        // Past this character: the values are single characters, and no character is a prefix
        // of another in UTF-8, so every later one is at least this.
        from = folded + QChar(1);
    }
    // The loop meets the characters in the order of the folded values; the list wants the order in
    // which jet::Compare puts the keys themselves.
    std::stable_sort(firstKeys.begin(), firstKeys.end(),
                     [](const QString& a, const QString& b) { return jet::Compare(a, b) < 0; });
    QStringList initials;
    for (const QString& k : firstKeys) initials.append(UpperAsciiFirst(k));
    EliminaDoppioni(initials);
    return initials;
}

// Several titles may be equal under JET; the lowest IDMateriale is taken, whatever its flag. The
// COLLATE after the parameter governs the whole comparison.
std::optional<TitleRef> FindTitle(Database& db, const QString& titolo) {
    Query q =
        db.Prepare(QStringLiteral("SELECT IDMateriale, Quantita FROM Materiali WHERE Titolo=? COLLATE JET "
                                  "ORDER BY IDMateriale LIMIT 1"));
    q.Bind(1, titolo);
    if (!q.Next()) return std::nullopt;
    return TitleRef{q.IntAt(0), q.IntAt(1)};
}

// Goes by the identity alone, so a title renamed since it was chosen is still found, and one
// removed gives nullopt.
std::optional<TitleRef> ResolveTitle(Database& db, const ChosenTitle& chosen) {
    Query q = db.Prepare(QStringLiteral("SELECT IDMateriale, Quantita FROM Materiali WHERE IDMateriale=?"));
    q.Bind(1, chosen.id);
    if (!q.Next()) return std::nullopt;
    return TitleRef{q.IntAt(0), q.IntAt(1)};
}

// Moves a title between the present and the deleted view; the row stays. DeleteTitlesWithFlag is
// what removes rows.
void SetTitleFlag(Database& db, qint64 id, DeletedFlag deleted) {
    db.Update(QStringLiteral("Materiali"), QStringLiteral("IDMateriale"), id,
              {{QStringLiteral("Eliminato"), StoredFlag(deleted)}});
}

void DeleteTitlesWithFlag(Database& db, DeletedFlag deleted) {
    // The pages a mass removal changes stay in memory until the commit; those it only reads come
    // through the mapping. A larger cache costs more in allocating it, on a worker thread, than it
    // saves.
    const LargePageCache cache(db, 32);
    // Declared before the transaction, as the cache is, so both outlive it on every way out,
    // exceptions included.
    const MappedReads mapped(db);
    Transaction transaction(db);
    // Decided before anything is removed, and only for a strict majority: 600 of 1000 gives 1200 >
    // 1000, true; 500 gives 1000 > 1000, false, as does an empty table. The lambda also ends the
    // Query before the drops below, since SQLite will not drop a table while a read is pending.
    const bool most = [&] {
        Query q = db.Prepare(QStringLiteral(
            "SELECT COUNT(*), (SELECT COUNT(*) FROM Materiali WHERE Eliminato=?) FROM Materiali"));
        q.Bind(1, deleted);
        return q.Next() && 2 * q.IntAt(1) > q.IntAt(0);
    }();
    // Removing most of the catalogue costs less bare, with the indexes, the search index and the
    // totals built again over what stays, than taking each title out of all of them.
    if (most) {
        DropTitleIndexes(db, false);
        DropSearchIndex(db);
        // Takes the triggers away too, so the DELETE does not run one for each row.
        DropTitleTotals(db);
    }
    {
        Query q = db.Prepare(QStringLiteral("DELETE FROM Materiali WHERE Eliminato=?"));
        q.Bind(1, deleted);
        q.Run();
    }
    // Comes before the commit, so if the rebuilding throws, Commit is not reached.
    if (most) PrepareCatalogue(db);
    transaction.Commit();
}

// Reads the row the query stands on, without stepping it: the caller must have had true from Next.
// Columns are found by name, so their order is free but all of those below must be selected.
TitleRecord TitleRecordFrom(const Query& q) {
    TitleRecord r;
    r.id = q.Int(QLatin1StringView("IDMateriale"));
    r.titolo = q.Text(QLatin1StringView("Titolo"));
    r.tipo = q.Int(QLatin1StringView("Tipo"));
    r.quantita = q.Int(QLatin1StringView("Quantita"));
    r.marcatore = q.Text(QLatin1StringView("Marcatore"));
    r.numerazione = q.Text(QLatin1StringView("Numerazione"));
    r.data = q.DateTime(QLatin1StringView("DataInserimento"));
    r.voto = q.Double(QLatin1StringView("Voto"));
    r.nota = q.Text(QLatin1StringView("Nota"));
    r.copertina = q.Text(QLatin1StringView("Copertina"));
    r.eliminato = FlagFromStored(q.Text(QLatin1StringView("Eliminato")));
    return r;
}

// Picks among equal titles as FindTitle does, by the lowest IDMateriale, so both settle on the
// same row.
std::optional<TitleRecord> LoadTitleRecord(Database& db, const QString& titolo) {
    Query q = db.Prepare(
        QStringLiteral("SELECT * FROM Materiali WHERE Titolo=? COLLATE JET ORDER BY IDMateriale LIMIT 1"));
    q.Bind(1, titolo);
    if (!q.Next()) return std::nullopt;
    return TitleRecordFrom(q);
}

std::optional<TitleRecord> LoadTitleById(Database& db, qint64 id) {
    Query q = db.Prepare(QStringLiteral("SELECT * FROM Materiali WHERE IDMateriale=?"));
    q.Bind(1, id);
    if (!q.Next()) return std::nullopt;
    return TitleRecordFrom(q);
}

// The same order as the list's default, newest first with ties to the higher IDMateriale. SQLite
// sorts nulls last when descending, so an undated title is returned only when no present title has
// a date.
std::optional<TitleRecord> LatestPresentTitle(Database& db) {
    Query q =
        db.Prepare(QStringLiteral("SELECT * FROM Materiali WHERE Eliminato='N' ORDER BY DataInserimento "
                                  "DESC, IDMateriale DESC LIMIT 1"));
    if (!q.Next()) return std::nullopt;
    return TitleRecordFrom(q);
}

// A new title always enters as present. Nota and Copertina are not given, so they take their
// column defaults.
qint64 AppendTitle(Database& db, const NewTitle& t, const QDateTime& entered) {
    return db.Append(QStringLiteral("Materiali"), {{QStringLiteral("Titolo"), t.titolo},
                                                   {QStringLiteral("Numerazione"), t.numerazione},
                                                   {QStringLiteral("Eliminato"), StoredFlag(DeletedFlag::No)},
                                                   {QStringLiteral("DataInserimento"), entered},
                                                   {QStringLiteral("Tipo"), t.tipo},
                                                   {QStringLiteral("Quantita"), t.quantita},
                                                   {QStringLiteral("Marcatore"), t.marcatore},
                                                   {QStringLiteral("Voto"), t.voto}});
}

// Overwrites every column listed, so start from a fully loaded record: a field left at its default
// replaces the stored value. DataInserimento is not among them, so a changed r.data is not
// written.
void SaveTitleRecord(Database& db, const TitleRecord& r) {
    db.Update(QStringLiteral("Materiali"), QStringLiteral("IDMateriale"), r.id,
              {{QStringLiteral("Eliminato"), StoredFlag(r.eliminato)},
               {QStringLiteral("Titolo"), r.titolo},
               {QStringLiteral("Tipo"), r.tipo},
               {QStringLiteral("Quantita"), r.quantita},
               {QStringLiteral("Voto"), r.voto},
               {QStringLiteral("Marcatore"), r.marcatore},
               {QStringLiteral("Numerazione"), r.numerazione},
               {QStringLiteral("Copertina"), r.copertina},
               {QStringLiteral("Nota"), r.nota}});
}
