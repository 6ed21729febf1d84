#pragma once

#include <QString>
#include <memory>

struct sqlite3;

// A connection without the program's statement cache, closed when it goes; for copies and checks.
// A file that cannot be opened is refused with the engine's words: AppError.
using RawHandle = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
RawHandle OpenRawHandle(const QString& path, int flags);
