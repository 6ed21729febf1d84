// The order, grouping and totals shared by the web page and text exports.
#include <QtTest>

#include "data/export_sequence.h"
#include "tests/support/fixture.h"

namespace {
// Walks the export sequence over a small catalogue and turns what the sink receives into lines, so
// that order, grouping and totals can be compared as plain lists. WalkOf does the recording. modes
// runs the walks without groups from a table, and groupValues passes the values found by
// GroupValues back into the walk as its groups. The last two tests leave most of the walking aside
// and check how an order choice becomes column names. In a grouped walk the groups have to belong
// to the element that orders it, so both are set together.
struct Walked {
    QStringList lines;  // "[group count]" and titles in order
    ExportTotals totals;
};

// The callbacks write into the local result by reference, which works because the walk calls them
// before it returns its totals. A walk gives lines such as "[Jazz 1]" followed by
// "Charlie/Vinili".
Walked WalkOf(Database& db, const ExportSequenceOptions& options) {
    Walked w;
    ExportSequenceSink sink;
    // The count arrives with the heading, ahead of the titles, so a count that disagrees with the
    // titles listed under it shows in the comparison.
    sink.group = [&](const GroupValue& g, qint64 count) {
        w.lines.append(QStringLiteral("[%1 %2]").arg(g.text).arg(count));
    };
    sink.title = [&](const ExportTitle& t) { w.lines.append(t.record.titolo + u'/' + t.typeText); };
    w.totals = WalkExportSequence(db, options, sink);
    return w;
}

// Keeps just the shown text and leaves out the value used for searching, which for a type is its
// id.
QStringList Texts(const QList<GroupValue>& values) {
    QStringList texts;
    for (const GroupValue& v : values) texts.append(v.text);
    return texts;
}

// Two types in an order unlike their identities, case variants of a marker stored with and
// without padding, two titles of one day, a deleted title with a loan, a title of a missing type.
struct Catalogue {
    // The ids given by the database. A group of a type is found by its id, so groupValues needs
    // one of them to build a group by hand.
    qint64 vinili, cassette;
    explicit Catalogue(Database& db) {
        // The types already in the new catalogue are removed, so the two added here are the only
        // ones.
        db.Exec(QStringLiteral("DELETE FROM Tipi"));
        // Added first but placed second: Vinili has position 2 and Cassette position 1. Sorting by
        // id and sorting by Ordine thus give opposite results, and a mix-up cannot pass.
        vinili = AddType(db, QStringLiteral("Vinili"), 2);
        cassette = AddType(db, QStringLiteral("Cassette"), 1);
        const QDateTime day(QDate(2024, 3, 5), QTime(9, 0));
        AddTitle(db, {.titolo = QStringLiteral("Bravo"),
                      .tipo = vinili,
                      .quantita = 2,
                      .marcatore = QStringLiteral("Rock"),
                      .data = day});
        // Ten hours after Bravo, at 19:00 on the same day, so a group of one day must not compare
        // the hour. The small initial shows that titles sort without regard to case, alfa before
        // Bravo.
        AddTitle(db, {.titolo = QStringLiteral("alfa"),
                      .tipo = cassette,
                      .quantita = 1,
                      .marcatore = QStringLiteral("ROCK"),
                      .data = day.addSecs(3600 * 10)});
        AddTitle(db, {.titolo = QStringLiteral("Charlie"),
                      .tipo = vinili,
                      .quantita = 3,
                      .marcatore = QStringLiteral("Jazz"),
                      .data = day.addDays(1)});
        // The deleted title shares its marker with Charlie and its day with Echo, so leaving it
        // out changes counts and sums but not the list of groups.
        const qint64 deleted = AddTitle(db, {.titolo = QStringLiteral("Delta"),
                                             .tipo = cassette,
                                             .quantita = 4,
                                             .marcatore = QStringLiteral("Jazz"),
                                             .data = day.addDays(2),
                                             .eliminato = QStringLiteral("Y")});
        // Type 999 does not exist and the marker is empty, so this title belongs to no type group
        // and to no marker group.
        AddTitle(db, {.titolo = QStringLiteral("Echo"),
                      .tipo = 999,
                      .quantita = 5,
                      .marcatore = QString(),
                      .data = day.addDays(2)});
        // Stored padded, as an older catalogue holds it.
        db.Exec(QStringLiteral("UPDATE Materiali SET Marcatore='rock      ' WHERE Titolo='alfa'"));
        // Two copies are out with Anna. The second loan is marked as returned and is not counted,
        // which makes the expected number lent 2 and not 3.
        AddLoan(db, deleted, AddRecipient(db, QStringLiteral("Anna")), 2);
        AddLoan(db, deleted, 777, 1, QStringLiteral("Y"));
    }
};
}  // namespace

