/*
 * Loads cover pictures and decodes them at the size asked for. LoadCoverPicture keeps the file's
 * bytes undecoded, with their format and size, and throws when a trial decode fails. The other two
 * functions decode those bytes afresh at each call and rely on the stored format and size.
 */
#include "common/cover_image.h"

#include <QBuffer>
#include <QImageReader>

#include "common/app_error.h"
#include "data/covers.h"

namespace {
// The extension comes with its dot, in either case; an empty result means the format is not
// accepted.
QByteArray FormatFor(const QString& extension) {
    const QString e = extension.toLower();
    if (e == QStringLiteral(".jpg") || e == QStringLiteral(".jpeg")) return "jpeg";
    if (e == QStringLiteral(".bmp")) return "bmp";
    if (e == QStringLiteral(".ico")) return "ico";
    return {};
}

// Decodes with the reader set up by prepare; a null image when the data is damaged.
template <typename Prepare>
QImage Decode(const CoverPicture& picture, QString* error, Prepare prepare) {
    // QBuffer wants an array it may change; this copy shares its data with the picture.
    QByteArray bytes = picture.bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, picture.format);
    prepare(reader);
    QImage image = reader.read();
    if (image.isNull() && error) *error = reader.errorString();
    return image;
}

QSize ScaledSize(const QSize& size, int width) {
    if (size.width() <= width) return size;
    const double factor = double(width) / size.width();
    // 2000 x 1000 at width 300 has the factor 0.15 and gives 300 x 150. A very flat picture keeps
    // at least one row, since a height of 0 would make the size empty.
    return QSize(width, std::max(1, qRound(size.height() * factor)));
}
}  // namespace

CoverPicture LoadCoverPicture(const QString& path, bool followLinks) {
    CoverPicture picture;
    picture.format = FormatFor(FileExtension(path));
    if (picture.format.isEmpty())
        throw AppError(QStringLiteral("Estensione di immagine non riconosciuta: ") + FileExtension(path));
    picture.bytes = ReadPictureFile(path, followLinks);
    QBuffer buffer(&picture.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, picture.format);
    picture.size = reader.size();
    // Kept for a picture whose size cannot be read: the trial decode is then skipped.
    QString error = reader.errorString();
    // Decoding once, at a small size, is the only sure test that the data is whole.
    const QImage probe =
        picture.size.isValid()
            ? Decode(picture, &error,
                     [&](QImageReader& r) { r.setScaledSize(ScaledSize(picture.size, 300)); })
            : QImage();
    if (probe.isNull()) throw AppError(QStringLiteral("Immagine non valida \"%1\": %2").arg(path, error));
    return picture;
}

QImage CoverScaledToWidth(const CoverPicture& picture, int width) {
    return Decode(picture, nullptr,
                  [&](QImageReader& r) { r.setScaledSize(ScaledSize(picture.size, width)); });
}

QImage CoverTopLeft(const CoverPicture& picture, const QSize& most) {
    // Takes the smaller of each side: 500 x 200 within 300 x 300 gives 300 x 200.
    const QRect clip(QPoint(0, 0), picture.size.boundedTo(most));
    return Decode(picture, nullptr, [&](QImageReader& r) { r.setClipRect(clip); });
}
