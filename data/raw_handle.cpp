#include "data/raw_handle.h"

#include <sqlite3.h>

#include "common/app_error.h"
#include "data/engine_errors.h"

RawHandle OpenRawHandle(const QString& path, int flags) {
    sqlite3* db = nullptr;
    const QByteArray name = path.toUtf8();
    const int rc = sqlite3_open_v2(name.constData(), &db, flags, nullptr);
    RawHandle handle(db, sqlite3_close);
    if (rc != SQLITE_OK) throw db ? EngineError(db) : AppError(QStringLiteral("out of memory"));
    return handle;
}
