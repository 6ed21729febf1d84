/*
 * Builds the paths of cover files and reads, replaces and removes them, looking at the directory
 * entry itself except where links are asked for. A replacement goes in stages: the constructor
 * writes a temporary file beside the target, Commit() moves the old entry aside and the new file
 * in, and the caller then ends with Finish() or Undo().
 */
#include "data/covers.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "common/app_error.h"
#include "common/formats.h"
#include "data/file_errors.h"

namespace fs = std::filesystem;

namespace {
// A name in the same folder that no file has: renames within one folder are atomic.
QString FreeName(const QString& target, const char* kind) {
    for (;;) {
        // The number is 32 random bits as eight hexadecimal digits: 42 turns "12.jpg" into
        // "12.jpg.nuovo-0000002a".
        const QString name = target + QStringLiteral(".%1-%2")
                                          .arg(QLatin1StringView(kind))
                                          .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
        if (!EntryExists(name)) return name;
    }
}

void Rename(const QString& from, const QString& to) {
    std::error_code error;
    fs::rename(PathOf(from), PathOf(to), error);
    if (error)
        throw AppError(QCoreApplication::translate("Covers", "Impossibile rinominare \"%1\" in \"%2\": %3")
                           .arg(from, to, FileCauseText(error)));
}
}  // namespace

QString FileExtension(const QString& path) {
    // Only the file name is searched, so a dot in a folder's name does not count: "a.b/foto" gives
    // an empty string and "foto.old.JPG" gives ".JPG".
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

QString CoverFolder(const QString& dataFolder) {
    // The folder must come with its trailing delimiter, as nothing is put between: "/dati/" gives
    // "/dati/cover/".
    return dataFolder + kCoverFolderName + u'/';
}

QString CoverFilePath(const QString& dataFolder, qint64 id, const QString& copertina) {
    return CoverFolder(dataFolder) + QString::number(id) + WithoutTrailingBlanks(copertina);
}

fs::path PathOf(const QString& path) {
    return fs::path(QFile::encodeName(path).toStdString());
}

bool IsPlainFile(const QString& path) {
    std::error_code error;
    return fs::symlink_status(PathOf(path), error).type() == fs::file_type::regular;
}

bool EntryExists(const QString& path) {
    std::error_code error;
    const fs::file_type type = fs::symlink_status(PathOf(path), error).type();
    // A status that cannot be read has the type none and counts as nothing there.
    return type != fs::file_type::not_found && type != fs::file_type::none;
}

QByteArray ReadPictureFile(const QString& path, bool followLinks) {
    std::error_code error;
    const fs::file_status status =
        followLinks ? fs::status(PathOf(path), error) : fs::symlink_status(PathOf(path), error);
    // Tested before opening, since opening a pipe could wait for a writer without end.
    if (status.type() != fs::file_type::regular)
        throw AppError(QCoreApplication::translate("Covers", "\"%1\" non è un file di immagine").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Saved at once: the calls that build the message may change errno.
        const int why = errno;
        throw AppError(QCoreApplication::translate("Covers", "Impossibile aprire \"%1\": %2")
                           .arg(path, FileCauseText(file, why)));
    }
    QByteArray bytes = file.readAll();
    // On a failure readAll returns just the bytes it got, so the error has to be asked for
    // separately.
    if (file.error() != QFile::NoError) {
        const int why = errno;
        throw AppError(QCoreApplication::translate("Covers", "Impossibile leggere \"%1\": %2")
                           .arg(path, FileCauseText(file, why)));
    }
    return bytes;
}

CoverReplacement::CoverReplacement(const QString& target, const QByteArray& bytes) : FTarget(target) {
    const QString folder = QFileInfo(target).absolutePath();
    std::error_code error;
    fs::create_directory(PathOf(folder), error);
    // The result of create_directory is not looked at: this test accepts a folder that was already
    // there and refuses a link or a file in its place.
    if (fs::symlink_status(PathOf(folder), error).type() != fs::file_type::directory)
        throw AppError(QCoreApplication::translate("Covers", "Impossibile creare la cartella ") + folder);
    FTemporary = FreeName(target, "nuovo");
    QFile file(FTemporary);
    // NewOnly: the name is ours alone, so nothing can be written through a link placed there.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const int why = errno;
        throw AppError(QCoreApplication::translate("Covers", "Impossibile scrivere \"%1\": %2")
                           .arg(target, FileCauseText(file, why)));
    }
    // The flush makes a full disk show here, while the error can still be reported, rather than at
    // the close.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    const QString message = FileCauseText(file, written ? 0 : errno);
    file.close();
    if (!written) {
        QFile::remove(FTemporary);
        throw AppError(
            QCoreApplication::translate("Covers", "Impossibile scrivere \"%1\": %2").arg(target, message));
    }
}

CoverReplacement::~CoverReplacement() {
    // After Commit() nothing is removed here: an entry put aside waits for Finish() or Undo().
    if (!FCommitted && !FTemporary.isEmpty()) QFile::remove(FTemporary);
}

void CoverReplacement::Commit() {
    if (EntryExists(FTarget)) {
        std::error_code error;
        if (fs::symlink_status(PathOf(FTarget), error).type() == fs::file_type::directory)
            throw AppError(
                QCoreApplication::translate("Covers", "Impossibile scrivere \"%1\": è una cartella")
                    .arg(FTarget));
        FAside = FreeName(FTarget, "vecchio");
        Rename(FTarget, FAside);
    }
    try {
        Rename(FTemporary, FTarget);
    } catch (const AppError&) {
        // The new file could not take the name, so the old entry gets it back. FCommitted is still
        // false, and the destructor removes the temporary file.
        if (!FAside.isEmpty()) Rename(FAside, FTarget);
        FAside.clear();
        throw;
    }
    FCommitted = true;
}

void CoverReplacement::Undo() {
    if (!FCommitted) {
        QFile::remove(FTemporary);
        FTemporary.clear();
        return;
    }
    std::error_code error;
    if (FAside.isEmpty()) {
        // Nothing stood at the target before, so going back means removing the new file; otherwise
        // the rename below puts the old entry over it in one step.
        fs::remove(PathOf(FTarget), error);
    } else {
        fs::rename(PathOf(FAside), PathOf(FTarget), error);
    }
    FAside.clear();
    FCommitted = false;
    FTemporary.clear();
}

void CoverReplacement::Finish() {
    if (!FAside.isEmpty()) {
        std::error_code error;
        fs::remove(PathOf(FAside), error);
        FAside.clear();
    }
}

bool RemoveCoverEntry(const QString& path) {
    std::error_code error;
    const fs::file_type type = fs::symlink_status(PathOf(path), error).type();
    if (type == fs::file_type::not_found) return true;
    // fs::remove would delete an empty folder, so folders are turned away before it.
    if (type == fs::file_type::directory) return false;
    return fs::remove(PathOf(path), error) && !error;
}
