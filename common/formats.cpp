#include "common/formats.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
QString LongTimeFormat(const QLocale& locale) {
    // The long format names the time zone; the catalogue's moments have none.
    QString format = locale.timeFormat(QLocale::LongFormat);
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    return format.remove(zone).trimmed();
}
}  // namespace

QString FormatDateTime(const QDateTime& moment) {
    if (!moment.isValid()) return QString();
    const QLocale locale;
    QString text = locale.toString(moment.date(), QLocale::ShortFormat);
    if (moment.time() != QTime(0, 0)) text += u' ' + locale.toString(moment.time(), LongTimeFormat(locale));
    return text;
}

std::optional<LocalMoment> ParseMoment(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    qsizetype cut = t.indexOf(u' ');
    if (cut < 0) cut = t.indexOf(u'T');
    const QString datePart = cut < 0 ? t : t.left(cut);
    const QString timePart = cut < 0 ? QString() : t.mid(cut + 1).trimmed();
    const QLocale locale;
    QDate date = QDate::fromString(datePart, Qt::ISODate);
    if (!date.isValid()) {
        QString format = locale.dateFormat(QLocale::ShortFormat);
        const bool shortYear =
            !format.contains(QStringLiteral("yyyy")) && format.contains(QStringLiteral("yy"));
        // A four-digit year is read as written, even where the system writes two.
        if (shortYear)
            date = locale.toDate(datePart,
                                 QString(format).replace(QStringLiteral("yy"), QStringLiteral("yyyy")));
        if (!date.isValid()) {
            date = locale.toDate(datePart, format);
            if (!date.isValid()) return std::nullopt;
            if (shortYear)
                while (date.year() < QDate::currentDate().year() - 80) date = date.addYears(100);
        }
    }
    QTime time(0, 0);
    if (!timePart.isEmpty()) {
        time = QTime::fromString(timePart, Qt::ISODate);
        if (!time.isValid()) time = locale.toTime(timePart, LongTimeFormat(locale));
        if (!time.isValid()) return std::nullopt;
    }
    return LocalMoment{date, time};
}

std::optional<QDateTime> ParseDateTime(const QString& text) {
    const std::optional<LocalMoment> moment = ParseMoment(text);
    if (!moment) return std::nullopt;
    return QDateTime(moment->date, moment->time);
}

QString FormatGeneral(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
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
