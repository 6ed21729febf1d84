/*
 * Loads a cover from disk, checks that it decodes and writes it out again. The picture keeps the
 * file's bytes beside the decoded image, and writing uses those bytes, so a copy is identical to
 * its source and loses nothing to recompression.
 */
#include "entry/cover_picture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

#include "common/app_error.h"
#include "common/formats.h"

namespace {
// Expects the extension with its dot, in any letter case; an empty result means the kind is not
// accepted.
QByteArray FormatFor(const QString& extension) {
    const QString e = extension.toLower();
    if (e == QStringLiteral(".jpg") || e == QStringLiteral(".jpeg")) return "jpeg";
    if (e == QStringLiteral(".bmp")) return "bmp";
    if (e == QStringLiteral(".ico")) return "ico";
    return {};
}
}  // namespace

QString FileExtension(const QString& path) {
    // The folders are cut off first, so a dot in a folder's name does not count: my.dir/photo
    // gives an empty extension, a.b.JPG gives .JPG.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

QString CoverFilePath(const QString& dataFolder, qint64 id, const QString& copertina) {
    // The folder must end with a slash: data/, 12 and ".jpg  " give data/cover/12.jpg.
    return dataFolder + QStringLiteral("cover/") + QString::number(id) + WithoutTrailingBlanks(copertina);
}

CoverPicture LoadCoverPicture(const QString& path) {
    const QByteArray format = FormatFor(FileExtension(path));
    if (format.isEmpty())
        throw AppError(QStringLiteral("Estensione di immagine non riconosciuta: ") + FileExtension(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Impossibile aprire \"%1\": %2").arg(path, file.errorString()));
    CoverPicture picture;
    picture.bytes = file.readAll();
    QBuffer buffer(&picture.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    picture.image = reader.read();
    if (picture.image.isNull())
        throw AppError(QStringLiteral("Immagine non valida \"%1\": %2").arg(path, reader.errorString()));
    return picture;
}

void WriteCoverPicture(const CoverPicture& picture, const QString& path) {
    // The data goes to a temporary file that replaces the target on commit, so a failed write
    // leaves an existing cover as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(picture.bytes) != picture.bytes.size() ||
        !file.commit())
        throw AppError(QStringLiteral("Impossibile scrivere \"%1\": %2").arg(path, file.errorString()));
}