// Each test builds a new catalogue, so the titles groupValues adds towards its end do not reach
// the others.
class SequenceTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void modes_data();
    void modes();
    void groupValues();
    void orderFromSettingsIsOnlyAColumn();
    void subOrderSplit();
};

// The values of a row are matched to the columns by position, so a new column needs a value at the
// same place in every row. The supports can be added up by hand: the present titles have 2, 1, 3
// and 5, which makes 11, and the deleted one brings 4 more, which makes 15.
void SequenceTest::modes_data() {
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("subElement");
    QTest::addColumn<bool>("group");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<bool>("loans");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<qint64>>("totals");  // titles, supports, lent, deleted

    // D: every present title by the column; the title of a missing type is written.
    QTest::newRow("D titles") << "Titolo"
                              << "Crescente"
                              << "" << false << false << true
                              << QStringList{"alfa/Cassette", "Bravo/Vinili", "Charlie/Vinili",
                                             "Echo/(sconosciuto)"}
                              << QList<qint64>{4, 11, 0, 0};
    // The five quantities all differ, from 5 down to 1, so just one order is right. The deleted
    // title is listed among the others and is also counted by itself in the last total.
    QTest::newRow("D quantity desc, deleted and loans")
        << "Quantità"
        << "Decrescente"
        << "" << false << true << true
        << QStringList{"Echo/(sconosciuto)", "Delta/Cassette", "Charlie/Vinili", "Bravo/Vinili",
                       "alfa/Cassette"}
        << QList<qint64>{5, 15, 2, 1};
    // Same titles, but with loans off the number lent is 0 although Delta has two copies out. The
    // ids follow the order in which the titles were added.
    QTest::newRow("D loans off") << "ID Materiale"
                                 << "Crescente"
                                 << "" << false << true << false
                                 << QStringList{"Bravo/Vinili", "alfa/Cassette", "Charlie/Vinili",
                                                "Delta/Cassette", "Echo/(sconosciuto)"}
                                 << QList<qint64>{5, 15, 0, 1};
    // C: type by type in Ordine; a title of no type is left out.
    QTest::newRow("C types") << "Tipo"
                             << "Crescente"
                             << "" << false << false << true
                             << QStringList{"alfa/Cassette", "Bravo/Vinili", "Charlie/Vinili"}
                             << QList<qint64>{3, 6, 0, 0};
    // Descending puts Vinili, position 2, before Cassette, and the sub-order sorts inside each
    // type: Charlie, Bravo, then Delta, alfa. Echo has no type and stays out, so the supports are
    // 3 + 2 + 4 + 1 = 10.
    QTest::newRow("C sub-order") << "Tipo"
                                 << "Decrescente"
                                 << "Titolo" << false << true << true
                                 << QStringList{"Charlie/Vinili", "Bravo/Vinili", "Delta/Cassette",
                                                "alfa/Cassette"}
                                 << QList<qint64>{4, 10, 2, 1};
}

void SequenceTest::modes() {
    QFETCH(QString, element);
    QFETCH(QString, direction);
    QFETCH(QString, subElement);
    QFETCH(bool, group);
    QFETCH(bool, deleted);
    QFETCH(bool, loans);
    QFETCH(QStringList, expected);
    QFETCH(QList<qint64>, totals);
    TestWorld world;
    Catalogue catalogue(world.Db());
    ExportSequenceOptions options;
    // The sub-order text always ends in " > Decrescente". When the row names no sub-element, the
    // flag is false and the text is ignored.
    options.order = ApplyOrderChoice(element, direction, !subElement.isEmpty(),
                                     subElement + QStringLiteral(" > Decrescente"));
    options.group = group;
    options.includeDeleted = deleted;
    options.includeLoans = loans;
    const Walked w = WalkOf(world.Db(), options);
    QCOMPARE(w.lines, expected);
    // The extra parentheses keep the commas inside the braces from being read as separate
    // arguments of the macro.
    QCOMPARE((QList<qint64>{w.totals.titles, w.totals.supports, w.totals.lent, w.totals.deleted}), totals);
}

