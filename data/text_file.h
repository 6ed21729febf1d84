#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>

class QTemporaryFile;

// What becomes of a character that Windows-1252 cannot hold.
enum class Unmappable {
    CharacterReference,  // "&#NNNN;", for web pages: nothing is lost
    QuestionMark,        // "?", for text and CSV files
};

QByteArray ToWindows1252(const QString& text, Unmappable unmappable);

// A text made safe inside a web page's text and attribute values: & < > " as entities.
QString HtmlEscaped(const QString& text);
QString FromWindows1252(const QByteArray& bytes);

// Puts the bytes at the path through a temporary file beside it, renamed over the target's
// directory entry: never half a file, never written through a link. Throws AppError.
void WriteFileReplacing(const QString& path, const QByteArray& bytes);

// Writes a text file line by line in Windows-1252, each line ended by CR LF, no byte-order mark.
// The lines go to a temporary file in the target's folder, renamed over the target by Commit():
// a failure, or a writer dropped before Commit(), leaves the old file as it was and no half file.
// The rename replaces the target's directory entry, so a link standing there is never written
// through. Throws AppError with the system's message.
class TextFileWriter {
  public:
    TextFileWriter(const QString& path, Unmappable unmappable);
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    void WriteLine(QStringView line);
    void Commit();

  private:
    void WriteBuffer();

    QString FPath;
    Unmappable FUnmappable;
    std::unique_ptr<QTemporaryFile> FFile;
    QByteArray FBuffer;
    qint64 FWritten = 0;  // bytes in the file so far
    qint64 FStarted = 0;  // where the write-back last started
};

// The whole list of lines at once, the same way.
void WriteTextLines(const QString& path, const QStringList& lines, Unmappable unmappable);
