#pragma once

#include <QMetaType>
#include <QtGlobal>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A set of row identities that a statement tests rows against with InIdSet(?, IDMateriale): the
// rows found by one statement filter another's walk without being copied into a table.
class IdSet {
  public:
    explicit IdSet(std::vector<qint64> ids);
    bool Contains(qint64 id) const;
    qint64 Size() const { return FSize; }

  private:
    std::vector<quint64> FBits;   // one bit per identity, when they are small enough for it
    std::vector<qint64> FSorted;  // otherwise
    qint64 FSize = 0;
};
using IdSetRef = std::shared_ptr<const IdSet>;
Q_DECLARE_METATYPE(IdSetRef)

// Registers InIdSet(set, id) on a connection; false when SQLite refused it.
[[nodiscard]] bool RegisterIdSets(sqlite3* db);
// Binds a set as the first argument of InIdSet; the statement keeps it alive while bound.
int BindIdSet(sqlite3_stmt* statement, int index, const IdSetRef& set);
