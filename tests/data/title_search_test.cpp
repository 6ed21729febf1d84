// The search through its index finds exactly what reading every title with InStr finds, in the
// same order, on awkward text and as titles are added, edited, deleted and restored.
#include <QtTest>

#include "data/search_index.h"
#include "data/title_search.h"
#include "data/titles.h"
#include "tests/support/fixture.h"

namespace {
// Both tests below expect counts that rest on this exact list, so a row added or changed here can
// shift them. "città", for example, must find the first two titles and not "citta senza accento".
void AddAwkwardTitles(Database& db) {
    AddTitle(db, {.titolo = u"Città di notte"_qs, .marcatore = u"Scaffale A"_qs, .numerazione = u"N-12"_qs});
    AddTitle(db, {.titolo = u"CITTÀ DEL SOLE"_qs, .tipo = 2, .nota = u"prima edizione"_qs});
    AddTitle(db, {.titolo = u"citta senza accento"_qs, .tipo = 4});
    AddTitle(db, {.titolo = u"Il \"vero\" 100%"_qs, .nota = u"50% di sconto"_qs});
    AddTitle(db, {.titolo = u"a_b_c"_qs});
    AddTitle(db, {.titolo = u"axbxc"_qs});
    AddTitle(db, {.titolo = u"Straße blu"_qs});
    AddTitle(db, {.titolo = u"STRAẞE ROSSA"_qs});  // capital sharp s
    AddTitle(db, {.titolo = u"strasse verde"_qs});
    AddTitle(db, {.titolo = u"İstanbul"_qs});
    AddTitle(db, {.titolo = u"istanbul live"_qs});
    AddTitle(db, {.titolo = u"Temperatura 300 \u212A"_qs});  // Kelvin sign
    AddTitle(db, {.titolo = u"Οδυσσεύς"_qs});
    AddTitle(db, {.titolo = u"\U0001F3B5 Musica \U0001F3B5"_qs});
    AddTitle(db, {.titolo = u"\u13A0\u13A1\u13A2 canti"_qs});  // Cherokee capitals
    AddTitle(db, {.titolo = u"Mare eliminato"_qs, .eliminato = u"Y"_qs});
    AddTitle(db, {.titolo = u"Il mare"_qs, .tipo = 4, .numerazione = u"7"_qs});
    AddTitle(db, {.titolo = u"Marmellata"_qs, .numerazione = u"N12"_qs});
    AddTitle(db, {.titolo = u"Luna"_qs, .marcatore = u"Marco"_qs});
    AddTitle(db, {.titolo = u"Sole"_qs, .tipo = 4, .nota = u"dal mare"_qs});
    AddTitle(db, {.titolo = u"mare"_qs, .eliminato = u"N"_qs});
}

// The ids stay in the order in which the search delivers them, so comparing two of these lists
// compares the order as well as the contents.
QList<qint64> Ids(Database& db, const SearchCriteria& criteria) {
    QList<qint64> ids;
    Query found = SearchTitles(db, criteria);
    while (found.Next()) ids.append(found.IntAt(0));
    return ids;
}

// The same search on the same catalogue read title by title, as before the index existed.
QList<qint64> ScannedIds(Database& db, const SearchCriteria& criteria) {
    Transaction withoutIndex(db);  // never committed: the index comes back
    DropSearchIndex(db);
    const QList<qint64> ids = Ids(db, criteria);
    // By now the ids are copied out and the query inside Ids is gone. The cache is emptied before
    // the transaction's destructor rolls back, so no statement cached while the index was dropped
    // outlives that state.
    db.ClearStatementCache();
    return ids;
}

// Inserting this command word into the column named after the full-text table stores no row: it
// makes the index check its own structure, and the statement fails if the check does. There is no
// assertion here, so a failure shows through the way Exec reports it.
void VerifyIndexMatchesTitles(Database& db) {
    db.Exec(u"INSERT INTO MaterialiTesto (MaterialiTesto) VALUES ('integrity-check')"_qs);
}

SearchCriteria Title(const QString& key) {
    SearchCriteria c;
    c.title = key;
    return c;
}
}  // namespace

// A QTest data column carries its values as QVariant, so the type has to be known to the meta-type
// system. The macro must stand outside any namespace.
Q_DECLARE_METATYPE(SearchCriteria)

class TitleSearchTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void sameAsScan_data();
    void sameAsScan();
    void indexFollowsEveryChange();
};

// In each row "indexed" is the answer wanted from SearchUsesIndex and "found" is the number of
// titles wanted. The second is counted by hand from AddAwkwardTitles.
void TitleSearchTest::sameAsScan_data() {
    QTest::addColumn<SearchCriteria>("criteria");
    QTest::addColumn<bool>("indexed");
    QTest::addColumn<int>("found");
    const auto with = [](auto change) {
        SearchCriteria c;
        change(c);
        return c;
    };
    QTest::newRow("accented capitals") << Title(u"città"_qs) << true << 2;
    QTest::newRow("accent is not its letter") << Title(u"CITTA"_qs) << true << 1;
    QTest::newRow("quotes") << Title(u"\"vero\""_qs) << true << 1;
    // Pasted unescaped between quotes, this key would close the phrase and become an OR that finds
    // the titles with "mare". Taken as plain text it occurs in no title, hence 0.
    QTest::newRow("fts operators are text") << Title(u"vero\" OR \"mare"_qs) << true << 0;
    QTest::newRow("percent") << Title(u"00%"_qs) << true << 1;
    // With LIKE the underscore would stand for any character and "axbxc" would match too.
    QTest::newRow("underscore is no wildcard") << Title(u"a_b"_qs) << true << 1;
    QTest::newRow("capital sharp s") << Title(u"straße"_qs) << true << 2;
    QTest::newRow("dotted capital i") << Title(u"İst"_qs) << true << 1;
    QTest::newRow("plain i is not dotted İ") << Title(u"ist"_qs) << true << 1;
    QTest::newRow("kelvin sign") << Title(u"300 k"_qs) << true << 1;
    QTest::newRow("final sigma") << Title(u"ΣΣΕΎΣ"_qs) << true << 1;
    QTest::newRow("emoji") << Title(u"\U0001F3B5 mu"_qs) << true << 1;
    // These are the small Cherokee letters, whose capitals are in the title with "canti". The scan
    // matches them across case, so the search has to give up the index here or it would lose that
    // title.
    QTest::newRow("folds the index does not share") << Title(u"\uAB70\uAB71\uAB72"_qs) << false << 1;
    // Two letters are too few for the index. The scan finds "Il mare", "Marmellata" and "mare",
    // and leaves out the deleted "Mare eliminato".
    QTest::newRow("two letters scan") << Title(u"ar"_qs) << false << 3;
    QTest::newRow("three blanks") << Title(u"   "_qs) << true << 0;
    QTest::newRow("order of the marker") << with([](SearchCriteria& c) { c.marker = u"a"_qs; }) << false << 2;
    QTest::newRow("notes") << with([](SearchCriteria& c) { c.notes = u"MARE"_qs; }) << true << 1;
    QTest::newRow("numbering") << with([](SearchCriteria& c) { c.numbering = u"n12"_qs; }) << true << 1;
    // When all conditions must hold, one key long enough for the index narrows the candidates, and
    // the one-letter key is tested on those. "CITTÀ DEL SOLE" drops out because it has no
    // numbering.
    QTest::newRow("and, one short key") << with([](SearchCriteria& c) {
        c.title = u"città"_qs;
        c.numbering = u"N"_qs;
    }) << true << 1;
    QTest::newRow("and, type") << with([](SearchCriteria& c) {
        c.title = u"mare"_qs;
        c.typeId = 4;
    }) << true << 1;
    QTest::newRow("or") << with([](SearchCriteria& c) {
        c.title = u"luna"_qs;
        c.notes = u"edizione"_qs;
        c.useOr = true;
    }) << true << 2;
    // "Luna" comes from the text, and the three titles of type 4 come from the type, which makes
    // 4. A type joined by OR does not rule out the index.
    QTest::newRow("or, type") << with([](SearchCriteria& c) {
        c.title = u"luna"_qs;
        c.typeId = 4;
        c.useOr = true;
    }) << true << 4;
    // Under OR a title may match by "da" alone, which the index cannot look up, so its candidates
    // would be incomplete and the search must scan.
    QTest::newRow("or, one short key scans") << with([](SearchCriteria& c) {
        c.title = u"sole"_qs;
        c.notes = u"da"_qs;
        c.useOr = true;
    }) << false << 2;
    QTest::newRow("deleted") << with([](SearchCriteria& c) {
        c.title = u"mare"_qs;
        c.deleted = true;
    }) << true << 1;
}

