// The catalogue's text and number rules, through real SQL on the supplied catalogue.
#include <sqlite3.h>

#include <QScopeGuard>
#include <QtTest>

#include "common/app_error.h"
#include "data/jet.h"
#include "tests/support/fixture.h"

// Checks how text, numbers, dates and identities behave when they pass through SQL and back
// through Query. Several tests set the SQL side, the JET collation and InStr, against the C++
// functions in jet, because both must give the same answer for the same texts. Others store values
// in a fresh TestWorld and read them back, either through the helpers that write as the program
// does or through literal SQL that bypasses them. Tests with a _data partner run once for each of
// its rows.
class JetTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void equality_data();
    void equality();
    void instr_data();
    void instr();
    void orderingKeepsAccentsBesideTheirLetter();
    void collationAgreesWithTextRules();
    void fixedWidthTextReadsPadded();
    void wholeNumbersOnlyInIntegerColumns();
    void extremeStoredNumbersClamp();
    void nullsReadAsEmptyOrZero();
    void datesReadInEveryStoredForm();
    void identityNeverReused();
    void rowCountIsExact();
    void firstFoldedMatchesInStr();
    void instrOverRows();
};

void JetTest::equality_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("accented capitals") << u"città"_qs << u"CITTÀ"_qs << true;
    QTest::newRow("ascii case") << u"Abba"_qs << u"aBBA"_qs << true;
    QTest::newRow("accent matters") << u"citta"_qs << u"città"_qs << false;
    // The longer text has to be b: equality also expects InStr to return 1 exactly when the texts
    // are equal, and "abc" would be found at 1 inside "abc ".
    QTest::newRow("blank matters") << u"abc"_qs << u"abc "_qs << false;
    QTest::newRow("emoji") << u"🎵 x"_qs << u"🎵 X"_qs << true;
}

void JetTest::equality() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    TestWorld world;
    // The four values are bound in order, so a is the left side and the text searched, b the right
    // side and the key.
    Query q = world.Db().Prepare(u"SELECT ? = ? COLLATE JET AS e, InStr(?, ?) AS i"_qs);
    q.BindAll({a, b, a, b});
    QVERIFY(q.Next());
    QCOMPARE(q.Int(QLatin1StringView("e")) == 1, equal);
    QCOMPARE(q.Int(QLatin1StringView("i")) == 1, equal);
    QCOMPARE(jet::Compare(a, b) == 0, equal);
}

void JetTest::instr_data() {
    QTest::addColumn<QString>("haystack");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("position");
    QTest::newRow("case") << u"Il Mare"_qs << u"mar"_qs << 4;
    // The é at position 6 is passed over because its accent differs; the È at 8 matches apart from
    // case.
    QTest::newRow("accents, other case") << u"perché È così"_qs << u"è"_qs << 8;
    QTest::newRow("accent is not its letter") << u"perché"_qs << u"che"_qs << 0;
    QTest::newRow("percent literal") << u"50% off"_qs << u"%"_qs << 3;
    QTest::newRow("percent not a wildcard") << u"abc"_qs << u"a%c"_qs << 0;
    QTest::newRow("underscore literal") << u"a_b"_qs << u"_"_qs << 2;
    QTest::newRow("underscore not a wildcard") << u"axb"_qs << u"a_b"_qs << 0;
    QTest::newRow("double quote") << u"il \"best\""_qs << u"\"b"_qs << 4;
    QTest::newRow("absent") << u"abc"_qs << u"d"_qs << 0;
    QTest::newRow("empty needle") << u"abc"_qs << QString() << 1;
    QTest::newRow("accented key, plain text") << u"cafe"_qs << u"É"_qs << 0;
    // Positions count characters, not stored bytes: M is the 7th character but the 8th byte in
    // UTF-8, where à takes two.
    QTest::newRow("plain key, accented text") << u"Città Mare"_qs << u"MARE"_qs << 7;
    // U+212A, the Kelvin sign, folds to a plain k. A key outside ASCII can therefore still match
    // plain text and must not be ruled out early.
    QTest::newRow("key folding to plain letters") << u"kilo"_qs << u"\u212Ailo"_qs << 1;
    QTest::newRow("at the very end") << u"abcd"_qs << u"CD"_qs << 3;
    QTest::newRow("key longer than text") << u"ab"_qs << u"abc"_qs << 0;
}

