// Creates the empty catalogue supplied beside the program from its schema and indexes.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "common/app_error.h"
#include "data/database.h"
#include "data/search_index.h"
#include "data/title_totals.h"

namespace {
QString ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw AppError(path + QStringLiteral(": ") + file.errorString());
    return QString::fromUtf8(file.readAll());
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The program's own name counts, so three arguments make 4. Wrong usage exits with 2, a failed
    // build with 1.
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_catalogue schema.sql indexes.sql Discarium.mdb\n");
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[3]);
    // The catalogue is built under a second name, so a failure while building it leaves an
    // existing target untouched.
    const QString partial = target + QStringLiteral(".partial");
    try {
        QFile::remove(partial);
        {
            // The inner block releases db before the file is renamed. The schema runs first
            // because the indexes need its tables.
            auto db = Database::Create(partial);
            db->Exec(ReadAll(QString::fromLocal8Bit(argv[1])));
            db->Exec(ReadAll(QString::fromLocal8Bit(argv[2])));
            EnsureSearchIndex(*db, {});
            EnsureTitleTotals(*db);
        }
        // QFile::rename refuses to overwrite, so the old target has to go first.
        QFile::remove(target);
        if (!QFile::rename(partial, target)) throw AppError(QStringLiteral("cannot rename ") + partial);
    } catch (const AppError& error) {
        QFile::remove(partial);
        std::fprintf(stderr, "make_catalogue: %s\n", qPrintable(error.Message()));
        return 1;
    }
    return 0;
}
