#include "data/raw_handle.h"

#include <sqlite3.h>

#include "common/app_error.h"

RawHandle OpenRawHandle(const QString& path, int flags) {
    sqlite3* db = nullptr;
    const QByteArray name = path.toUtf8();
    const int rc = sqlite3_open_v2(name.constData(), &db, flags, nullptr);
    RawHandle handle(db, sqlite3_close);
    // The engine's own words: a file that cannot be opened is not yet a refusal of a write.
    if (rc != SQLITE_OK)
        throw AppError(db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory"));
    return handle;
}
