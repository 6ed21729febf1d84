#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "data/deleted_flag.h"

class Database;

// The types as the types manager keeps them: found by IDTipo, never by their name.
struct TypeEntry {
    qint64 id = 0;
    QString descrizione;
    qint64 ordine = 0;
    DeletedFlag eliminato = DeletedFlag::No;
};

QString TypeExistsText();

// The present or the deleted types in ascending Ordine; equal Ordine in the order of entry.
std::vector<TypeEntry> TypesInView(Database& db, DeletedFlag deleted);
// The first type, deleted or not, named so without regard to letter case.
std::optional<TypeEntry> FindTypeByName(Database& db, const QString& descrizione);
// A new type after every other: its Ordine is one more than the number of types (deleted ones
// included) and than any Ordine in use. Returns its IDTipo.
qint64 AppendType(Database& db, const QString& descrizione);
void SetTypeDeleted(Database& db, qint64 id, DeletedFlag deleted);
// The present titles of a type.
qint64 PresentTitlesOfType(Database& db, qint64 id);
// Throws AppError(TypeExistsText()) when another type bears the name in any letter case.
void RenameType(Database& db, qint64 id, const QString& descrizione);
// Exchanges the places of two neighbours of a view (positions in the order shown). Equal Ordine
// values of the view are first made distinct in the order shown, so that the move always moves.
void SwapTypeOrder(Database& db, const std::vector<TypeEntry>& view, size_t first, size_t second);
