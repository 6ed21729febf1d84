/*
 * Reads a CSV file whose encoding and separator are not known beforehand, and writes fields in the
 * same form. The constructor settles both from the first 64 KB; Next() then takes bytes through
 * Get() and Peek(), splits them into fields and decodes each field at the end. Splitting before
 * decoding works because quotes, separators and line ends are ASCII bytes, which never occur
 * inside a longer UTF-8 sequence.
 */
#include "data/csv_reader.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <array>
#include <cerrno>

#include "common/app_error.h"
#include "data/file_errors.h"
#include "data/text_file.h"

namespace {
constexpr qint64 kChunk = 64 * 1024;
constexpr std::array<char, 3> kSeparators = {',', ';', '\t'};

bool Ascii(const QByteArray& bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The separator that splits the first lines of the head most evenly into most fields. Comment
// lines ("#...") are passed over: the program's own export begins with two.
char DetectSeparator(const QByteArray& head) {
    // One list per separator, in the order of kSeparators, with its number of occurrences in each
    // counted line.
    std::array<std::vector<int>, 3> counts;
    std::array<int, 3> line{};
    bool quoted = false;
    bool comment = head.startsWith('#');
    int lines = 0;
    for (qsizetype i = 0; i < head.size() && lines < 20; ++i) {
        const char c = head.at(i);
        // A doubled quote flips this twice and so changes nothing; separators and line ends within
        // quotes are not counted.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') {
            // Lines without any separator are left out, and so is the empty stretch between the
            // two bytes of a CR LF.
            if (!comment && (line[0] || line[1] || line[2])) {
                for (size_t s = 0; s < 3; ++s) counts[s].push_back(line[s]);
                ++lines;
            }
            line = {};
            comment = i + 1 < head.size() && head.at(i + 1) == '#';
            continue;
        }
        for (size_t s = 0; s < 3; ++s)
            if (c == kSeparators[s]) ++line[s];
    }
    // The last line of the head may have no line end.
    if (!comment && (line[0] || line[1] || line[2]))
        for (size_t s = 0; s < 3; ++s) counts[s].push_back(line[s]);
    char best = ',';
    long bestScore = 0;
    for (size_t s = 0; s < 3; ++s) {
        // A separator missing from the first counted line is out, however often it occurs later.
        if (counts[s].empty() || counts[s].front() == 0) continue;
        long even = 0, total = 0;
        for (int n : counts[s]) {
            total += n;
            if (n == counts[s].front()) ++even;
        }
        // Lines split alike count far more than a separator that only happens to occur.
        const long score = even * 1000 + total;
        if (score > bestScore) {
            bestScore = score;
            best = kSeparators[s];
        }
    }
    return best;
}
}  // namespace

QString EncodingCaption(const CsvFormat& format) {
    if (format.encoding == CsvEncoding::Windows1252) return QStringLiteral("Windows-1252");
    return format.byteOrderMark ? QCoreApplication::translate("CsvReader", "UTF-8 (con BOM)")
                                : QStringLiteral("UTF-8");
}

QString SeparatorCaption(char separator) {
    switch (separator) {
        case ';':
            return QCoreApplication::translate("CsvReader", "punto e virgola (;)");
        case '\t':
            return QCoreApplication::translate("CsvReader", "tabulazione");
        default:
            return QCoreApplication::translate("CsvReader", "virgola (,)");
    }
}

CsvReader::CsvReader(const QString& path) : FFile(path) {
    if (!FFile.open(QIODevice::ReadOnly)) {
        const int why = errno;
        throw AppError(QCoreApplication::translate("CsvReader", "Impossibile aprire il file \"%1\": %2")
                           .arg(path, FileCauseText(FFile, why)));
    }
    FSize = FFile.size();
    // Peeking leaves the position at the start, so the records are later read from there; only a
    // byte-order mark is skipped.
    const QByteArray head = FFile.peek(kChunk);
    if (head.contains('\0'))
        throw AppError(
            QCoreApplication::translate("CsvReader", "Il file \"%1\" non è un file di testo CSV.").arg(path));
    FFormat.byteOrderMark = head.startsWith("\xEF\xBB\xBF");
    if (FFormat.byteOrderMark) FFile.read(3);
    if (head.size() <= (FFormat.byteOrderMark ? 3 : 0))
        throw AppError(QCoreApplication::translate("CsvReader", "Il file \"%1\" è vuoto.").arg(path));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(head);
    // A sequence cut at the end of the head is not an error: the decoder keeps it pending.
    FFormat.encoding = utf8.hasError() ? CsvEncoding::Windows1252 : CsvEncoding::Utf8;
    FFormat.separator = DetectSeparator(head);
}

