#include "data/jet.h"

#include <sqlite3.h>

#include <QChar>
#include <QString>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace jet {
namespace {

char32_t Fold(char32_t c) {
    return QChar::toCaseFolded(c);
}

// The base letter of c, folded: accents and other combining marks dropped.
char32_t BaseOf(char32_t c) {
    if (c < 0x80) return Fold(c);
    const QString decomposed = QChar::decomposition(c);
    char32_t base = c;
    if (!decomposed.isEmpty() && QChar::category(decomposed.at(0).unicode()) != QChar::Mark_NonSpacing) {
        // Decompositions can nest (for instance a letter with two accents).
        base = decomposed.at(0).isHighSurrogate() && decomposed.size() > 1
                   ? QChar::surrogateToUcs4(decomposed.at(0), decomposed.at(1))
                   : decomposed.at(0).unicode();
        if (base != c) return BaseOf(base);
    }
    return Fold(base);
}

// BaseOf() of the Basic Multilingual Plane, worked out once per character: sorting an index
// compares the same letters millions of times. Atomic, as connections on other threads share it.
char32_t Base(char32_t c) {
    // Zero until worked out; the base is kept plus one.
    static std::array<std::atomic<char32_t>, 0x10000> cache{};
    if (c >= 0x10000) return BaseOf(c);
    const char32_t known = cache[c].load(std::memory_order_relaxed);
    if (known != 0) return known - 1;
    const char32_t base = BaseOf(c);
    cache[c].store(base + 1, std::memory_order_relaxed);
    return base;
}

// Reads one code point of well-formed UTF-8; false for anything a decoder might read otherwise
// (malformed or overlong bytes, surrogates, a byte-order mark), which the caller leaves to Qt.
bool NextUtf8(const unsigned char* text, int length, int& at, char32_t& c) {
    const unsigned char lead = text[at];
    int extra = 0;
    if (lead < 0x80) {
        c = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        c = lead & 0x1F;
        extra = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        c = lead & 0x0F;
        extra = 2;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        c = lead & 0x07;
        extra = 3;
    } else {
        return false;
    }
    if (at + extra >= length) return false;
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = text[at + k];
        if ((next & 0xC0) != 0x80) return false;
        c = (c << 6) | (next & 0x3F);
    }
    static constexpr char32_t kLowest[] = {0, 0x80, 0x800, 0x10000};
    if (c < kLowest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFEFF) return false;
    at += extra + 1;
    return true;
}

unsigned char FoldAsciiByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

// Compare() of two UTF-8 texts that are equal by both rules up to byte from, read in place;
// nullopt when a text holds bytes left to Qt's decoding.
std::optional<int> CompareUtf8From(const unsigned char* a, int lenA, const unsigned char* b, int lenB,
                                   int from) {
    const auto by = [&](auto key) -> std::optional<int> {
        int i = from, j = from;
        while (i < lenA && j < lenB) {
            // Plain ASCII between accented letters is most of a text: both rules fold it alike.
            if (a[i] < 0x80 && b[j] < 0x80) {
                const unsigned char x = FoldAsciiByte(a[i++]), y = FoldAsciiByte(b[j++]);
                if (x != y) return x < y ? -1 : 1;
                continue;
            }
            char32_t x = 0, y = 0;
            if (!NextUtf8(a, lenA, i, x) || !NextUtf8(b, lenB, j, y)) return std::nullopt;
            x = key(x);
            y = key(y);
            if (x != y) return x < y ? -1 : 1;
        }
        if (i >= lenA && j >= lenB) return 0;
        // The longer text's rest must be readable too, or Qt might read it as nothing.
        char32_t rest = 0;
        int k = i < lenA ? i : j;
        const unsigned char* longer = i < lenA ? a : b;
        const int longerLength = i < lenA ? lenA : lenB;
        while (k < longerLength)
            if (!NextUtf8(longer, longerLength, k, rest)) return std::nullopt;
        return i >= lenA ? -1 : 1;
    };
    const auto primary = by(Base);
    if (!primary || *primary != 0) return primary;
    return by(Fold);
}

// Walks a UTF-16 text by code point.
class Cursor {
  public:
    explicit Cursor(QStringView text) : FText(text) {}
    bool AtEnd() const { return FPos >= FText.size(); }
    char32_t Next() {
        const QChar c = FText.at(FPos++);
        if (c.isHighSurrogate() && FPos < FText.size() && FText.at(FPos).isLowSurrogate())
            return QChar::surrogateToUcs4(c, FText.at(FPos++));
        return c.unicode();
    }

  private:
    QStringView FText;
    qsizetype FPos = 0;
};

template <typename Key>
int CompareBy(QStringView a, QStringView b, Key key) {
    Cursor ca(a), cb(b);
    while (!ca.AtEnd() && !cb.AtEnd()) {
        const char32_t x = key(ca.Next()), y = key(cb.Next());
        if (x != y) return x < y ? -1 : 1;
    }
    if (ca.AtEnd() && cb.AtEnd()) return 0;
    return ca.AtEnd() ? -1 : 1;
}

