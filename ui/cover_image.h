#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// A cover picture as read from its file: the file's own bytes (what gets written back: a JPEG
// stays the same JPEG, never re-encoded), its kind and its size in pixels. The pixels are decoded
// only at the size they are shown, so a very large picture is never refused for its size.
struct CoverPicture {
    QByteArray bytes;
    QByteArray format;
    QSize size;
};

// Reads a JPEG, bitmap or icon, the kind chosen by the file's extension, and checks that it can
// be shown. Throws AppError with a clear message for any other file or a damaged one.
CoverPicture LoadCoverPicture(const QString& path, bool followLinks);
// The same checks on a picture that came as bytes (a cover downloaded), its kind read from the
// bytes themselves; name stands for it in the message. Throws AppError.
CoverPicture CoverPictureFromBytes(const QByteArray& bytes, const QString& name);
// The extension a checked picture is stored under: ".jpg", ".bmp" or ".ico".
QString CoverExtension(const CoverPicture& picture);

// The picture scaled to the given width, its proportions kept (never enlarged).
QImage CoverScaledToWidth(const CoverPicture& picture, int width);
// The top-left part of the picture at its own size, at most the given size.
QImage CoverTopLeft(const CoverPicture& picture, const QSize& most);