// Checks the list of groups for each kind of element and then walks with that list, since a value
// is of use just if the walk finds the same titles with it.
void SequenceTest::groupValues() {
    TestWorld world;
    Catalogue catalogue(world.Db());
    Database& db = world.Db();

    // Case variants and paddings give one entry; its group holds both titles, counted once.
    const QList<GroupValue> markers = GroupValues(db, TitleField::Marker, false, false);
    // Rock, the padded rock and Jazz give two entries, and the empty marker of Echo gives none.
    QCOMPARE(markers.size(), 2);
    QCOMPARE(markers[0].text.toCaseFolded(), QStringLiteral("jazz"));
    // Compared without case, because either spelling may stand for the group.
    QCOMPARE(markers[1].text.toCaseFolded(), QStringLiteral("rock"));
    ExportSequenceOptions options;
    // The sub-order by title is what places alfa before Bravo inside the rock group.
    options.order = ApplyOrderChoice(QStringLiteral("Marcatore"), QStringLiteral("Crescente"), true,
                                     QStringLiteral("Titolo > Crescente"));
    options.group = true;
    options.groups = markers;
    Walked w = WalkOf(db, options);
    QCOMPARE(w.lines,
             (QStringList{QStringLiteral("[%1 1]").arg(markers[0].text), QStringLiteral("Charlie/Vinili"),
                          QStringLiteral("[%1 2]").arg(markers[1].text), QStringLiteral("alfa/Cassette"),
                          QStringLiteral("Bravo/Vinili")}));
    // Four titles are present, but Echo has no marker and is under no heading, so it is missing
    // from the total too.
    QCOMPARE(w.totals.titles, 3);

    // A marker of deleted titles only is there only with deleted titles; here Jazz is shared.
    QCOMPARE(GroupValues(db, TitleField::Marker, true, true).size(), 2);

    // One entry per day, in the short date; a group of one day holds the titles of every hour.
    const QList<GroupValue> days = GroupValues(db, TitleField::Entered, false, false);
    // Bravo and alfa share 5 March. Delta is deleted, but 7 March stays because Echo was entered
    // that day.
    QCOMPARE(Texts(days), (QStringList{"05/03/24", "06/03/24", "07/03/24"}));
    QCOMPARE(Texts(GroupValues(db, TitleField::Entered, true, false)),
             (QStringList{"07/03/24", "06/03/24", "05/03/24"}));
    // Order and groups are replaced together, since the old groups are markers and would match no
    // date.
    options.order =
        ApplyOrderChoice(QStringLiteral("Data inserimento"), QStringLiteral("Crescente"), false, {});
    options.groups = days;
    w = WalkOf(db, options);
    // Echo is listed here although its type is missing, because the day decides the group; a walk
    // by type leaves it out.
    QCOMPARE(w.lines, (QStringList{"[05/03/24 2]", "Bravo/Vinili", "alfa/Cassette", "[06/03/24 1]",
                                   "Charlie/Vinili", "[07/03/24 1]", "Echo/(sconosciuto)"}));

    // Types by their description in Ordine; deleted types never; A takes the group's text.
    QCOMPARE(Texts(GroupValues(db, TitleField::Type, false, false)), (QStringList{"Cassette", "Vinili"}));
    QCOMPARE(Texts(GroupValues(db, TitleField::Type, true, false)), (QStringList{"Vinili", "Cassette"}));
    options.order = ApplyOrderChoice(QStringLiteral("Tipo"), QStringLiteral("Crescente"), true,
                                     QStringLiteral("Quantità > Decrescente"));
    // The groups are set by hand: one real type and one with no value. Cassette is not among them,
    // so its titles are not written.
    options.groups = {{QStringLiteral("Vinili"), catalogue.vinili}, {QStringLiteral("Sparito"), QVariant()}};
    w = WalkOf(db, options);
    // The quantity sorts inside the group, 3 before 2. A group without titles still gets its
    // heading, with a count of 0.
    QCOMPARE(w.lines, (QStringList{"[Vinili 2]", "Charlie/Vinili", "Bravo/Vinili", "[Sparito 0]"}));

    // Numbers and whole notes; a group value with quotes is only a value.
    AddTitle(db, {.titolo = QStringLiteral("Foxtrot"), .quantita = 2, .nota = QStringLiteral("it's \"x\"")});
    AddTitle(db, {.titolo = QStringLiteral("Golf"), .quantita = 2, .nota = QStringLiteral("IT'S \"X\"")});
    // Several titles have quantity 2 and give one entry. There is no 4, since that quantity
    // belongs to the deleted title.
    QCOMPARE(Texts(GroupValues(db, TitleField::Quantity, false, false)), (QStringList{"1", "2", "3", "5"}));
    const QList<GroupValue> notes = GroupValues(db, TitleField::Notes, false, false);
    // The two notes differ in case alone and make one group. The walk below finds both titles with
    // it, so the quotes in the value did no harm to the search.
    QCOMPARE(notes.size(), 1);
    options.order = ApplyOrderChoice(QStringLiteral("Note"), QStringLiteral("Crescente"), false, {});
    options.groups = notes;
    QCOMPARE(WalkOf(db, options).totals.titles, 2);
    // Titles cannot be grouped, so the list is empty although the catalogue has titles.
    QCOMPARE(GroupValues(db, TitleField::Title, false, false).size(), 0);
}