void JetTest::instrOverRows() {
    // One key over many rows, plain and accented, as a search runs it.
    TestWorld world;
    // The NULL row gives NULL, which group_concat leaves out, so five rows yield four positions.
    // For "mar" these are 4, 7, 1 and 0.
    Query q = world.Db().Prepare(
        u"SELECT group_concat(InStr(t, ?), ',') FROM (SELECT 'Il Mare' AS t UNION ALL SELECT 'città marè' "
        "UNION ALL SELECT 'MARMELLATA' UNION ALL SELECT NULL UNION ALL SELECT 'x')"_qs);
    for (const auto& [key, positions] :
         {std::pair{u"mar"_qs, u"4,7,1,0"_qs}, std::pair{u"MARÈ"_qs, u"0,7,0,0"_qs}}) {
        // The second key is bound while the statement still stands on its first result, so Bind
        // has to make it ready to run again.
        q.Bind(1, key);
        QVERIFY(q.Next());
        QCOMPARE(q.TextAt(0), positions);
    }
}

void JetTest::instr() {
    QFETCH(QString, haystack);
    QFETCH(QString, needle);
    QFETCH(int, position);
    TestWorld world;
    Query q = world.Db().Prepare(u"SELECT InStr(?, ?)"_qs);
    // The empty-needle row carries a null QString. It is swapped for an empty, non-null one so
    // that the key is a text of no length and not a missing value.
    q.BindAll({haystack, needle.isNull() ? QString(u""_qs) : needle});
    QVERIFY(q.Next());
    QCOMPARE(q.IntAt(0), position);
}

void JetTest::orderingKeepsAccentsBesideTheirLetter() {
    TestWorld world;
    // Added out of order on purpose. By plain code points "Bravo" would come first and "àrea"
    // last, after "zebra".
    for (const QString& t : {u"zebra"_qs, u"àrea"_qs, u"Bravo"_qs, u"area"_qs, u"arco"_qs})
        AddTitle(world.Db(), {.titolo = t});
    Query q = world.Db().Prepare(u"SELECT Titolo FROM Materiali ORDER BY Titolo COLLATE JET ASC"_qs);
    QStringList order;
    while (q.Next()) order.append(q.TextAt(0));
    QCOMPARE(order, (QStringList{u"arco"_qs, u"area"_qs, u"àrea"_qs, u"Bravo"_qs, u"zebra"_qs}));
}