int CsvReader::Get() {
    if (FPos >= FBuffer.size()) {
        FBuffer = FFile.read(kChunk);
        FPos = 0;
        if (FBuffer.isEmpty()) return -1;
    }
    // Going through unsigned char gives 0 to 255, which keeps -1 free for the end.
    return static_cast<unsigned char>(FBuffer.at(FPos++));
}

int CsvReader::Peek() {
    const int c = Get();
    // Stepping back is possible even right after a refill, because Get() has just moved FPos to at
    // least 1.
    if (c >= 0) --FPos;
    return c;
}

QString CsvReader::Decode(const QByteArray& bytes) const {
    // ASCII bytes read the same in both encodings, so most plain fields need no decoder.
    if (Ascii(bytes)) return QString::fromLatin1(bytes);
    QString text;
    if (FFormat.encoding == CsvEncoding::Utf8) {
        // Stateless makes a sequence cut short at the end of the field an error instead of keeping
        // it pending. The choice is made field by field.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(bytes);
        // A record saved in another encoding than the rest, as when files are joined: its bytes
        // are not UTF-8, and the usual other encoding reads them.
        if (utf8.hasError()) text = FromWindows1252(bytes);
    } else {
        text = FromWindows1252(bytes);
    }
    // Byte-order marks of files joined together: invisible, never part of a value.
    text.remove(QChar(0xFEFF));
    return text;
}

// Returns false only when no byte is left; a record with a fault still returns true, so the caller
// can go on to the next. An empty line gives one empty field.
bool CsvReader::Next(CsvRecord& record) {
    record = CsvRecord();
    record.line = FLine;
    int c = Get();
    if (c < 0) return false;
    std::vector<QByteArray> fields(1);
    qsizetype kept = 0;
    bool tooLong = false, binary = false, quoted = false, unterminated = false;
    bool fieldStart = true;
    const auto keep = [&](char byte) {
        // Beyond the limit, counted over all fields of the record, bytes are dropped but reading
        // goes on, so that the next record starts at its proper place.
        if (kept >= kCsvRecordLimit) {
            tooLong = true;
            return;
        }
        fields.back().append(byte);
        ++kept;
    };
    for (;; c = Get()) {
        if (c < 0) {
            unterminated = quoted;
            break;
        }
        if (c == 0) binary = true;
        if (quoted) {
            if (c == '"') {
                // Within quotes a doubled quote stands for one, so "a""b" gives a"b; a single one
                // closes the quoted part, and text after it still joins the field.
                if (Peek() == '"') {
                    Get();
                    keep('"');
                } else {
                    quoted = false;
                }
                continue;
            }
            // Line breaks within quotes belong to the value but move the line count; a CR LF is
            // counted once, at its LF.
            if (c == '\n' || (c == '\r' && Peek() != '\n')) ++FLine;
            keep(static_cast<char>(c));
            continue;
        }
        if (c == FFormat.separator) {
            fields.emplace_back();
            fieldStart = true;
            continue;
        }
        if (c == '\r' || c == '\n') {
            // The LF of a CR LF is taken here, or it would come back as an empty record.
            if (c == '\r' && Peek() == '\n') Get();
            ++FLine;
            break;
        }
        // A quote opens a quoted part only as the first byte of a field; in 5"x it is kept as
        // text.
        if (c == '"' && fieldStart) {
            quoted = true;
            fieldStart = false;
            continue;
        }
        fieldStart = false;
        keep(static_cast<char>(c));
    }
    if (tooLong)
        record.fault =
            QCoreApplication::translate("CsvReader", "riga più lunga di %1 MB").arg(kCsvRecordLimit >> 20);
    else if (unterminated)
        record.fault = QCoreApplication::translate(
            "CsvReader", "virgolette non chiuse: il campo prosegue fino alla fine del file");
    else if (binary)
        record.fault = QCoreApplication::translate("CsvReader", "contiene caratteri che non sono testo");
    // A record that is too long gets no fields, so its first part cannot pass for the whole.
    if (!tooLong) {
        record.fields.reserve(static_cast<qsizetype>(fields.size()));
        for (const QByteArray& field : fields) record.fields.append(Decode(field));
    }
    return true;
}

QString CsvQuoted(const QString& value, QChar separator) {
    if (!value.contains(separator) && !value.contains(u'"') && !value.contains(u'\n') &&
        !value.contains(u'\r'))
        return value;
    // The value a"b is written as "a""b", which Next() reads back as a"b.
    return u'"' + QString(value).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString CsvLine(const QStringList& fields, QChar separator) {
    QString line;
    for (const QString& field : fields) line += CsvQuoted(field, separator) + separator;
    // Takes off the separator after the last field; with no fields the line is empty and stays so.
    line.chop(1);
    return line;
}