int CompareUtf8(void*, int lenA, const void* a, int lenB, const void* b) {
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    // Plain ASCII on both sides is the common case: both rules reduce to comparing folded bytes.
    int i = 0;
    for (; i < lenA && i < lenB; ++i) {
        if (pa[i] >= 0x80 || pb[i] >= 0x80) break;
        const int x = FoldAsciiByte(pa[i]);
        const int y = FoldAsciiByte(pb[i]);
        // For ASCII the base letter is the folded one, so the first difference decides.
        if (x != y) return x < y ? -1 : 1;
    }
    if (i == lenA && i == lenB) return 0;
    // One text is the other's beginning, by both rules: the shorter comes first.
    if (i == lenA) return -1;
    if (i == lenB) return 1;
    if (const auto decided = CompareUtf8From(pa, lenA, pb, lenB, i)) return *decided;
    const QString sa = QString::fromUtf8(reinterpret_cast<const char*>(pa), lenA);
    const QString sb = QString::fromUtf8(reinterpret_cast<const char*>(pb), lenB);
    return Compare(sa, sb);
}

QString ArgText(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? QString::fromUtf8(text, sqlite3_value_bytes(value)) : QString();
}

// The key of an InStr call, folded once per statement: the key is the same for every row.
struct FoldedKey {
    QString text;            // as given
    QByteArray asciiFolded;  // the key with A-Z folded, when the folded key is plain ASCII
    bool ascii = false;
};

void DeleteFoldedKey(void* key) {
    delete static_cast<FoldedKey*>(key);
}

bool IsAscii(const unsigned char* bytes, int length) {
    for (int i = 0; i < length; ++i)
        if (bytes[i] >= 0x80) return false;
    return true;
}

// Position (1-based) of the folded ASCII key in an ASCII text, or 0.
int AsciiInStr(const unsigned char* text, int length, const QByteArray& key) {
    const int m = static_cast<int>(key.size());
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    for (int i = 0; i + m <= length; ++i) {
        int j = 0;
        while (j < m && FoldAsciiByte(text[i + j]) == k[j]) ++j;
        if (j == m) return i + 1;
    }
    return 0;
}

void InStrFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    auto* key = static_cast<FoldedKey*>(sqlite3_get_auxdata(context, 1));
    if (!key) {
        auto made = std::make_unique<FoldedKey>();
        made->text = ArgText(argv[1]);
        const QString folded = made->text.toCaseFolded();
        const QByteArray utf8 = folded.toUtf8();
        made->ascii =
            folded.size() == made->text.size() &&
            IsAscii(reinterpret_cast<const unsigned char*>(utf8.constData()), static_cast<int>(utf8.size()));
        if (made->ascii) made->asciiFolded = utf8;
        key = made.release();
        sqlite3_set_auxdata(context, 1, key, DeleteFoldedKey);
        // SQLite may drop the cache at once (a key that is not a constant); it stays valid for this call.
        if (sqlite3_get_auxdata(context, 1) != key) {
            sqlite3_result_int(context, InStr(ArgText(argv[0]), ArgText(argv[1])));
            return;
        }
    }
    const auto* text = sqlite3_value_text(argv[0]);
    const int length = sqlite3_value_bytes(argv[0]);
    // Plain ASCII text, the common case, is searched in place. A folded key holding other
    // characters can never occur in it, since ASCII folds to ASCII.
    if (IsAscii(text, length)) {
        if (key->text.isEmpty()) {
            sqlite3_result_int(context, 1);
        } else {
            sqlite3_result_int(context, key->ascii ? AsciiInStr(text, length, key->asciiFolded) : 0);
        }
        return;
    }
    sqlite3_result_int(context, InStr(ArgText(argv[0]), key->text));
}

void FirstFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    const QByteArray first = FirstFolded(ArgText(argv[0])).toUtf8();
    sqlite3_result_text(context, first.constData(), static_cast<int>(first.size()), SQLITE_TRANSIENT);
}

}  // namespace

int Compare(QStringView a, QStringView b) {
    if (const int primary = CompareBy(a, b, Base)) return primary;
    return CompareBy(a, b, Fold);
}

bool Equal(QStringView a, QStringView b) {
    return CompareBy(a, b, Fold) == 0;
}

int InStr(QStringView haystack, QStringView needle) {
    if (needle.isEmpty()) return 1;
    const QString h = haystack.toString().toCaseFolded();
    const QString n = needle.toString().toCaseFolded();
    // Simple folding maps each code point to one code point, so positions stay where they were
    // as long as the two texts fold to the same lengths.
    if (h.size() != haystack.size() || n.size() != needle.size()) {
        for (qsizetype i = 0; i + needle.size() <= haystack.size(); ++i)
            if (Equal(haystack.mid(i, needle.size()), needle)) return static_cast<int>(i + 1);
        return 0;
    }
    const qsizetype at = h.indexOf(n);
    return at < 0 ? 0 : static_cast<int>(at + 1);
}

QString FirstFolded(QStringView text) {
    if (text.isEmpty()) return QString();
    Cursor cursor(text);
    const char32_t c = Fold(cursor.Next());
    return QString::fromUcs4(&c, 1);
}

qint64 RoundHalfEven(double value) {
    // Another program may have stored anything: out of range is undefined in C++, so clamp.
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63, exactly representable
    // The default rounding mode rounds halves to even.
    const double rounded = std::nearbyint(value);
    if (rounded >= kLimit) return std::numeric_limits<qint64>::max();
    if (rounded < -kLimit) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(rounded);
}

bool Register(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    return sqlite3_create_collation(db, kCollation, SQLITE_UTF8, nullptr, CompareUtf8) == SQLITE_OK &&
           sqlite3_create_function(db, "InStr", 2, flags, nullptr, InStrFunction, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_function(db, "JetFirst", 1, flags, nullptr, FirstFunction, nullptr, nullptr) ==
               SQLITE_OK;
}

}  // namespace jet