// Order texts can come from the settings file, so they are turned into known column names before
// they take part in a query.
void SequenceTest::orderFromSettingsIsOnlyAColumn() {
    TestWorld world;
    Catalogue catalogue(world.Db());
    OrderChoice hostile{QStringLiteral("Titolo; DROP TABLE Materiali"),
                        QStringLiteral("ASC; DELETE FROM Tipi"), QStringLiteral("Nota); DROP TABLE Tipi --"),
                        QStringLiteral("DESC")};
    const ColumnNames names = ToColumnNames(hostile);
    // An unknown element falls back to Titolo, an unknown direction to ascending, and an unknown
    // sub-element to no sub-order at all.
    QCOMPARE(names.order.column, QStringLiteral("Titolo"));
    QVERIFY(!names.order.descending);
    QVERIFY(names.subOrder.column.isEmpty());
    ExportSequenceOptions options;
    options.order = hostile;
    // The walk runs with the raw choice, so it must do the conversion itself. It finds the four
    // present titles, as a walk by title would.
    QCOMPARE(WalkOf(world.Db(), options).totals.titles, 4);
    // The Tipi table still has its four columns, so nothing in the texts was run as a statement.
    QCOMPARE(world.Db().ColumnNames(QStringLiteral("Tipi")).size(), 4);
    // Captions and column names convert alike.
    for (const ExportElement& e : ExportElements()) {
        QCOMPARE(ToColumnNames({e.caption, QStringLiteral("Decrescente"), {}, {}}).order.column,
                 InfoOf(e.field).column);
        // The window works with captions such as "Data inserimento" and "Decrescente", the
        // settings file with "DESC"; both forms have to lead to the same column.
        QCOMPARE(ToColumnNames({InfoOf(e.field).column, QStringLiteral("DESC"), {}, {}}).order.column,
                 InfoOf(e.field).column);
    }
}

// The box for the sub-order holds element and direction in one text, split at " > ". The element
// itself may contain a space, as "Data inserimento" does.
void SequenceTest::subOrderSplit() {
    const OrderChoice on = ApplyOrderChoice(QStringLiteral("Tipo"), QStringLiteral("Decrescente"), true,
                                            QStringLiteral("Data inserimento > Decrescente"));
    QCOMPARE(on.subElement, QStringLiteral("Data inserimento"));
    QCOMPARE(on.subDirection, QStringLiteral("Decrescente"));
    const OrderChoice off = ApplyOrderChoice(QStringLiteral("Tipo"), QStringLiteral("Crescente"), false,
                                             QStringLiteral("Titolo > Crescente"));
    // With the sub-order switched off both parts stay empty although a valid text is passed, so a
    // choice left in a disabled box has no effect.
    QVERIFY(off.subElement.isEmpty() && off.subDirection.isEmpty());
    QCOMPARE(ToColumnNames(on).subOrder.column, QStringLiteral("DataInserimento"));
}

// QTEST_MAIN supplies main. The moc file is included after it because the class with Q_OBJECT is
// declared in a source file and not in a header.
QTEST_MAIN(SequenceTest)
#include "sequence_test.moc"
