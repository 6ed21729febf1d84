/*
 * Converts text to and from Windows-1252, escapes it for HTML, and replaces files whole. Both ways
 * of writing share one path: a temporary file is opened in the target's folder, the bytes go into
 * it, and CommitTemporary renames it over the target. WriteFileReplacing does this in one call.
 * TextFileWriter spreads it out: encoded lines gather in FBuffer, WriteBuffer passes them to the
 * file, and Commit must come last. A failed write, flush or rename throws AppError, and the target
 * keeps its old content until the rename.
 */
#include "data/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <array>
#include <cerrno>

#include "common/app_error.h"
#include "common/copy_file.h"
#include "data/file_errors.h"

namespace {
// Code points of the bytes 0x80 to 0x9F; 0 where the byte is unassigned.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte for a code point, or -1 if there is none. U+2122 stands at index 25 of kHigh, so it
// gives 0x80 + 25 = 0x99; U+0081 is not in the table and gives -1.
int ByteFor(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] != 0 && kHigh[i] == c) return static_cast<int>(0x80 + i);
    return -1;
}
QString WriteFailure(const QString& path, const QString& cause) {
    return QCoreApplication::translate("TextFile", "Impossibile scrivere il file \"%1\": %2")
        .arg(QDir::toNativeSeparators(path), cause);
}

// The temporary file shares the target's folder because rename() cannot cross file systems. The
// caller owns it, and its destructor deletes it from disk unless CommitTemporary has switched that
// off.
std::unique_ptr<QTemporaryFile> OpenTemporaryBeside(const QString& path) {
    const QFileInfo target(path);
    auto file = std::make_unique<QTemporaryFile>(target.absolutePath() + QStringLiteral("/.") +
                                                 target.fileName() + QStringLiteral(".XXXXXX"));
    if (!file->open()) {
        // Taken at once, since the calls that build the message may change errno.
        const int why = errno;
        throw AppError(
            QCoreApplication::translate("TextFile", "Impossibile scrivere nella cartella \"%1\": %2")
                .arg(QDir::toNativeSeparators(target.absolutePath()), FileCauseText(*file, why)));
    }
    return file;
}

// Renames the finished temporary file over the target's directory entry.
void CommitTemporary(QTemporaryFile& file, const QString& path) {
    // Qt's own buffer has to reach the system first: fsync sees only what was handed to the
    // descriptor.
    if (!file.flush()) {
        const int why = errno;
        throw AppError(WriteFailure(path, FileCauseText(file, why)));
    }
    // The new file gets the permissions a file created in the usual way would have.
    ::fchmod(file.handle(), NewFileMode());
    // The data must be on disk before the name points to it, or a crash after the rename could
    // leave the target short or empty.
    if (::fsync(file.handle()) != 0) throw AppError(WriteFailure(path, FileCauseText(errno)));
    if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        throw AppError(WriteFailure(path, FileCauseText(errno)));
    // Done only after the rename: a throw above leaves auto-remove on, and the temporary file goes
    // with its object.
    file.setAutoRemove(false);
}
}  // namespace

// The bytes 0x80 to 0x9F go through kHigh, the others keep their number: 0x80 becomes U+20AC, 0xE8
// stays U+00E8. An unassigned byte such as 0x81 also keeps its number, so no input fails.
QString FromWindows1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        const char16_t high = b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : 0;
        text.append(QChar(high != 0 ? high : char16_t(b)));
    }
    return text;
}

void WriteFileReplacing(const QString& path, const QByteArray& bytes) {
    const QString target = QFileInfo(path).absoluteFilePath();
    const std::unique_ptr<QTemporaryFile> file = OpenTemporaryBeside(target);
    // A short count and the -1 of an error both differ from the size, so one test covers them.
    if (file->write(bytes) != bytes.size()) {
        const int why = errno;
        throw AppError(WriteFailure(target, FileCauseText(*file, why)));
    }
    CommitTemporary(*file, target);
}

