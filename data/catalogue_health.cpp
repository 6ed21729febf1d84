#include "data/catalogue_health.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFileInfo>

#include "data/engine_errors.h"
#include "data/jet.h"

namespace {
// A failure that says nothing about the file itself (for instance a lock) is no damage.
QString DamageOf(sqlite3* db, int rc) {
    if (EngineError(rc, QString()).Why() != AppError::Cause::Damaged) return QString();
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// The first answer of a one-column query; rc tells how it went.
QString FirstText(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    QString text;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            text = QString::fromUtf8(bytes, sqlite3_column_bytes(statement, 0));
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return text;
}

QString FindDamage(sqlite3* db, const QString& path) {
    int rc = SQLITE_OK;
    const QString verdict = FirstText(db, "PRAGMA quick_check(1)", rc);
    if (rc != SQLITE_OK) return DamageOf(db, rc);
    if (verdict != QStringLiteral("ok")) {
        // The engine heads its findings with "*** in database main ***"; the finding follows.
        for (const QString& line : verdict.split(u'\n', Qt::SkipEmptyParts))
            if (!line.startsWith(QStringLiteral("***"))) return line.trimmed();
        return QCoreApplication::translate("CatalogueHealth", "pagine illeggibili");
    }
    // A file cut short inside its last page reads that page's end as zeros, which the check
    // above may take for empty space.
    const qint64 pageSize = FirstText(db, "PRAGMA page_size", rc).toLongLong();
    if (rc != SQLITE_OK) return DamageOf(db, rc);
    if (pageSize > 0 && QFileInfo(path).size() % pageSize != 0)
        return QCoreApplication::translate("CatalogueHealth", "file troncato");
    // An identity counter at its end makes every new row fail, and the check above ignores it.
    const QString spent = FirstText(
        db, "SELECT name FROM sqlite_sequence WHERE CAST(seq AS INTEGER) >= 9223372036854775807", rc);
    if (rc != SQLITE_OK) return DamageOf(db, rc);
    if (!spent.isNull())
        return QCoreApplication::translate("CatalogueHealth", "identità esaurite nella tabella %1")
            .arg(spent);
    return QString();
}
}  // namespace

CatalogueHealth::CatalogueHealth(const QString& path, QObject* parent) : QObject(parent), FPath(path) {}

void CatalogueHealth::Start() {
    if (!FThread.joinable()) FThread = std::thread([this] { Run(FPath); });
}

CatalogueHealth::~CatalogueHealth() {
    {
        const std::lock_guard lock(FMutex);
        FStopping = true;
        if (FChecking) sqlite3_interrupt(FChecking);
    }
    if (FThread.joinable()) FThread.join();
}

void CatalogueHealth::Run(const QString& path) {
    sqlite3* db = nullptr;
    const QByteArray name = path.toUtf8();
    QString damage;
    // Indexes sorted by the catalogue's collation can only be checked with it registered.
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) ==
            SQLITE_OK &&
        jet::Register(db)) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_extended_result_codes(db, 1);
        bool stopping = false;
        {
            const std::lock_guard lock(FMutex);
            FChecking = db;
            stopping = FStopping;
        }
        if (!stopping) damage = FindDamage(db, path);
        const std::lock_guard lock(FMutex);
        FChecking = nullptr;
        if (FStopping) damage.clear();  // an interrupted check found nothing
    }
    sqlite3_close(db);
    {
        const std::lock_guard lock(FMutex);
        FDamage = damage;
        FFinished = true;
    }
    FFinishedChanged.notify_all();
    if (!damage.isEmpty()) Q_EMIT Damaged(damage);
}

void CatalogueHealth::RequireSound() {
    std::unique_lock lock(FMutex);
    FFinishedChanged.wait(lock, [this] { return FFinished; });
    if (!FDamage.isEmpty())
        throw AppError(CauseText(AppError::Cause::Damaged) + QStringLiteral(" (") + FDamage + u')',
                       AppError::Cause::Damaged);
}

bool CatalogueHealth::Finished() const {
    const std::lock_guard lock(FMutex);
    return FFinished;
}

QString CatalogueHealth::Damage() const {
    const std::lock_guard lock(FMutex);
    return FDamage;
}
