#include "common/app_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "common/copy_file.h"

namespace {
QString& Override() {
    static QString folder;
    return folder;
}

// Shipped beside the program, copied to the user's folder under the same relative name.
const QString kTemplates[] = {QStringLiteral("data/Discarium.mdb"), QStringLiteral("style.css")};
}  // namespace

QString AppFolder() {
    if (!Override().isEmpty()) return Override();
    return WithDelimiter(QDir::cleanPath(QCoreApplication::applicationDirPath()));
}

bool RunsInstalled() {
    return QFileInfo::exists(AppFolder() + kInstalledMarker);
}

QString UserDataFolder() {
    if (!RunsInstalled()) return AppFolder();
    // XDG_DATA_HOME, or ~/.local/share when it is not set.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return WithDelimiter(QDir::cleanPath(base + QStringLiteral("/Velmora/Discarium")));
}

bool PrepareUserDataFolder() {
    if (!RunsInstalled()) return true;
    bool allCopied = true;
    for (const QString& name : kTemplates) {
        const QString target = UserDataFolder() + name;
        if (QFileInfo::exists(target)) continue;
        const QString source = AppFolder() + name;
        if (!QFileInfo(source).isFile() || !CopyFileShell(source, target)) {
            allCopied = false;
            continue;
        }
        // The installed template is read-only for the user; the copy is the user's to change.
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    return allCopied;
}

void SetAppFolderForTests(const QString& folder) {
    Override() = folder.isEmpty() ? QString() : WithDelimiter(QDir::cleanPath(folder));
}

QString WithDelimiter(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString WithoutDelimiter(QString folder) {
    while (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
    return folder;
}

QString FolderOf(const QString& file) {
    return WithDelimiter(QFileInfo(file).absolutePath());
}
