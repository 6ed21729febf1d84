#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The system's short date.
QString FormatShortDate(const QDate& date);
// The system's short date and long time, the time left out at midnight.
QString FormatDateTime(const QDateTime& moment);
// A moment written by FormatDateTime, or as "yyyy-MM-dd[ HH:mm[:ss]]"; none for anything else.
// Two-digit years fall within the 80 years before and 20 after today.
std::optional<QDateTime> ParseDateTime(const QString& text);
// The same as a date and a time of day: no time zone is looked up, which counts over many rows.
struct LocalMoment {
    QDate date;
    QTime time;
};
std::optional<LocalMoment> ParseMoment(const QString& text);
// A number in general format: up to 15 significant digits, no trailing zeros, the system's
// decimal separator, no thousands separator.
QString FormatGeneral(double value);
// A fixed-width text as it was typed: its trailing blanks removed.
QString WithoutTrailingBlanks(const QString& text);
// A number typed by the user: an optional sign, digits, and "," or "." alike as the decimal mark;
// no grouping separators, no exponent. None for anything else.
std::optional<double> ParseNumber(const QString& text);
// Characters as the catalogue's column lengths count them, code points: one outside the 16-bit
// range (an emoji) counts once, not as its two UTF-16 halves.
qsizetype CharacterCount(QStringView text);
// The first count characters, never half of one.
QString FirstCharacters(const QString& text, qsizetype count);
// Exactly four decimals with a point (12.5000).
QString FormatFourDecimals(double value);
