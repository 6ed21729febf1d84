/*
 * Compares the covers recorded in Materiali with the files in the cover folder, in both
 * directions. Both searches turn a record into a file name through CoverFilePath and cut the
 * folder off, so that it can be looked up among the names of a listing; letter case counts.
 */
#include "data/cover_check.h"

#include <QDir>
#include <QSet>

#include "data/covers.h"
#include "data/database.h"

bool AnyRecordedCover(Database& db) {
    Query q = db.Prepare(
        QStringLiteral("SELECT 1 FROM Materiali WHERE Eliminato='N' AND instr(Copertina, '.') > 0 LIMIT 1"));
    return q.Next();
}

std::vector<MissingCover> MissingCovers(Database& db, const QString& dataFolder) {
    // One listing of the folder instead of one look-up per title.
    QSet<QString> present;
    const QString folder = CoverFolder(dataFolder);
    // Without Hidden and System the listing would leave out some entries; IsPlainFile then drops
    // links and special files.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        if (IsPlainFile(folder + name)) present.insert(name);
    std::vector<MissingCover> missing;
    Query q =
        db.Prepare(QStringLiteral("SELECT IDMateriale, Copertina FROM Materiali "
                                  "WHERE Eliminato='N' AND instr(Copertina, '.') > 0 ORDER BY IDMateriale"));
    while (q.Next()) {
        const QString path = CoverFilePath(dataFolder, q.IntAt(0), q.TextAt(1));
        // For id 12 and Copertina ".jpg" the path ends in "cover/12.jpg", and cutting the folder
        // leaves "12.jpg", the form the listing uses.
        if (!present.contains(path.mid(folder.size()))) missing.push_back({q.IntAt(0), path});
    }
    return missing;
}

QStringList OrphanCovers(Database& db, const QString& dataFolder) {
    const QString folder = CoverFolder(dataFolder);
    QSet<QString> named;
    Query q = db.Prepare(
        QStringLiteral("SELECT IDMateriale, Copertina FROM Materiali WHERE instr(Copertina, '.') > 0"));
    while (q.Next()) named.insert(CoverFilePath(dataFolder, q.IntAt(0), q.TextAt(1)).mid(folder.size()));
    QStringList orphans;
    // Unsorted, as the result is sorted below; the name is tested first to spare a file system
    // call for covers in use.
    for (const QString& name :
         QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort))
        if (!named.contains(name) && IsPlainFile(folder + name)) orphans.append(name);
    orphans.sort();
    return orphans;
}

bool SetTitleCover(Database& db, qint64 id, const QString& copertina) {
    return db.Update(QStringLiteral("Materiali"), QStringLiteral("IDMateriale"), id,
                     {{QStringLiteral("Copertina"), copertina}}) > 0;
}
