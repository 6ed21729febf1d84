#pragma once

#include <QStringList>
#include <functional>

class Database;

// Column names of the three tables whose layout changed between versions.
struct SchemaFields {
    QStringList itemFields;       // Materiali
    QStringList loanFields;       // Promemoria
    QStringList recipientFields;  // Destinatari
};

// Reads the layout of the catalogue; throws AppError when a table is missing.
SchemaFields ReadSchemaFields(Database& db);
// True when the three tables have exactly the current number of columns.
bool IsCurrentLayout(const SchemaFields& fields);

// Adds, in order, the columns that an older catalogue lacks; every existing title and loan gets
// Quantita 1. On failure shows the error box and answers false; what ran before stays.
bool UpgradeSchema(Database& db, const SchemaFields& fields);

// Checks the layout and upgrades an older catalogue, telling the user; setSplashText shows the
// progress text. Answers false when the upgrade failed and the program must end.
bool CheckSchema(Database& db, SchemaFields& fields,
                 const std::function<void(const QString&)>& setSplashText);

// Creates the indexes the catalogue needs, when they are missing.
void EnsureIndexes(Database& db);
