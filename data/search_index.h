#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

class Database;

// A full-text index of the four searched columns of Materiali (an FTS5 table of trigrams with
// letter case folded, beside the table), kept right by triggers. It only narrows the search to
// candidates: the search still applies InStr to them, so what it finds never depends on it.

// True when the catalogue has the index.
bool HasSearchIndex(Database& db);

// Creates and fills the index when it is missing, all in one transaction, calling progress with
// the percentage done between batches short enough to keep a window responsive. Throws AppError.
void EnsureSearchIndex(Database& db, const std::function<void(int percent)>& progress);

// Removes the index and its triggers, leaving the catalogue as an older version made it (for a
// bulk load, which is faster without them, and to compare the search with and without them).
void DropSearchIndex(Database& db);

// For a bulk load, inside its transaction: titles added from now on are not indexed one by one.
// Gives the last identity before them; nothing when the catalogue has no index.
std::optional<qint64> PauseSearchIndexing(Database& db);
// Indexes the titles added after `after` all at once and indexes each one added again.
void ResumeSearchIndexing(Database& db, qint64 after);

// True when the index finds every title that InStr finds for this key: three characters or more,
// none of which the index folds differently from InStr.
bool IndexCanFind(QStringView key);

// An FTS5 expression that matches the key as a phrase within one column.
QString ColumnPhrase(const QString& column, const QString& key);

// Name of the index table, for the search's SQL.
inline constexpr const char* kSearchIndexTable = "MaterialiTesto";
