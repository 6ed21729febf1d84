#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What becomes of a character that Windows-1252 cannot hold.
enum class Unmappable {
    CharacterReference,  // "&#NNNN;", for web pages: nothing is lost
    QuestionMark,        // "?", for text and CSV files
};

QByteArray ToWindows1252(const QString& text, Unmappable unmappable);

// Writes the lines in Windows-1252, each ended by CR LF, no byte-order mark. The file is written
// under a temporary name in the same folder and renamed over the target, so a failure leaves the
// old file as it was. Throws AppError with the system's message.
void WriteTextLines(const QString& path, const QStringList& lines, Unmappable unmappable);
