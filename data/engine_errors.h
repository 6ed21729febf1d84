#pragma once

#include <QString>

#include "common/app_error.h"

struct sqlite3;

// The one place where a refusal of the database engine becomes the text the user reads: the
// common causes in plain words, the engine's own words kept in brackets; any other failure
// keeps the engine's words alone.
AppError EngineError(int resultCode, const QString& engineMessage, int systemError = 0);
// The last failure of a connection.
AppError EngineError(sqlite3* db);
// The plain words for a cause, without the engine's.
QString CauseText(AppError::Cause cause);
