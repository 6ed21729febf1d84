/*
 * Reads and edits the rows of Tipi that the types manager shows. Reads turn rows into entries
 * through one helper, which relies on the column order shared by both SELECTs. Writes go by
 * IDTipo, so an entry read earlier still reaches its row after a rename. Deleting only changes a
 * flag, and deleted types still count when names are looked up or a new place is chosen.
 */
#include "data/type_list.h"

#include <QCoreApplication>
#include <algorithm>

#include "common/app_error.h"
#include "data/database.h"

QString TypeExistsText() {
    return QCoreApplication::translate("TypeList", "Tipo già presente nel database.");
}

namespace {
TypeEntry EntryFrom(const Query& q) {
    return {q.IntAt(0), q.TextAt(1), q.IntAt(2), FlagFromStored(q.TextAt(3).trimmed())};
}

void SetOrder(Database& db, qint64 id, qint64 ordine) {
    db.Update(QStringLiteral("Tipi"), QStringLiteral("IDTipo"), id, {{QStringLiteral("Ordine"), ordine}});
}
}  // namespace

std::vector<TypeEntry> TypesInView(Database& db, DeletedFlag deleted) {
    Query q =
        db.Prepare(QStringLiteral("SELECT IDTipo, Descrizione, Ordine, Eliminato FROM Tipi WHERE Eliminato=? "
                                  "ORDER BY Ordine ASC, IDTipo ASC"));
    q.Bind(1, deleted);
    std::vector<TypeEntry> entries;
    while (q.Next()) entries.push_back(EntryFrom(q));
    return entries;
}

std::optional<TypeEntry> FindTypeByName(Database& db, const QString& descrizione) {
    Query q = db.Prepare(QStringLiteral(
        "SELECT IDTipo, Descrizione, Ordine, Eliminato FROM Tipi WHERE Descrizione=? COLLATE JET "
        "ORDER BY IDTipo LIMIT 1"));
    q.Bind(1, descrizione);
    if (!q.Next()) return std::nullopt;
    return EntryFrom(q);
}

qint64 AppendType(Database& db, const QString& descrizione) {
    Query q = db.Prepare(QStringLiteral("SELECT COUNT(*), COALESCE(MAX(Ordine), 0) FROM Tipi"));
    q.Next();
    // With 3 types and a highest Ordine of 7 the new one gets 8; with 3 types all at 0 it gets 4.
    // In an empty table COALESCE gives 0, so the first type gets 1.
    const qint64 last = std::max(q.IntAt(0), q.IntAt(1));
    return db.Append(QStringLiteral("Tipi"), {{QStringLiteral("Descrizione"), descrizione},
                                              {QStringLiteral("Ordine"), last + 1},
                                              {QStringLiteral("Eliminato"), StoredFlag(DeletedFlag::No)}});
}

void SetTypeDeleted(Database& db, qint64 id, DeletedFlag deleted) {
    db.Update(QStringLiteral("Tipi"), QStringLiteral("IDTipo"), id,
              {{QStringLiteral("Eliminato"), StoredFlag(deleted)}});
}

qint64 PresentTitlesOfType(Database& db, qint64 id) {
    Query q = db.Prepare(QStringLiteral("SELECT COUNT(*) FROM Materiali WHERE Tipo=? AND Eliminato='N'"));
    q.Bind(1, id);
    return q.Next() ? q.IntAt(0) : 0;
}

void RenameType(Database& db, qint64 id, const QString& descrizione) {
    // The row itself is left out of the search, so a type can change just the letter case of its
    // own name.
    Query other = db.Prepare(
        QStringLiteral("SELECT IDTipo FROM Tipi WHERE Descrizione=? COLLATE JET AND IDTipo<>? LIMIT 1"));
    other.Bind(1, descrizione).Bind(2, id);
    if (other.Next()) throw AppError(TypeExistsText());
    db.Update(QStringLiteral("Tipi"), QStringLiteral("IDTipo"), id,
              {{QStringLiteral("Descrizione"), descrizione}});
}

void SwapTypeOrder(Database& db, const std::vector<TypeEntry>& view, size_t first, size_t second) {
    if (first >= view.size() || second >= view.size() || first == second) return;
    // The renumbering and the exchange are several updates; the transaction keeps them together,
    // so a failure between them does not leave two types on one place.
    Transaction transaction(db);
    std::vector<qint64> order;
    for (const TypeEntry& entry : view) order.push_back(entry.ordine);
    // Raises just the values that do not exceed the one before: 3, 3, 4 becomes 3, 4, 5 with two
    // rows written, while 1, 5, 9 stays as it is.
    for (size_t i = 1; i < order.size(); ++i) {
        if (order[i] > order[i - 1]) continue;
        order[i] = order[i - 1] + 1;
        SetOrder(db, view[i].id, order[i]);
    }
    // Takes the values from order, not from the view, whose ordine may be out of date after the
    // loop above.
    SetOrder(db, view[first].id, order[second]);
    SetOrder(db, view[second].id, order[first]);
    transaction.Commit();
}
