#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "data/database.h"
#include "data/titles.h"

// What the search window looks for. Keys are matched literally, anywhere in the column and
// without regard to letter case; an empty key is not a condition.
struct SearchCriteria {
    QString title;
    QString marker;
    QString numbering;
    QString notes;
    std::optional<qint64> typeId;  // none: any type
    bool deleted = false;          // deleted titles instead of present ones
    bool useOr = false;            // any condition instead of all of them

    bool HasKey() const;
};

// The IDMateriale of the matching titles (the only column): in the order of the first key column that
// every title must match (title, marker, numbering), else by IDMateriale. Keys of three characters
// or more are looked up in the search index rather than in every title.
Query SearchTitles(Database& db, const SearchCriteria& criteria);
// True when SearchTitles takes its candidates from the search index rather than reading every title.
bool SearchUsesIndex(Database& db, const SearchCriteria& criteria);
// Does once what the first search would otherwise wait for: the index's table of letter folds,
// the engine's first look at the index on this connection. Throws AppError.
void PrepareSearch(Database& db);
