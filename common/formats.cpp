#include "common/formats.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {
QString LongTimeFormat(const QLocale& locale) {
    // The long format names the time zone; the catalogue's moments have none.
    QString format = locale.timeFormat(QLocale::LongFormat);
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    return format.remove(zone).trimmed();
}
}  // namespace

namespace {
// The formats of the locale in use, looked up again only when it changes: an export formats a
// date per title.
// Whether a pattern holds only numbers of the day, month, year (two or four digits), hour, minute
// and second, between marks that are neither letters nor quotes: such a pattern is written below
// as QLocale writes it, at a fraction of the cost.
bool IsNumericPattern(const QString& pattern) {
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run) == c) ++run;
        if (QStringLiteral("dMHms").contains(c)) {
            if (run > 2) return false;
        } else if (c == u'y') {
            if (run != 2 && run != 4) return false;
        } else if (c.isLetter() || c == u'\'' || c.isDigit()) {
            return false;
        }
        i += run;
    }
    return true;
}

void AppendNumber(QString& text, int value, qsizetype width) {
    const QString digits = QString::number(value);
    for (qsizetype i = digits.size(); i < width; ++i) text += u'0';
    text += digits;
}

struct DateFormats {
    QLocale locale;
    QString shortDate;
    QString longTime;
    bool numeric = false;  // both patterns numeric, and the locale writes ASCII digits
};
bool WritesAsLocale(const DateFormats& formats);

const DateFormats& CurrentDateFormats() {
    thread_local std::optional<DateFormats> formats;
    const QLocale locale;
    if (!formats || !(formats->locale == locale)) {
        formats = DateFormats{locale, locale.dateFormat(QLocale::ShortFormat), LongTimeFormat(locale)};
        formats->numeric = locale.zeroDigit() == QStringLiteral("0") &&
                           IsNumericPattern(formats->shortDate) && IsNumericPattern(formats->longTime) &&
                           WritesAsLocale(*formats);
    }
    return *formats;
}

void AppendPattern(QString& text, const QString& pattern, const QDate& date, const QTime& time) {
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run) == c) ++run;
        switch (c.unicode()) {
            case u'd':
                AppendNumber(text, date.day(), run);
                break;
            case u'M':
                AppendNumber(text, date.month(), run);
                break;
            case u'y':
                AppendNumber(text, run == 2 ? date.year() % 100 : date.year(), run);
                break;
            case u'H':
                AppendNumber(text, time.hour(), run);
                break;
            case u'm':
                AppendNumber(text, time.minute(), run);
                break;
            case u's':
                AppendNumber(text, time.second(), run);
                break;
            default:
                text.append(QStringView(pattern).mid(i, run));
        }
        i += run;
    }
}

// The system's dates may take their digits from another category than its numbers: the own
// writing is used only where it gives what the locale gives.
bool WritesAsLocale(const DateFormats& formats) {
    for (const QDateTime& probe :
         {QDateTime(QDate(2009, 1, 2), QTime(3, 4, 5)), QDateTime(QDate(2001, 12, 31), QTime(23, 59, 58))}) {
        QString date;
        AppendPattern(date, formats.shortDate, probe.date(), {});
        QString time;
        AppendPattern(time, formats.longTime, {}, probe.time());
        if (date != formats.locale.toString(probe.date(), formats.shortDate) ||
            time != formats.locale.toString(probe.time(), formats.longTime))
            return false;
    }
    return true;
}

QString DateText(const DateFormats& formats, const QDate& date) {
    // Years of four digits only: QLocale has its own ways with others.
    if (!formats.numeric || date.year() < 1000 || date.year() > 9999)
        return formats.locale.toString(date, formats.shortDate);
    QString text;
    text.reserve(formats.shortDate.size() + 4);
    AppendPattern(text, formats.shortDate, date, {});
    return text;
}

QString TimeText(const DateFormats& formats, const QTime& time) {
    if (!formats.numeric) return formats.locale.toString(time, formats.longTime);
    QString text;
    text.reserve(formats.longTime.size() + 2);
    AppendPattern(text, formats.longTime, {}, time);
    return text;
}
}  // namespace

