/*
 * Moves an entry to the desktop trash and answers yes only after checking on disk where it ended
 * up.
 */
#include "data/trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "data/covers.h"

bool MovedToTrash(const QString& path) {
    // Without the trash folder Qt falls back to "files" in the working folder and still says yes.
    const QString trash =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
    QDir().mkpath(trash + QStringLiteral("/files"));
    QDir().mkpath(trash + QStringLiteral("/info"));
    QString inTrash;
    const bool moved = QFile::moveToTrash(path, &inTrash);
    const QString bin = QFileInfo(QFileInfo(inTrash).absolutePath()).absolutePath();
    const QString binName = QFileInfo(bin).fileName();
    // Accepts Trash/files/a.jpg, .Trash-1000/files/a.jpg and .Trash/1000/files/a.jpg; in the last
    // the bin is called 1000, so its parent's name decides. A plain files folder elsewhere is
    // refused, even though the move itself succeeded.
    const bool inABin = QFileInfo(inTrash).absolutePath().endsWith(QStringLiteral("/files")) &&
                        (binName == u"Trash" || binName.startsWith(QStringLiteral(".Trash")) ||
                         QFileInfo(QFileInfo(bin).absolutePath()).fileName() == u".Trash");
    return moved && inABin && !EntryExists(path) && EntryExists(inTrash);
}
