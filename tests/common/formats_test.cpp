// Moments read back as the lists and the CSV export write them, in the system's language or in
// ISO form, whatever blanks the system's date holds.
#include <QLocale>
#include <QRegularExpression>
#include <QtTest>

#include "common/formats.h"

// Checks that moments are parsed, written and read back correctly under several locales. The
// functions under test take no locale and follow QLocale's default, which the whole process
// shares, so each table row and each loop step sets it before calling them. Parsing is compared
// with ISO text and with a round trip, formatting with what QLocale itself writes.
class FormatsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void parseMoment_data();
    void parseMoment();
    void writtenMomentsReadBack();
    void writtenAsTheLocaleWrites();
};

void FormatsTest::parseMoment_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("moment");  // ISO, empty for none

    // Integer division drops the last two digits, so 2026 gives 2000 and the year "24" is expected
    // as 2024.
    const int century = QDate::currentDate().year() / 100 * 100;
    QTest::newRow("Italian, two-digit year, last century") << "it_IT"
                                                           << "01/05/99 14:05:09"
                                                           << "1999-05-01T14:05:09";
    QTest::newRow("Italian, two-digit year, this century")
        << "it_IT"
        << "31/12/24" << QStringLiteral("%1-12-31T00:00:00").arg(century + 24);
    QTest::newRow("Italian, four-digit year") << "it_IT"
                                              << "01/05/2020"
                                              << "2020-05-01T00:00:00";
    // A day that does not exist gives no value; it must not roll over into March.
    QTest::newRow("Italian, no such day") << "it_IT"
                                          << "31/02/2020"
                                          << "";
    // Outer blanks are ignored and missing seconds count as zero.
    QTest::newRow("ISO with time") << "it_IT"
                                   << " 2020-02-29 10:30 "
                                   << "2020-02-29T10:30:00";
    QTest::newRow("ISO with T") << "it_IT"
                                << "2020-02-29T10:30:15"
                                << "2020-02-29T10:30:15";
    // A bad time refuses the whole text: the valid date must not come back alone with midnight.
    QTest::newRow("ISO, bad time") << "it_IT"
                                   << "2020-02-29 25:00"
                                   << "";
    // The date holds blanks of its own, so the text cannot simply be split at the first one: here
    // the time follows the third.
    QTest::newRow("blanks in the date") << "C"
                                        << "15 Dec 2026 20:54:26"
                                        << "2026-12-15T20:54:26";
    QTest::newRow("blanks in the date, no time") << "C"
                                                 << "15 Dec 2026"
                                                 << "2026-12-15T00:00:00";
    QTest::newRow("words") << "C"
                           << "domani"
                           << "";
}

void FormatsTest::parseMoment() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, moment);
    QLocale::setDefault(QLocale(locale));
    const std::optional<LocalMoment> parsed = ParseMoment(text);
    // No result becomes an empty string, which is how the table marks texts that must be refused.
    QCOMPARE(parsed ? QDateTime(parsed->date, parsed->time).toString(Qt::ISODate) : QString(), moment);
}

// What FormatDateTime writes, ParseDateTime reads back, in both languages.
void FormatsTest::writtenMomentsReadBack() {
    for (const char* name : {"it_IT", "C", "en_US"}) {
        QLocale::setDefault(QLocale(QLatin1StringView(name)));
        // The samples have no milliseconds, as the written text does not carry them and they would
        // be lost on the way back.
        for (const QDateTime& m :
             {QDateTime(QDate(1999, 5, 1), QTime(14, 5, 9)), QDateTime(QDate(2024, 1, 1), QTime(0, 0)),
              QDateTime(QDate(2011, 11, 30), QTime(23, 59, 59))})
            QCOMPARE(ParseDateTime(FormatDateTime(m)), std::optional<QDateTime>(m));
    }
}

// Dates and times as the locale itself writes them, whether its patterns are written by hand (plain
// numbers: Italian, German) or left to the locale (month names, AM/PM, other digits, other years).
void FormatsTest::writtenAsTheLocaleWrites() {
    // Matches the zone letters of a long time format with the blanks around them, so "HH:mm:ss t"
    // becomes "HH:mm:ss", the form FormatDateTime is held to.
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    for (const char* name : {"it_IT", "de_DE", "C", "en_US", "fr_FR", "ja_JP", "ar_EG", "hu_HU", "fa_IR"}) {
        const QLocale locale{QLatin1StringView(name)};
        QLocale::setDefault(locale);
        const QString timeFormat = locale.timeFormat(QLocale::LongFormat).remove(zone).trimmed();
        // The samples reach the edges of the patterns: one-digit days, months and hours, noon for
        // AM/PM, and a year of only three digits.
        for (const QDateTime& m :
             {QDateTime(QDate(1999, 5, 1), QTime(4, 5, 9)), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)),
              QDateTime(QDate(2003, 1, 9), QTime(12, 0, 1)), QDateTime(QDate(812, 3, 4), QTime(1, 2, 3))}) {
            // The expected text is asked of QLocale at run time, so the test follows the locale
            // data of the Qt it runs with.
            QCOMPARE(FormatShortDate(m.date()), locale.toString(m.date(), QLocale::ShortFormat));
            QCOMPARE(FormatDateTime(m), locale.toString(m.date(), QLocale::ShortFormat) + u' ' +
                                            locale.toString(m.time(), timeFormat));
        }
    }
}

// No widget is used, so a core application without a display is enough.
QTEST_GUILESS_MAIN(FormatsTest)
#include "formats_test.moc"
