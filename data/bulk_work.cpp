#include "data/bulk_work.h"

#include <sys/vfs.h>

#include <QFile>
#include <QRegularExpression>

#include "common/app_error.h"
#include "data/database.h"
#include "data/schema_upgrade.h"

LargePageCache::LargePageCache(Database& db, int megabytes) : FDb(db) {
    Query q = db.Prepare(QStringLiteral("PRAGMA cache_size"));
    FBefore = q.Next() ? q.IntAt(0) : -2000;
    db.Exec(QStringLiteral("PRAGMA cache_size=-%1").arg(qint64(megabytes) * 1024));
}

LargePageCache::~LargePageCache() {
    try {
        FDb.Exec(QStringLiteral("PRAGMA cache_size=%1").arg(FBefore));
    } catch (const AppError&) {
        // Only the memory of the connection is concerned.
    }
}

namespace {
// A read through a mapping that fails (a drive pulled out, a network gone) ends the program
// instead of returning an error: only the file systems of a fixed local disk are mapped.
bool OnLocalDisk(const QString& path) {
    struct statfs about {};
    if (::statfs(QFile::encodeName(path).constData(), &about) != 0) return false;
    switch (static_cast<unsigned long>(about.f_type)) {
        case 0xEF53:      // ext2, ext3, ext4
        case 0x58465342:  // xfs
        case 0x9123683E:  // btrfs
        case 0xF2F52010:  // f2fs
        case 0x01021994:  // tmpfs
            return true;
        default:
            return false;
    }
}
}  // namespace

MappedReads::MappedReads(Database& db) : FDb(db) {
    if (!OnLocalDisk(db.Path())) return;
    Query q = db.Prepare(QStringLiteral("PRAGMA mmap_size"));
    FBefore = q.Next() ? q.IntAt(0) : 0;
    // The engine caps it at what it was built to allow.
    db.Exec(QStringLiteral("PRAGMA mmap_size=%1").arg(qint64(1) << 40));
}

MappedReads::~MappedReads() {
    if (FBefore < 0) return;
    try {
        FDb.Exec(QStringLiteral("PRAGMA mmap_size=%1").arg(FBefore));
    } catch (const AppError&) {
        // Only how the connection reads is concerned.
    }
}

void DropTitleIndexes(Database& db, bool keepNameIndex) {
    static const QRegularExpression created(
        QStringLiteral("CREATE INDEX IF NOT EXISTS (\\w+) ON Materiali\\b"));
    for (auto it = created.globalMatch(IndexScript()); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (keepNameIndex && name == QStringLiteral("MaterialiNome")) continue;
        db.Exec(QStringLiteral("DROP INDEX IF EXISTS ") + name);
    }
}