QString FormatShortDate(const QDate& date) {
    return DateText(CurrentDateFormats(), date);
}

QString FormatDateTime(const QDateTime& moment) {
    if (!moment.isValid()) return QString();
    const DateFormats& formats = CurrentDateFormats();
    QString text = DateText(formats, moment.date());
    if (moment.time() != QTime(0, 0)) text += u' ' + TimeText(formats, moment.time());
    return text;
}

std::optional<LocalMoment> ParseMoment(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    const QLocale locale;
    const auto timeOf = [&](const QString& part) -> std::optional<QTime> {
        if (part.isEmpty()) return QTime(0, 0);
        QTime time = QTime::fromString(part, Qt::ISODate);
        if (!time.isValid()) time = locale.toTime(part, LongTimeFormat(locale));
        return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
    };
    const auto moment = [&](const QDate& date, const QString& timePart) -> std::optional<LocalMoment> {
        // The end of a day is the start of the next, not of the same one.
        static const QRegularExpression endOfDay(QStringLiteral("^24:00(:00([.,]0+)?)?$"));
        if (endOfDay.match(timePart).hasMatch()) return LocalMoment{date.addDays(1), QTime(0, 0)};
        const std::optional<QTime> time = timeOf(timePart);
        if (!time) return std::nullopt;
        return LocalMoment{date, *time};
    };
    qsizetype cut = t.indexOf(u' ');
    if (cut < 0) cut = t.indexOf(u'T');
    if (const QDate iso = QDate::fromString(cut < 0 ? t : t.left(cut), Qt::ISODate); iso.isValid())
        return moment(iso, cut < 0 ? QString() : t.mid(cut + 1).trimmed());
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    const bool shortYear = !format.contains(QStringLiteral("yyyy")) && format.contains(QStringLiteral("yy"));
    // A four-digit year is read as written, even where the system writes two.
    QStringList formats = {format};
    if (shortYear) formats.prepend(QString(format).replace(QStringLiteral("yy"), QStringLiteral("yyyy")));
    for (const QString& f : formats) {
        // The date takes as many blanks as its format has ("15 dic 2026 20:54:26").
        qsizetype end = -1;
        for (qsizetype blanks = f.count(u' '); blanks >= 0; --blanks)
            if ((end = t.indexOf(u' ', end + 1)) < 0) break;
        QDate date = locale.toDate(end < 0 ? t : t.left(end), f);
        if (!date.isValid()) continue;
        if (f == format && shortYear)
            while (date.year() < QDate::currentDate().year() - 80) date = date.addYears(100);
        return moment(date, end < 0 ? QString() : t.mid(end + 1).trimmed());
    }
    return std::nullopt;
}

std::optional<QDateTime> ParseDateTime(const QString& text) {
    const std::optional<LocalMoment> moment = ParseMoment(text);
    if (!moment) return std::nullopt;
    return QDateTime(moment->date, moment->time);
}

QString FormatGeneral(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // A whole number (every rating) reads the same either way, and much sooner as an integer.
    if (std::trunc(value) == value && std::abs(value) < 1e15 && !(value == 0 && std::signbit(value)))
        return locale.toString(static_cast<qint64>(value));
    return locale.toString(value, 'g', 15);
}

QString WithoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ') --end;
    return text.left(end);
}

QString FormatFourDecimals(double value) {
    return QString::number(value, 'f', 4);
}

std::optional<double> ParseNumber(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    int marks = 0, digits = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if ((c == u'-' || c == u'+') && i == 0) continue;
        if (c == u'.' || c == u',') {
            if (++marks > 1) return std::nullopt;
            t[i] = u'.';
        } else if (c >= u'0' && c <= u'9') {
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

qsizetype CharacterCount(QStringView text) {
    qsizetype count = text.size();
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate()) --count;
    return count;
}

QString FirstCharacters(const QString& text, qsizetype count) {
    qsizetype end = 0;
    for (qsizetype taken = 0; taken < count && end < text.size(); ++taken)
        end += (text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate())
                   ? 2
                   : 1;
    return text.left(end);
}
