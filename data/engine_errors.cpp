/*
 * Turns SQLite result codes into AppError objects with a cause the program can branch on and a
 * text for the user. CauseOf reduces a code to a cause, CauseText words it, and EngineError joins
 * that wording with the engine's message. The errors are returned, not thrown, so a caller may
 * also just ask for the cause.
 */
#include "data/engine_errors.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <cerrno>

namespace {
AppError::Cause CauseOf(int resultCode, int systemError) {
    // The low byte is the primary code, so extended variants share a case: 517,
    // SQLITE_BUSY_SNAPSHOT, gives 5, SQLITE_BUSY.
    switch (resultCode & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return AppError::Cause::InUse;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        // A write in a folder the user may not write to: the journal beside the file cannot be made.
        case SQLITE_CANTOPEN:
            return AppError::Cause::ReadOnly;
        case SQLITE_FULL:
            return AppError::Cause::DiskFull;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return AppError::Cause::Damaged;
        case SQLITE_IOERR:
            // A full disk may surface as a failed write rather than as SQLITE_FULL.
            if (systemError == ENOSPC || systemError == EDQUOT) return AppError::Cause::DiskFull;
            return AppError::Cause::Other;
        default:
            // Constraint violations and SQL mistakes, among others, end here and keep the engine's
            // own message.
            return AppError::Cause::Other;
    }
}
}  // namespace

QString CauseText(AppError::Cause cause) {
    switch (cause) {
        case AppError::Cause::InUse:
            return QCoreApplication::translate(
                "EngineError",
                "Il database è in uso da un altro programma: chiudi l'altro programma e riprova");
        case AppError::Cause::ReadOnly:
            return QCoreApplication::translate(
                "EngineError",
                "Il database è di sola lettura: controlla i permessi del file e della sua cartella");
        case AppError::Cause::DiskFull:
            return QCoreApplication::translate("EngineError",
                                               "Il disco è pieno: libera dello spazio e riprova");
        case AppError::Cause::Damaged:
            return QCoreApplication::translate(
                "EngineError",
                "Il database è danneggiato: ripristina una copia di sicurezza da \"Avanzate ...\"");
        case AppError::Cause::Other:
            break;
    }
    // Other has no plain words and gives an empty string; EngineError returns before asking for
    // them.
    return QString();
}

// Without a systemError the default 0 matches no disk-full value, so a failed write is then
// reported as Other.
AppError EngineError(int resultCode, const QString& engineMessage, int systemError) {
    const AppError::Cause cause = CauseOf(resultCode, systemError);
    if (cause == AppError::Cause::Other) return AppError(engineMessage);
    return AppError(CauseText(cause) + QStringLiteral(" (") + engineMessage + u')', cause);
}

// Must run before another call on the connection replaces its last error. The message is copied,
// as the engine owns that text and may overwrite it.
AppError EngineError(sqlite3* db) {
    return EngineError(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)),
                       sqlite3_system_errno(db));
}
