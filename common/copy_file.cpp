/*
 * Copies a file in blocks of 64 KiB through a QSaveFile, and derives the permission bits of new
 * files from the process's mask.
 */
#include "common/copy_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

bool CopyFileShell(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    // The source is opened first, so a missing source leaves no new folders behind.
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) return false;
    char buffer[1 << 16];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) {
            out.cancelWriting();
            return false;
        }
        if (n == 0) break;
        // A short write counts as a failure, and cancelling leaves an existing target as it was.
        if (out.write(buffer, n) != n) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

unsigned NewFileMode() {
    // Linux tells the mask in the process's status; the usual mask where it does not.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const unsigned mask = line.mid(6).trimmed().toUInt(&ok, 8);
                // The mask is octal text: "0022" gives 0666 & ~0022 = 0644.
                if (ok) return 0666 & ~mask;
            }
    return 0644;
}
