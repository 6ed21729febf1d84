#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A cover picture as read from its file: the decoded image to show, and the file's own bytes,
// which are what gets written back (a JPEG stays the same JPEG, never re-encoded).
struct CoverPicture {
    QImage image;
    QByteArray bytes;
};

// Reads a JPEG, bitmap or icon, the kind chosen by the file's extension. Throws AppError with a
// clear message for any other file, a damaged one or one too large to decode.
CoverPicture LoadCoverPicture(const QString& path);
// Writes the picture's bytes in one piece: a failure leaves no half-written file.
void WriteCoverPicture(const CoverPicture& picture, const QString& path);

// The extension of a path's file name from its last dot, dot included, letter case kept.
QString FileExtension(const QString& path);
// <data folder>cover/<id><Copertina without trailing blanks>
QString CoverFilePath(const QString& dataFolder, qint64 id, const QString& copertina);
