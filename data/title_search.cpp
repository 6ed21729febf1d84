#include "data/title_search.h"

#include "data/id_set.h"
#include "data/search_index.h"
#include "data/title_totals.h"

namespace {
// The search index's candidates for an FTS5 expression.
const QString kCandidatesSql =
    QStringLiteral("SELECT rowid FROM MaterialiTesto WHERE MaterialiTesto MATCH ?");
}  // namespace

bool SearchCriteria::HasKey() const {
    return !title.isEmpty() || !marker.isEmpty() || !numbering.isEmpty() || !notes.isEmpty();
}

namespace {
struct Key {
    QString column;
    QString text;
    bool sorted;  // the column has an index in the list's order
};

QList<Key> KeysOf(const SearchCriteria& c) {
    QList<Key> keys;
    const Key all[] = {{QStringLiteral("Titolo"), c.title, true},
                       {QStringLiteral("Marcatore"), c.marker, true},
                       {QStringLiteral("Numerazione"), c.numbering, true},
                       {QStringLiteral("Nota"), c.notes, false}};
    for (const Key& key : all)
        if (!key.text.isEmpty()) keys.append(key);
    return keys;
}

// The candidates' FTS5 expression, or "" when the index cannot stand in for a scan: with And one
// indexed key narrows enough (InStr still checks the others); with Or every key must be indexed.
QString IndexExpression(Database& db, const QList<Key>& keys, bool useOr) {
    QStringList phrases;
    for (const Key& key : keys) {
        if (IndexCanFind(key.text))
            phrases.append(u'(' + ColumnPhrase(key.column, key.text) + u')');
        else if (useOr)
            return QString();
    }
    if (phrases.isEmpty() || !HasSearchIndex(db)) return QString();
    return phrases.join(useOr ? QStringLiteral(" OR ") : QStringLiteral(" AND "));
}

// The index's candidates, read when the rows come in the order of an index: as a set when they are
// so many that walking that index costs less than reading each candidate's row and sorting them,
// else as a JSON array of identities, so that the index is not asked again. Neither when unread.
struct Candidates {
    IdSetRef many;
    std::optional<QString> few;
};

Candidates ReadCandidates(Database& db, const QString& expression, DeletedFlag flag,
                          const QString& sortIndex) {
    if (sortIndex.isEmpty()) return {};
    const auto view = KeptTitleTotals(db, flag, std::nullopt);
    if (!view) return {};
    std::vector<qint64> ids;
    Query q = db.Prepare(kCandidatesSql);
    q.Bind(1, expression);
    while (q.Next()) ids.push_back(q.IntAt(0));
    // A step along an index costs about a twentieth of fetching a row by its identity and sorting it.
    if (qint64(ids.size()) * 20 >= view->titles) return {std::make_shared<const IdSet>(std::move(ids)), {}};
    QString json = QStringLiteral("[");
    for (const qint64 id : ids) json += QString::number(id) + u',';
    if (json.size() > 1) json.chop(1);
    return {nullptr, json + u']'};
}
}  // namespace

bool SearchUsesIndex(Database& db, const SearchCriteria& criteria) {
    return !IndexExpression(db, KeysOf(criteria), criteria.useOr).isEmpty();
}

Query SearchTitles(Database& db, const SearchCriteria& c) {
    const QList<Key> keys = KeysOf(c);
    QStringList conditions;
    QVariantList params;
    for (const Key& key : keys) {
        conditions.append(QStringLiteral("InStr(%1, ?) > 0").arg(key.column));
        params.append(key.text);
    }
    if (c.typeId) {
        conditions.append(QStringLiteral("Tipo = ?"));
        params.append(*c.typeId);
    }
    // When every row must match a key column, the rows come in that column's order, as its
    // index gives them: walking the index tests the key on the index alone.
    QString sortIndex, order = QStringLiteral("IDMateriale");
    if (!c.useOr || conditions.size() == 1) {
        for (const Key& key : keys) {
            if (!key.sorted) continue;
            sortIndex = QStringLiteral("Materiali") + key.column;
            order = key.column + QStringLiteral(" COLLATE JET, IDMateriale");
            break;
        }
    }
    const QString connective = c.useOr ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
    QString where = u'(' + conditions.join(connective) + u')';
    QString from = sortIndex.isEmpty() ? QStringLiteral("Materiali")
                                       : QStringLiteral("Materiali INDEXED BY ") + sortIndex;
    // The index only gives candidates and InStr decides on them, so both ways find the same titles.
    const DeletedFlag flag = c.deleted ? DeletedFlag::Yes : DeletedFlag::No;
    QVariantList candidateParams;
    if (const QString expression = IndexExpression(db, keys, c.useOr); !expression.isEmpty()) {
        Candidates read = ReadCandidates(db, expression, flag, sortIndex);
        if (read.many) {
            // So many that walking the order's index past them beats fetching and sorting them.
            where = QStringLiteral("InIdSet(?, IDMateriale) AND ") + where;
            candidateParams.append(QVariant::fromValue(std::move(read.many)));
        } else {
            QString candidates = read.few ? QStringLiteral("SELECT value FROM json_each(?)") : kCandidatesSql;
            candidateParams.append(read.few ? *read.few : expression);
            if (c.useOr && c.typeId) {
                candidates += QStringLiteral(
                    " UNION ALL SELECT IDMateriale FROM Materiali WHERE Eliminato = ? AND Tipo = ?");
                candidateParams.append(StoredFlag(flag));
                candidateParams.append(*c.typeId);
            }
            // Rows by their identity only: walking an index for the order would read every title.
            from = QStringLiteral("Materiali NOT INDEXED");
            where = QStringLiteral("IDMateriale IN (%1) AND %2").arg(candidates, where);
        }
    }
    const QString sql = QStringLiteral("SELECT IDMateriale FROM %1 WHERE %2 AND Eliminato = ? ORDER BY %3")
                            .arg(from, where, order);
    params.append(StoredFlag(flag));
    Query q = db.Prepare(sql);
    q.BindAll(candidateParams + params);
    return q;
}

void PrepareSearch(Database& db) {
    IndexCanFind(u"");
    if (!HasSearchIndex(db)) return;
    Query q = db.Prepare(kCandidatesSql + QStringLiteral(" LIMIT 1"));
    q.Bind(1, ColumnPhrase(QStringLiteral("Titolo"), QStringLiteral("abc")));
    q.Next();
}
