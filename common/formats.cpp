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

std::optional<QDateTime> ParseDateTime(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    const QLocale locale;
    const QString date = locale.dateFormat(QLocale::ShortFormat);
    const QStringList formats = {date + u' ' + LongTimeFormat(locale),  date,
                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                                 QStringLiteral("yyyy-MM-dd HH:mm"),    QStringLiteral("yyyy-MM-dd")};
    for (const QString& format : formats) {
        QDateTime moment = locale.toDateTime(t, format);
        if (!moment.isValid()) continue;
        if (!format.contains(QStringLiteral("yyyy")) && format.contains(QStringLiteral("yy")))
            while (moment.date().year() < QDate::currentDate().year() - 80) moment = moment.addYears(100);
        return moment;
    }
    return std::nullopt;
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