void JetTest::collationAgreesWithTextRules() {
    // The collation reads the stored bytes in place; it must order every pair as the rules do on
    // the decoded text, malformed bytes included (read as Qt reads them).
    const QList<QByteArray> texts = {"arco",
                                     "Area",
                                     "\xc3\xa0rea",
                                     "\xc3\x80REA",
                                     "area\xc3\xa0",
                                     "\xc3\x89poca",
                                     "epoca",
                                     "\xc3\x96l",
                                     "ol",
                                     "Stra\xc3\x9f"
                                     "e",
                                     "STRA\xe1\xba\x9e"
                                     "E",
                                     "strasse",
                                     "\xe2\x84\xaa"
                                     "elvin",
                                     "kelvin",
                                     "\xf0\x9f\x8e\xb5 x",
                                     "\xf0\x9f\x8e\xb5 X",
                                     "\xf0\x90\x90\x80",
                                     "\xf0\x90\x90\xa8",
                                     "a\xcc\x80",
                                     "\xc3\x28",
                                     "a\xc3",
                                     "a\xe0\x80\x80",
                                     "\xed\xa0\x80x",
                                     "\xef\xbb\xbf"
                                     "abc",
                                     "abc",
                                     "a\xf4\x90\x80\x80",
                                     "citt\xc3\xa0 n. 12",
                                     "CITT\xc3\x80 N. 2",
                                     "citt\xc3\xa0 n. 12\xc3\xa8",
                                     ""};
    TestWorld world;
    sqlite3_stmt* q = nullptr;
    // The texts are bound as blobs to keep malformed bytes unchanged, and the casts turn them into
    // text without altering them. Without the casts SQLite would compare blobs byte by byte and
    // never call the collation.
    QCOMPARE(sqlite3_prepare_v2(
                 world.Db().Handle(),
                 "SELECT CASE WHEN a = b COLLATE JET THEN 0 WHEN a < b COLLATE JET THEN -1 ELSE 1 END "
                 "FROM (SELECT CAST(?1 AS TEXT) AS a, CAST(?2 AS TEXT) AS b)",
                 -1, &q, nullptr),
             SQLITE_OK);
    // The checks below return from the function when they fail, so the statement is released by a
    // guard. Declared after the world, it runs before the connection closes.
    const auto finalize = qScopeGuard([q] { sqlite3_finalize(q); });
    // Each pair is tried in both directions and each text against itself, so an order that
    // contradicts itself shows up too.
    for (const QByteArray& a : texts) {
        for (const QByteArray& b : texts) {
            // SQLite refuses new bindings on a statement that has been stepped and not reset.
            sqlite3_reset(q);
            // For the empty text constData still points at a byte, so a blob of length zero is
            // bound; a null pointer would bind NULL.
            sqlite3_bind_blob(q, 1, a.constData(), static_cast<int>(a.size()), SQLITE_TRANSIENT);
            sqlite3_bind_blob(q, 2, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            QCOMPARE(sqlite3_step(q), SQLITE_ROW);
            const int expected = jet::Compare(QString::fromUtf8(a), QString::fromUtf8(b));
            // Compare promises only a sign here, so its result is reduced to -1, 0 or 1: a 5
            // becomes 1 - 0 = 1.
            QVERIFY2(sqlite3_column_int(q, 0) == (expected > 0) - (expected < 0),
                     (a.toHex() + " vs " + b.toHex()).constData());
        }
    }
}

void JetTest::fixedWidthTextReadsPadded() {
    TestWorld world;
    // Copertina reads back five characters wide, so ".jpg" gains one blank, and "M1" is filled up
    // to 100.
    const qint64 id = AddTitle(world.Db(), {.marcatore = u"M1"_qs, .copertina = u".jpg"_qs});
    Query q = world.Db().Prepare(u"SELECT * FROM Materiali WHERE IDMateriale=?"_qs);
    q.Bind(1, id);
    QVERIFY(q.Next());
    QCOMPARE(q.Text(QLatin1StringView("Copertina")), u".jpg "_qs);
    QCOMPARE(q.Text(QLatin1StringView("Marcatore")).size(), 100);
    // No title was given, so this is the one AddTitle supplies; it comes back without padding.
    QCOMPARE(q.Text(QLatin1StringView("Titolo")), u"Titolo"_qs);
}

void JetTest::wholeNumbersOnlyInIntegerColumns() {
    TestWorld world;
    const struct {
        double written;
        // Halves go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and -2.5 becomes -2.
        qint64 read;
    } cases[] = {{-0.01, 0}, {2.5, 2}, {3.5, 4}, {7.0, 7}, {-2.5, -2}};
    for (const auto& c : cases) {
        const qint64 id = AddTitle(world.Db(), {.voto = c.written});
        Query q =
            world.Db().Prepare(u"SELECT Voto, typeof(Voto) AS kind FROM Materiali WHERE IDMateriale=?"_qs);
        q.Bind(1, id);
        QVERIFY(q.Next());
        QCOMPARE(q.Int(QLatin1StringView("Voto")), c.read);
        QCOMPARE(q.Double(QLatin1StringView("Voto")), double(c.read));
        // SQLite would store 2.5 in such a column as a real, so "integer" proves that the rounding
        // happens on writing and not only on reading.
        QCOMPARE(q.Text(QLatin1StringView("kind")), u"integer"_qs);
    }
}

// Another program may store anything in Voto; reading it must stay defined (UBSan checks).
void JetTest::extremeStoredNumbersClamp() {
    TestWorld world;
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    // Quoted entries are stored from text, the rest from numeric literals. 9e999 overflows to
    // infinity, and 9223372036854775807.0 rounds up to 2^63, one more than a qint64 holds, so both
    // must clamp to the maximum. Text that is no number reads as 0.
    const struct {
        const char* stored;
        qint64 read;
    } cases[] = {{"1e300", kMax},
                 {"-1e300", kMin},
                 {"9e999", kMax},
                 {"-9e999", kMin},
                 {"'1e300'", kMax},
                 {"'99999999999999999999'", kMax},
                 {"'nan'", 0},
                 {"9223372036854775807.0", kMax},
                 {"-9223372036854775808.0", kMin}};
    for (const auto& c : cases) {
        // The value is spliced into the SQL and not bound, so it reaches the column without the
        // rounding that the writing helpers apply. Exec has to run both statements.
        world.Db().Exec(u"DELETE FROM Materiali; INSERT INTO Materiali (Quantita, Voto) VALUES (1, "_qs +
                        QLatin1StringView(c.stored) + u')');
        Query q = world.Db().Prepare(u"SELECT Voto FROM Materiali"_qs);
        QVERIFY(q.Next());
        QCOMPARE(q.Int(QLatin1StringView("Voto")), c.read);
    }
    // NaN has no nearest whole number, and converting it to an integer is undefined in C++, so 0
    // is the agreed result.
    QCOMPARE(jet::RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
}

void JetTest::nullsReadAsEmptyOrZero() {
    TestWorld world;
    world.Db().Exec(u"INSERT INTO Materiali (Quantita) VALUES (0)"_qs);
    // Nothing reads this row; it shows only that a reminder can be stored with its quantity alone.
    world.Db().Exec(u"INSERT INTO Promemoria (Quantita) VALUES (0)"_qs);
    Query q = world.Db().Prepare(u"SELECT * FROM Materiali"_qs);
    QVERIFY(q.Next());
    QCOMPARE(q.Text(QLatin1StringView("Titolo")), QString());
    QCOMPARE(q.Int(QLatin1StringView("Tipo")), 0);
    QCOMPARE(q.Double(QLatin1StringView("Voto")), 0.0);
    QCOMPARE(q.Text(QLatin1StringView("Nota")), QString());
    // A missing value stays empty: the blanks that fill up a short Copertina are not added to
    // NULL.
    QCOMPARE(q.Text(QLatin1StringView("Copertina")), QString());
    QVERIFY(!q.DateTime(QLatin1StringView("DataInserimento")).isValid());
}

void JetTest::datesReadInEveryStoredForm() {
    TestWorld world;
    const QDateTime morning(QDate(2020, 5, 1), QTime(10, 7, 9));
    // Blanks around the value are ignored, a date alone means midnight, and a day that does not
    // exist, 30 February, gives an invalid QDateTime instead of rolling over into March.
    const struct {
        const char* stored;
        QDateTime read;
    } cases[] = {{"2020-05-01 10:07:09", morning},
                 {" 2020-05-01 10:07:09 ", morning},
                 {"2020-05-01T10:07:09", morning},
                 {"2020-05-01", QDateTime(QDate(2020, 5, 1), QTime(0, 0))},
                 {"2020-02-30 10:07:09", {}}};
    for (const auto& c : cases) {
        // Leaves one row per case, so the query needs no condition to find it.
        world.Db().Exec(u"DELETE FROM Materiali"_qs);
        world.Db().Append(u"Materiali"_qs,
                          {{u"Quantita"_qs, 1}, {u"DataInserimento"_qs, QString::fromLatin1(c.stored)}});
        Query q = world.Db().Prepare(u"SELECT DataInserimento FROM Materiali"_qs);
        QVERIFY(q.Next());
        QCOMPARE(q.DateTime(QLatin1StringView("DataInserimento")), c.read);
    }
}

void JetTest::identityNeverReused() {
    TestWorld world;
    const qint64 first = AddTitle(world.Db(), {});
    const qint64 second = AddTitle(world.Db(), {});
    // With ordinary SQLite row ids an emptied table would start again from 1, so a larger id shows
    // that used numbers are remembered.
    world.Db().Exec(u"DELETE FROM Materiali"_qs);
    QVERIFY(AddTitle(world.Db(), {}) > second);
    QVERIFY(second > first);
    const qint64 type = AddType(world.Db(), u"Nuovo"_qs, 9);
    // Only the newest type goes. Its number is the one that taking the highest remaining id plus
    // one would hand out again.
    world.Db().Exec(u"DELETE FROM Tipi WHERE IDTipo="_qs + QString::number(type));
    QVERIFY(AddType(world.Db(), u"Altro"_qs, 9) > type);
}

void JetTest::rowCountIsExact() {
    TestWorld world;
    // T0 to T2 are marked deleted, which leaves T3 to T6, four titles, for the query.
    for (int i = 0; i < 7; ++i)
        AddTitle(world.Db(),
                 {.titolo = u"T"_qs + QString::number(i), .eliminato = i < 3 ? u"Y"_qs : u"N"_qs});
    Query q = world.Db().Prepare(u"SELECT * FROM Materiali WHERE Eliminato=?"_qs);
    q.Bind(1, u"N"_qs);
    // Counting comes before walking on purpose: RowCount must leave the query at its start, with
    // the bound value still in place, or the walk would not find all four.
    QCOMPARE(q.RowCount(), 4);
    int walked = 0;
    while (q.Next()) ++walked;
    QCOMPARE(walked, 4);
    Query none = world.Db().Prepare(u"SELECT * FROM Materiali WHERE Titolo=?"_qs);
    none.Bind(1, u"assente"_qs);
    QCOMPARE(none.RowCount(), 0);
}

void JetTest::firstFoldedMatchesInStr() {
    const QStringList texts = {u"abba"_qs, u"ABBA"_qs, u"àrea"_qs, u"Àrea"_qs,
                               u"area"_qs, u""_qs,     u"🎵"_qs,    u"ß"_qs};
    for (const QString& a : texts)
        for (const QString& b : texts) {
            // A character outside the basic plane takes two UTF-16 units, so the note emoji needs
            // both; one unit alone would be half a character.
            const QString initial = b.left(b.isEmpty() ? 0 : (b.at(0).isHighSurrogate() ? 2 : 1));
            // An empty key is found at 1 in every text, so it says nothing about first letters.
            if (initial.isEmpty()) continue;
            // Equal first folded characters must mean exactly that InStr finds the initial at 1.
            // "ABBA" with "a" satisfies both sides, "àrea" with "a" neither, and the empty text
            // must not match an initial.
            QCOMPARE(jet::FirstFolded(a) == jet::FirstFolded(initial), jet::InStr(a, initial) == 1);
        }
}

QTEST_MAIN(JetTest)
#include "jet_test.moc"
