/*
 * Holds a set of row numbers in memory and answers from SQL whether a row belongs to it.
 * RegisterIdSets has to run on a connection before a statement using InIdSet is prepared there;
 * BindIdSet then passes the set as a typed pointer, which the SQL function unwraps when called.
 */
#include "data/id_set.h"

#include <sqlite3.h>

#include <algorithm>

namespace {
// A bit per identity up to here (8 MB); catalogues with larger identities use the sorted list.
constexpr qint64 kLargestBitmapId = qint64(1) << 26;
// Binding and reading must name the same type, or SQLite returns null instead of the pointer.
constexpr const char* kPointerType = "discarium.IdSet";

void InIdSetFunction(sqlite3_context* context, int, sqlite3_value** args) {
    const auto* set = static_cast<const IdSetRef*>(sqlite3_value_pointer(args[0], kPointerType));
    if (!set) {
        sqlite3_result_error(context, "InIdSet needs a bound set", -1);
        return;
    }
    sqlite3_result_int(context, (*set)->Contains(sqlite3_value_int64(args[1])) ? 1 : 0);
}
}  // namespace

IdSet::IdSet(std::vector<qint64> ids) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    FSize = static_cast<qint64>(ids.size());
    if (ids.empty() || (ids.front() >= 0 && ids.back() < kLargestBitmapId)) {
        // The ids are sorted, so the last sets the length: 130 needs 130 / 64 + 1 = 3 words and
        // becomes bit 2 of word 2.
        FBits.assign(ids.empty() ? 0 : static_cast<size_t>(ids.back() / 64 + 1), 0);
        for (const qint64 id : ids) FBits[static_cast<size_t>(id / 64)] |= quint64(1) << (id % 64);
    } else {
        FSorted = std::move(ids);
    }
}

bool IdSet::Contains(qint64 id) const {
    if (!FSorted.empty()) return std::binary_search(FSorted.begin(), FSorted.end(), id);
    const qint64 word = id / 64;
    // Testing the sign first keeps a negative id from reaching the index and the shift.
    return id >= 0 && word < static_cast<qint64>(FBits.size()) &&
           (FBits[static_cast<size_t>(word)] >> (id % 64) & 1) != 0;
}

bool RegisterIdSets(sqlite3* db) {
    return sqlite3_create_function(db, "InIdSet", 2, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr, InIdSetFunction,
                                   nullptr, nullptr) == SQLITE_OK;
}

int BindIdSet(sqlite3_stmt* statement, int index, const IdSetRef& set) {
    // SQLite calls the deleter even when binding fails, so the copy is freed either way.
    return sqlite3_bind_pointer(statement, index, new IdSetRef(set), kPointerType,
                                [](void* bound) { delete static_cast<IdSetRef*>(bound); });
}