namespace {
// Written through a pointer into room made for a byte per unit: appending byte by byte costs
// more than the rest of an export.
void AppendWindows1252(QByteArray& out, QStringView text, Unmappable unmappable) {
    const qsizetype size = text.size();
    qsizetype at = out.size();
    // One byte per UTF-16 unit is enough until a reference is written; from p on there is always
    // room for the units still to be read. A surrogate pair takes two units and may give a single
    // "?", so the end is trimmed below.
    out.resize(at + size);
    char* p = out.data() + at;
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            *p++ = static_cast<char>(c);
            continue;
        }
        // As QString::toUcs4 reads them: a pair as one character, a lone half as U+FFFD.
        if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        else if (QChar::isSurrogate(c))
            c = QChar::ReplacementCharacter;
        const int b = ByteFor(c);
        if (b >= 0 || unmappable == Unmappable::QuestionMark) {
            *p++ = b >= 0 ? static_cast<char>(b) : '?';
            continue;
        }
        // U+0142 becomes "&#322;", six bytes. With that letter alone in an empty array, the size
        // goes from 1 to 7, p ends at 6, and the last resize cuts the spare byte. The resize may
        // move the data, so p is kept as an offset and rebuilt.
        const QByteArray reference = "&#" + QByteArray::number(static_cast<uint>(c)) + ';';
        at = p - out.data();
        out.resize(out.size() + reference.size());
        p = std::copy(reference.begin(), reference.end(), out.data() + at);
    }
    out.resize(p - out.data());
}

// Lines gather in memory and reach the file in large writes.
constexpr qsizetype kWriteSize = 1 << 18;
// Four full buffers of 256 KiB make one step of 1 MiB.
constexpr qint64 kSyncStep = 1 << 20;
}  // namespace

QByteArray ToWindows1252(const QString& text, Unmappable unmappable) {
    QByteArray out;
    out.reserve(text.size());
    AppendWindows1252(out, text, unmappable);
    return out;
}

// FFile is opened from FPath, so FPath has to stay declared before it in the class: members are
// initialised in that order.
TextFileWriter::TextFileWriter(const QString& path, Unmappable unmappable)
    : FPath(QFileInfo(path).absoluteFilePath()), FUnmappable(unmappable), FFile(OpenTemporaryBeside(FPath)) {
    // The size is tested after a line is added, so the buffer can pass kWriteSize by that line;
    // the extra room is for this.
    FBuffer.reserve(kWriteSize + 4096);
}

// Defined here, where QTemporaryFile is a complete type, as the unique_ptr needs to delete it.
TextFileWriter::~TextFileWriter() = default;

void TextFileWriter::WriteLine(QStringView line) {
    if (!FFile) throw AppError(QStringLiteral("File già chiuso."));
    AppendWindows1252(FBuffer, line, FUnmappable);
    FBuffer.append("\r\n", 2);
    if (FBuffer.size() >= kWriteSize) WriteBuffer();
}

void TextFileWriter::WriteBuffer() {
    // Flushed each time, so that the system holds the bytes before write-back is requested for
    // their range.
    if (FFile->write(FBuffer) != FBuffer.size() || !FFile->flush()) {
        const int why = errno;
        throw AppError(WriteFailure(FPath, FileCauseText(*FFile, why)));
    }
    FWritten += FBuffer.size();
    FBuffer.clear();
    // The disk starts taking the file as it grows: less is left for the flush at the end, and the
    // system seldom stops a write to catch up. Failures show at that flush.
    if (FWritten - FStarted >= kSyncStep) {
        ::sync_file_range(FFile->handle(), FStarted, FWritten - FStarted, SYNC_FILE_RANGE_WRITE);
        FStarted = FWritten;
    }
}

// Writes what is left in the buffer, then gives up the file: a null FFile marks the writer as
// closed, and a later WriteLine or Commit throws.
void TextFileWriter::Commit() {
    if (!FFile) throw AppError(QStringLiteral("File già chiuso."));
    WriteBuffer();
    CommitTemporary(*FFile, FPath);
    FFile.reset();
}

// An empty list still commits, which leaves an empty file at the path.
void WriteTextLines(const QString& path, const QStringList& lines, Unmappable unmappable) {
    TextFileWriter file(path, unmappable);
    for (const QString& line : lines) file.WriteLine(line);
    file.Commit();
}

// Each source character is looked at once, so the "&" of an entity just added is not escaped
// again; text that already holds "&lt;" becomes "&amp;lt;". The apostrophe is left alone, so
// attribute values need double quotes around them.
QString HtmlEscaped(const QString& text) {
    const auto special = [](QChar c) { return c == u'&' || c == u'<' || c == u'>' || c == u'"'; };
    if (std::none_of(text.begin(), text.end(), special)) return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
            case u'&':
                out += QStringLiteral("&amp;");
                break;
            case u'<':
                out += QStringLiteral("&lt;");
                break;
            case u'>':
                out += QStringLiteral("&gt;");
                break;
            case u'"':
                out += QStringLiteral("&quot;");
                break;
            default:
                out += c;
        }
    }
    return out;
}
