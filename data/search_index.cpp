/*
 * Builds, fills and removes the trigram index over the text of Materiali, and decides which search
 * keys it can serve. Triggers carry later inserts, deletes and updates into the index. A bulk load
 * can drop the insert trigger with the pause call, add its rows, and then have the resume call
 * index them together and put the trigger back. Independently of any catalogue, a scratch database
 * in memory is used once to learn which letters the index folds differently from Qt, and keys
 * holding such letters are refused.
 */
#include "data/search_index.h"

#include <sqlite3.h>

#include <QChar>
#include <QHash>
#include <QList>
#include <QSet>
#include <algorithm>
#include <memory>

#include "data/database.h"

namespace {
// Kept apart from the other triggers because ResumeSearchIndexing creates this one again by
// itself.
const QString kAddedTrigger = QStringLiteral(R"(
CREATE TRIGGER MaterialiTestoAggiunto AFTER INSERT ON Materiali BEGIN
    INSERT INTO MaterialiTesto (rowid, Titolo, Marcatore, Numerazione, Nota)
    VALUES (new.IDMateriale, new.Titolo, new.Marcatore, new.Numerazione, new.Nota);
END;
)");
// The index keeps no copy of the text, which stays in Materiali, so taking a row out means handing
// back the old values exactly as they were indexed. That is why an update first sends 'delete'
// with the old values and then inserts the new ones. Updates that set none of the listed columns
// leave the index alone.
const QString kCreate = QStringLiteral(R"(
CREATE VIRTUAL TABLE MaterialiTesto USING fts5(Titolo, Marcatore, Numerazione, Nota,
    content='Materiali', content_rowid='IDMateriale', tokenize='trigram case_sensitive 0');
)") + kAddedTrigger + QStringLiteral(R"(
CREATE TRIGGER MaterialiTestoTolto AFTER DELETE ON Materiali BEGIN
    INSERT INTO MaterialiTesto (MaterialiTesto, rowid, Titolo, Marcatore, Numerazione, Nota)
    VALUES ('delete', old.IDMateriale, old.Titolo, old.Marcatore, old.Numerazione, old.Nota);
END;
CREATE TRIGGER MaterialiTestoCambiato AFTER UPDATE OF IDMateriale, Titolo, Marcatore, Numerazione, Nota
ON Materiali BEGIN
    INSERT INTO MaterialiTesto (MaterialiTesto, rowid, Titolo, Marcatore, Numerazione, Nota)
    VALUES ('delete', old.IDMateriale, old.Titolo, old.Marcatore, old.Numerazione, old.Nota);
    INSERT INTO MaterialiTesto (rowid, Titolo, Marcatore, Numerazione, Nota)
    VALUES (new.IDMateriale, new.Titolo, new.Marcatore, new.Numerazione, new.Nota);
END;
)");

// Rows indexed per statement: a batch takes a few tens of milliseconds.
constexpr qint64 kBatch = 2000;

bool EngineHasFts5() {
    return sqlite3_compileoption_used("ENABLE_FTS5") == 1;
}

// The index folds case by SQLite's own table, InStr by Qt's simple case folding: the two are
// compared once, on every character that has another case. A character is "apart" when InStr
// takes it as the same letter as another that the index keeps distinct.
QSet<char32_t> FoldedApart() {
    QHash<char32_t, QList<char32_t>> classes;  // InStr's fold -> the characters folding to it
    for (char32_t c = 0; c <= 0x1FFFF; ++c) {
        // Surrogates are halves of a UTF-16 pair, not characters.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const char32_t folded = QChar::toCaseFolded(c);
        // Only characters that change are listed, under the one they fold to: K and the Kelvin
        // sign both go under k, which is itself the key.
        if (folded != c) classes[folded].append(c);
    }
    QSet<char32_t> apart;
    // The cautious answer when the engine cannot be asked: every character with another case
    // counts as apart, so IndexCanFind accepts only keys without such characters.
    const auto allApart = [&] {
        for (auto it = classes.cbegin(); it != classes.cend(); ++it) {
            apart.insert(it.key());
            for (char32_t c : it.value()) apart.insert(c);
        }
        return apart;
    };
    sqlite3* raw = nullptr;
    if (!EngineHasFts5() || sqlite3_open(":memory:", &raw) != SQLITE_OK) {
        // A failed open can still hand back a handle that needs closing; closing null does
        // nothing.
        sqlite3_close(raw);
        return allApart();
    }
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
    if (sqlite3_exec(raw,
                     "CREATE VIRTUAL TABLE f USING fts5(t, tokenize='trigram case_sensitive 0');"
                     "CREATE VIRTUAL TABLE v USING fts5vocab(f, instance);",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        return allApart();
    // One text of every character three times over: the trigram starting at each character's
    // first copy is the index's fold of it.
    QList<char32_t> order;
    // The position in this list is what links an offset in the index back to its character.
    for (auto it = classes.cbegin(); it != classes.cend(); ++it) {
        order.append(it.key());
        order.append(it.value());
    }
    QString text;
    for (char32_t c : order) text += QString::fromUcs4(&c, 1).repeated(3);
    const QByteArray utf8 = text.toUtf8();
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(raw, "INSERT INTO f (t) VALUES (?)", -1, &insert, nullptr);
    sqlite3_bind_text(insert, 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_STATIC);
    sqlite3_step(insert);
    sqlite3_finalize(insert);
    QHash<char32_t, QString> indexFold;
    sqlite3_stmt* terms = nullptr;
    // The second character in the list fills offsets 3, 4 and 5. The trigram at 3 holds only its
    // copies, and 3 / 3 = 1 finds it in the list; those at 4 and 5 run into the next character.
    sqlite3_prepare_v2(raw, "SELECT offset, term FROM v WHERE offset % 3 = 0", -1, &terms, nullptr);
    while (sqlite3_step(terms) == SQLITE_ROW) {
        const qint64 at = sqlite3_column_int64(terms, 0) / 3;
        if (at < order.size())
            indexFold.insert(order[at],
                             QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(terms, 1))));
    }
    sqlite3_finalize(terms);
    for (auto it = classes.cbegin(); it != classes.cend(); ++it) {
        const QString first = indexFold.value(it.key());
        // A character with no fold recorded makes its class apart, so a failed insert or read
        // above errs towards refusing keys.
        const bool same =
            !first.isEmpty() && std::all_of(it.value().cbegin(), it.value().cend(),
                                            [&](char32_t c) { return indexFold.value(c) == first; });
        if (same) continue;
        apart.insert(it.key());
        for (char32_t c : it.value()) apart.insert(c);
    }
    return apart;
}
}  // namespace

