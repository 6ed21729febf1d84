#include "common/app_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& Override() {
    static QString folder;
    return folder;
}

QString WithDelimiter(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}
}  // namespace

QString AppFolder() {
    if (!Override().isEmpty()) return Override();
    return WithDelimiter(QDir::cleanPath(QCoreApplication::applicationDirPath()));
}

void SetAppFolderForTests(const QString& folder) {
    Override() = folder.isEmpty() ? QString() : WithDelimiter(QDir::cleanPath(folder));
}