void TitleSearchTest::sameAsScan() {
    QFETCH(SearchCriteria, criteria);
    QFETCH(bool, indexed);
    QFETCH(int, found);
    // Alone, the awkward titles are few enough for the index's candidates to be checked along the
    // order's index; among many others, each candidate is fetched by its identity.
    for (const int others : {0, 1000}) {
        TestWorld world;
        Database& db = world.Db();
        AddAwkwardTitles(db);
        // The filler must match none of the criteria, because "found" is the same in both rounds.
        // 1 + i % 3 gives types 1 to 3, so the cases on type 4 keep their counts, and marker,
        // numbering and notes are not set.
        if (others > 0)
            db.Exec(
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                               "INSERT INTO Materiali (Titolo, Tipo, Quantita, Eliminato) "
                               "SELECT 'Qwz ' || i, 1 + i % 3, 1, 'N' FROM n")
                    .arg(others));
        QVERIFY(HasSearchIndex(db));
        // Checked apart from the results, since a search that quietly fell back to scanning would
        // still return the right titles.
        QCOMPARE(SearchUsesIndex(db, criteria), indexed);
        const QList<qint64> ids = Ids(db, criteria);
        QCOMPARE(ids, ScannedIds(db, criteria));
        // Equal lists alone would also pass if both ways failed alike, for instance by finding
        // nothing.
        QCOMPARE(ids.size(), found);
    }
}

// One title is added, edited, deleted, restored and removed, and after each step the index must
// agree with a scan and with a fixed count.
void TitleSearchTest::indexFollowsEveryChange() {
    TestWorld world;
    Database& db = world.Db();
    AddAwkwardTitles(db);
    // The expected lists below go by position: "mare", "lago" and "città" in the title, then
    // "rara" in the notes.
    const QList<SearchCriteria> keys = {Title(u"mare"_qs), Title(u"lago"_qs), Title(u"città"_qs), [] {
                                            SearchCriteria c;
                                            c.notes = u"rara"_qs;
                                            return c;
                                        }()};
    const auto check = [&](const char* step, const QList<int>& expected) {
        VerifyIndexMatchesTitles(db);
        for (int k = 0; k < keys.size(); ++k) {
            const QList<qint64> ids = Ids(db, keys[k]);
            QVERIFY2(ids == ScannedIds(db, keys[k]), step);
            QVERIFY2(ids.size() == expected[k], qPrintable(QStringLiteral("%1, key %2: %3 found")
                                                               .arg(QLatin1StringView(step))
                                                               .arg(k)
                                                               .arg(ids.size())));
        }
    };
    check("start", {2, 0, 2, 0});
    const qint64 lake = AppendTitle(db, {.titolo = u"Sul lago"_qs, .tipo = 1}, QDateTime::currentDateTime());
    check("added", {2, 1, 2, 0});
    TitleRecord record = *LoadTitleById(db, lake);
    // The edit takes "lago" out and brings "mare" and "città" in, so the check sees both that new
    // text is found and that the old text is no longer found.
    record.titolo = u"Sul mare di città"_qs;
    record.nota = u"Edizione rara"_qs;
    SaveTitleRecord(db, record);
    check("edited", {3, 0, 3, 1});
    SetTitleFlag(db, lake, DeletedFlag::Yes);
    check("deleted", {2, 0, 2, 0});
    SetTitleFlag(db, lake, DeletedFlag::No);
    check("restored", {3, 0, 3, 1});
    // DeleteTitlesWithFlag works by flag, so the restored title must be flagged again first. "Mare
    // eliminato" goes with it, and the counts of live titles stay at {2, 0, 2, 0}.
    SetTitleFlag(db, lake, DeletedFlag::Yes);
    DeleteTitlesWithFlag(db, DeletedFlag::Yes);
    check("removed for good", {2, 0, 2, 0});
}

QTEST_GUILESS_MAIN(TitleSearchTest)
#include "title_search_test.moc"
