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