bool HasSearchIndex(Database& db) {
    Query q = db.Prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?"));
    q.Bind(1, QLatin1StringView(kSearchIndexTable));
    return q.Next();
}

void EnsureSearchIndex(Database& db, const std::function<void(int percent)>& progress) {
    if (!EngineHasFts5() || HasSearchIndex(db)) return;
    Transaction transaction(db);
    db.Exec(kCreate);
    db.ClearStatementCache();
    // With no titles MAX is null and these values stay, so the fill loop below does not run.
    qint64 first = 0, last = -1;
    {
        Query q = db.Prepare(
            QStringLiteral("SELECT MIN(IDMateriale) AS lo, MAX(IDMateriale) AS hi FROM Materiali"));
        if (q.Next() && !q.IsNull(QLatin1StringView("hi"))) {
            first = q.IntAt(0);
            last = q.IntAt(1);
        }
    }
    Query fill =
        db.Prepare(QStringLiteral("INSERT INTO MaterialiTesto (rowid, Titolo, Marcatore, Numerazione, Nota) "
                                  "SELECT IDMateriale, Titolo, Marcatore, Numerazione, Nota FROM Materiali "
                                  "WHERE IDMateriale >= ? AND IDMateriale < ?"));
    // Each batch covers a range of identities without its upper end, so neighbouring batches never
    // overlap; gaps in the numbering only make a batch smaller.
    for (qint64 from = first; from <= last; from += kBatch) {
        fill.Bind(1, from).Bind(2, from + kBatch).Run();
        // The end is capped at last + 1 so that the final call gives 100: identities 1 to 5000
        // report 40, 80 and 100.
        if (progress)
            progress(
                static_cast<int>(100 * (std::min(from + kBatch, last + 1) - first) / (last - first + 1)));
    }
    transaction.Commit();
}

void DropSearchIndex(Database& db) {
    db.Exec(QStringLiteral(
        "DROP TRIGGER IF EXISTS MaterialiTestoAggiunto; DROP TRIGGER IF EXISTS MaterialiTestoTolto; "
        "DROP TRIGGER IF EXISTS MaterialiTestoCambiato; DROP TABLE IF EXISTS MaterialiTesto;"));
    db.ClearStatementCache();
}

std::optional<qint64> PauseSearchIndexing(Database& db) {
    if (!HasSearchIndex(db)) return std::nullopt;
    qint64 last = 0;
    {
        Query q = db.Prepare(QStringLiteral("SELECT COALESCE(MAX(IDMateriale), 0) FROM Materiali"));
        if (q.Next()) last = q.IntAt(0);
    }
    // Only the insert trigger goes; deletes and updates still reach the index.
    db.Exec(QStringLiteral("DROP TRIGGER IF EXISTS MaterialiTestoAggiunto"));
    db.ClearStatementCache();
    return last;
}

// Call it only when PauseSearchIndexing gave a value, and pass that value: without the index table
// the insert fails. Rows are picked by identity alone, so the titles added meanwhile need
// identities above it.
void ResumeSearchIndexing(Database& db, qint64 after) {
    // One statement: the index takes the text of many titles at once far faster than one by one.
    {
        Query fill = db.Prepare(
            QStringLiteral("INSERT INTO MaterialiTesto (rowid, Titolo, Marcatore, Numerazione, Nota) "
                           "SELECT IDMateriale, Titolo, Marcatore, Numerazione, Nota FROM Materiali "
                           "WHERE IDMateriale > ?"));
        fill.Bind(1, after).Run();
    }
    // Created after the fill, which already covers the rows added during the pause.
    db.Exec(kAddedTrigger);
    db.ClearStatementCache();
}

// The table of differing letters is built on the first call and kept for the rest of the run.
bool IndexCanFind(QStringView key) {
    static const QSet<char32_t> apart = FoldedApart();
    qsizetype characters = 0;
    // Counted as whole characters, as the trigrams are: a character that takes two UTF-16 units
    // counts once.
    for (const char32_t c : key.toUcs4()) {
        if (c == 0 || apart.contains(c)) return false;
        ++characters;
    }
    return characters >= 3;
}

// Quotes in the key are doubled so that they cannot end the phrase: Titolo with the key a"b gives
// Titolo : "a""b". Both values go into one arg call, so a %1 typed in the key stays as it is.
QString ColumnPhrase(const QString& column, const QString& key) {
    QString quoted = key;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return QStringLiteral("%1 : \"%2\"").arg(column, quoted);
}
