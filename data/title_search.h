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

// The IDMateriale of the matching titles (column 0), in the order the database gives them.
Query SearchTitles(Database& db, const SearchCriteria& criteria);
