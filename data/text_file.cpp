#include "data/text_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <array>
#include <cerrno>

#include "common/app_error.h"
#include "data/file_errors.h"

namespace {
// Code points of the bytes 0x80 to 0x9F; 0 where the byte is unassigned.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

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

std::unique_ptr<QTemporaryFile> OpenTemporaryBeside(const QString& path) {
    const QFileInfo target(path);
    auto file = std::make_unique<QTemporaryFile>(target.absolutePath() + QStringLiteral("/.") +
                                                 target.fileName() + QStringLiteral(".XXXXXX"));
    if (!file->open()) {
        const int why = errno;
        throw AppError(
            QCoreApplication::translate("TextFile", "Impossibile scrivere nella cartella \"%1\": %2")
                .arg(QDir::toNativeSeparators(target.absolutePath()), FileCauseText(*file, why)));
    }
    return file;
}

// Renames the finished temporary file over the target's directory entry.
void CommitTemporary(QTemporaryFile& file, const QString& path) {
    if (!file.flush()) {
        const int why = errno;
        throw AppError(WriteFailure(path, FileCauseText(file, why)));
    }
    // The new file gets the permissions a file created in the usual way would have.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(file.handle(), 0666 & ~mask);
    if (::fsync(file.handle()) != 0 ||
        ::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        throw AppError(WriteFailure(path, FileCauseText(errno)));
    file.setAutoRemove(false);
}
}  // namespace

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
    if (file->write(bytes) != bytes.size()) {
        const int why = errno;
        throw AppError(WriteFailure(target, FileCauseText(*file, why)));
    }
    CommitTemporary(*file, target);
}

QByteArray ToWindows1252(const QString& text, Unmappable unmappable) {
    QByteArray out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        const int b = ByteFor(c);
        if (b >= 0)
            out.append(static_cast<char>(b));
        else if (unmappable == Unmappable::CharacterReference)
            out.append("&#" + QByteArray::number(static_cast<uint>(c)) + ";");
        else
            out.append('?');
    }
    return out;
}

TextFileWriter::TextFileWriter(const QString& path, Unmappable unmappable)
    : FPath(QFileInfo(path).absoluteFilePath()), FUnmappable(unmappable), FFile(OpenTemporaryBeside(FPath)) {}

TextFileWriter::~TextFileWriter() = default;

void TextFileWriter::WriteLine(const QString& line) {
    const QByteArray bytes = ToWindows1252(line, FUnmappable) + "\r\n";
    if (!FFile) throw AppError(QStringLiteral("File già chiuso."));
    if (FFile->write(bytes) != bytes.size()) {
        const int why = errno;
        throw AppError(WriteFailure(FPath, FileCauseText(*FFile, why)));
    }
}

void TextFileWriter::Commit() {
    CommitTemporary(*FFile, FPath);
    FFile.reset();
}

void WriteTextLines(const QString& path, const QStringList& lines, Unmappable unmappable) {
    TextFileWriter file(path, unmappable);
    for (const QString& line : lines) file.WriteLine(line);
    file.Commit();
}

QString HtmlEscaped(const QString& text) {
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
