#pragma once

// What the connection and its statements share, inside the data layer only.

#include <sqlite3.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "data/database.h"

// How a declared column type changes what is read back.
struct ColumnRule {
    int padTo = 0;       // CHAR(n)
    bool whole = false;  // INTEGER
};
ColumnRule RuleFor(const char* declared);

struct Query::Prepared {
    sqlite3_stmt* statement = nullptr;
    QString sql;
    bool inUse = false;
    bool stepped = false;
    QStringList names;
    std::vector<ColumnRule> rules;
    int nextByName = 0;  // where Column(name) looks first
    ~Prepared() { sqlite3_finalize(statement); }
};
