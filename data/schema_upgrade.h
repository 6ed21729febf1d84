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
// Quantita 1. Throws AppError on failure; what ran before stays.
void UpgradeSchema(Database& db, const SchemaFields& fields);

// Creates the indexes the catalogue needs, when they are missing, calling progress before each.
void EnsureIndexes(Database& db, const std::function<void(int done, int total)>& progress = {});
// The statements that create them, each skipped when its index is present.
QString IndexScript();

// Gives every text column of the four tables declared MEMO the type LONGTEXT, and turns the
// numbers stored in it back to text. Returns the number of values turned. Throws AppError.
int KeepTextAsTyped(Database& db);
