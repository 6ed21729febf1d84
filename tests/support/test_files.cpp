/*
 * Helpers that put files on disk and read back bytes, permissions or catalogue titles.
 */
#include "tests/support/test_files.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include "data/database.h"

void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // QVERIFY leaves only this function on failure; the calling test is not stopped by that
    // return.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

unsigned Mode(const QString& path) {
    struct stat st {};
    // The mask drops the file type: 0100644 gives 0644. A symbolic link is followed, so the bits
    // are its target's.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Titles(Database& db) {
    QStringList titles;
    Query q = db.Prepare(u"SELECT Titolo FROM Materiali ORDER BY IDMateriale"_qs);
    while (q.Next()) titles.append(q.TextAt(0));
    return titles;
}

QStringList FileTitles(const QString& path) {
    auto db = Database::Open(path);
    return Titles(*db);
}
