#include "ui/cover_image.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>

#include "common/app_error.h"
#include "data/covers.h"
#include "data/file_errors.h"

namespace {
QByteArray FormatFor(const QString& extension) {
    const QString e = extension.toLower();
    if (e == QStringLiteral(".jpg") || e == QStringLiteral(".jpeg")) return "jpeg";
    if (e == QStringLiteral(".bmp")) return "bmp";
    if (e == QStringLiteral(".ico")) return "ico";
    return {};
}

// Decodes with the reader set up by prepare; a null image when the data is damaged.
template <typename Prepare>
QImage Decode(const CoverPicture& picture, Prepare prepare) {
    QByteArray bytes = picture.bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, picture.format);
    prepare(reader);
    return reader.read();
}

QSize ScaledSize(const QSize& size, int width) {
    if (size.width() <= width) return size;
    const double factor = double(width) / size.width();
    return QSize(width, std::max(1, qRound(size.height() * factor)));
}
}  // namespace

namespace {
// Checks that the bytes hold a whole picture of the kind the picture names.
void CheckPicture(CoverPicture& picture, const QString& name) {
    const auto refused = [&name](PictureFault fault) {
        return AppError(QCoreApplication::translate("CoverImage", "Immagine non valida \"%1\": %2")
                            .arg(name, PictureFaultText(fault)));
    };
    if (picture.format.isEmpty()) throw refused(PictureFault::UnsupportedFormat);
    QBuffer buffer(&picture.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, picture.format);
    picture.size = reader.size();
    if (!picture.size.isValid()) {
        // A file that starts as a picture of its kind but cannot be read is damaged, not foreign.
        buffer.seek(0);
        throw refused(QImageReader::imageFormat(&buffer) == picture.format ? PictureFault::Truncated
                                                                           : PictureFault::NotAPicture);
    }
    // Decoding once, at a small size, is the only sure test that the data is whole.
    if (Decode(picture, [&](QImageReader& r) { r.setScaledSize(ScaledSize(picture.size, 300)); }).isNull())
        throw refused(PictureFault::Truncated);
}
}  // namespace

CoverPicture LoadCoverPicture(const QString& path, bool followLinks) {
    CoverPicture picture;
    picture.format = FormatFor(FileExtension(path));
    if (!picture.format.isEmpty()) picture.bytes = ReadPictureFile(path, followLinks);
    CheckPicture(picture, path);
    return picture;
}

CoverPicture CoverPictureFromBytes(const QByteArray& bytes, const QString& name) {
    CoverPicture picture;
    picture.bytes = bytes;
    QBuffer buffer(&picture.bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray kind = QImageReader::imageFormat(&buffer);
    buffer.close();
    // Only the kinds a cover chosen from a file may be.
    for (const char* known : {".jpg", ".bmp", ".ico"})
        if (FormatFor(QString::fromLatin1(known)) == kind) picture.format = kind;
    CheckPicture(picture, name);
    return picture;
}

QString CoverExtension(const CoverPicture& picture) {
    if (picture.format == "bmp") return QStringLiteral(".bmp");
    if (picture.format == "ico") return QStringLiteral(".ico");
    return QStringLiteral(".jpg");
}

QImage CoverScaledToWidth(const CoverPicture& picture, int width) {
    return Decode(picture, [&](QImageReader& r) { r.setScaledSize(ScaledSize(picture.size, width)); });
}

QImage CoverTopLeft(const CoverPicture& picture, const QSize& most) {
    const QRect clip(QPoint(0, 0), picture.size.boundedTo(most));
    return Decode(picture, [&](QImageReader& r) { r.setClipRect(clip); });
}
