/*
 * Encodes text one code point at a time and writes it as lines through a QSaveFile. WriteTextLines
 * passes each line to ToWindows1252, which asks ByteFor for a byte and falls back on the caller's
 * choice when there is none. The target changes only when commit succeeds.
 */
#include "common/text_file.h"

#include <QSaveFile>
#include <array>

#include "common/app_error.h"

namespace {
// Code points of the bytes 0x80 to 0x9F; 0 where the byte is unassigned.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int ByteFor(char32_t c) {
    // These ranges have the same numbers in both encodings. The rest is found by position: U+0192
    // stands at index 3 and gives 0x83.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] != 0 && kHigh[i] == c) return static_cast<int>(0x80 + i);
    return -1;
}
}  // namespace

QByteArray ToWindows1252(const QString& text, Unmappable unmappable) {
    QByteArray out;
    out.reserve(text.size());
    // toUcs4 joins surrogate pairs, so an emoji becomes one reference or one question mark, not
    // two.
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

void WriteTextLines(const QString& path, const QStringList& lines, Unmappable unmappable) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw AppError(file.errorString());
    for (const QString& line : lines) {
        const QByteArray bytes = ToWindows1252(line, unmappable) + "\r\n";
        if (file.write(bytes) != bytes.size()) {
            // Read before cancelWriting, which sets an error of its own.
            const QString message = file.errorString();
            file.cancelWriting();
            throw AppError(message);
        }
    }
    if (!file.commit()) throw AppError(file.errorString());
}
