#pragma once

#include <QString>
#include <QStringView>

struct sqlite3;

// The text rules the catalogue has always had: equality and searching ignore letter case
// (accented letters included) but not accents; ordering puts accented letters beside their
// base letter. Built on Unicode case folding and decomposition, never on the locale, so that
// an index sorted today is sorted the same way tomorrow.
namespace jet {

// Name of the collation registered on every connection.
inline constexpr const char* kCollation = "JET";

// <0, 0, >0 like strcmp, by the rules above.
int Compare(QStringView a, QStringView b);
bool Equal(QStringView a, QStringView b);

// 1-based position of needle in haystack, 0 when absent; an empty needle is found at 1.
int InStr(QStringView haystack, QStringView needle);

// The first character of a text folded for comparison ("" for an empty text): two texts begin
// with the same character, by the equality rule above, exactly when these are equal.
QString FirstFolded(QStringView text);

// Whole number nearest to value, halves to the even neighbour; beyond the range of qint64 the
// nearest end of it, NaN 0.
qint64 RoundHalfEven(double value);

// Registers the collation and the functions InStr and JetFirst on a connection; false when the
// engine refused one of them.
[[nodiscard]] bool Register(sqlite3* db);

}  // namespace jet
