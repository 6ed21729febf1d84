#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// Reading comma-separated files as spreadsheets and other programs write them (RFC 4180 quoting),
// a piece at a time: a file of any size takes the memory of one record.

enum class CsvEncoding { Utf8, Windows1252 };

struct CsvFormat {
    CsvEncoding encoding = CsvEncoding::Utf8;
    char separator = ',';
    bool byteOrderMark = false;
};

QString EncodingCaption(const CsvFormat& format);  // "UTF-8 (con BOM)", "Windows-1252"
QString SeparatorCaption(char separator);          // "virgola (,)", "tabulazione", ...

// One record: the line it begins on, its fields, and why it cannot be taken (empty when it can).
struct CsvRecord {
    qint64 line = 0;
    QStringList fields;
    QString fault;
};

// Bytes of one record that are kept; a longer record is read past and refused.
inline constexpr qsizetype kCsvRecordLimit = 1 << 20;

class CsvReader {
  public:
    // Opens the file and detects its encoding and separator from its beginning. An unreadable,
    // empty or binary file is refused with AppError.
    explicit CsvReader(const QString& path);

    const CsvFormat& Format() const { return FFormat; }
    // The next record; false at the end of the file.
    bool Next(CsvRecord& record);
    qint64 Position() const { return FFile.pos() - (FBuffer.size() - FPos); }
    qint64 Size() const { return FSize; }

  private:
    int Get();
    int Peek();
    QString Decode(const QByteArray& bytes) const;

    QFile FFile;
    qint64 FSize = 0;
    QByteArray FBuffer;
    qsizetype FPos = 0;
    qint64 FLine = 1;
    CsvFormat FFormat;
};

// A field as written into a CSV line: quoted, inner quotes doubled, only when a reader would
// otherwise split it.
QString CsvQuoted(const QString& value, QChar separator = u',');
QString CsvLine(const QStringList& fields, QChar separator = u',');
