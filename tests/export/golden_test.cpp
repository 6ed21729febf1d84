// The three writers' files, byte for byte, against files kept under tests/export/golden: any change
// to how a writer builds its lines must leave every byte as it was. After a deliberate change of
// format, DISCARIUM_WRITE_GOLDEN=1 writes the files anew (then read the difference before keeping it).
#include <QtTest>

#include "export/export_writers.h"
#include "tests/support/fixture.h"

namespace {
// Runs each entry of Cases() as a test row and compares the file its writer produces with the
// golden file of the same name. For every row Fill builds the same catalogue in a new TestWorld,
// and sameBytes turns the Case into ExportOptions, calls the writer and reads the result back.
// Whatever could change the output between runs is fixed: the dates, the day taken as today, the
// style sheet and the cover files. Changing a value in Fill therefore changes several golden files
// at once.
const QString kGoldenFolder = QStringLiteral(DISCARIUM_SOURCE_DIR "/tests/export/golden/");

// A file that cannot be opened reads as empty, so a missing golden file shows up as a difference
// at byte 0.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder must exist already, and a file already there is replaced. A failed QVERIFY marks the
// test as failed but returns from this helper alone, so the caller runs on.
void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Accents inside and outside Windows-1252, quotes, semicolons, commas and markup; notes broken by
// CR LF, LF and CR alone; padded markers that group together in any case; a rating stored with a
// fraction; a date at midnight and none at all; a type deleted, one missing, one with a quote;
// deleted titles, one with a loan; several loans on one title (a recipient without e-mail, one
// gone, one loan returned); covers present, missing and with an unsafe extension.
void Fill(TestWorld& world) {
    Database& db = world.Db();
    // The id is kept because two titles refer to this type. Its name holds a semicolon and quotes,
    // which a CSV field has to protect.
    const qint64 vinile = AddType(db, QStringLiteral("Vinile; \"raro\""), 0);
    AddType(db, QStringLiteral("Nastro"), 7, QStringLiteral("Y"));
    // Appended column by column to give an e-mail address, which the AddRecipient call for Bruno
    // does not pass.
    const qint64 anna =
        db.Append(QStringLiteral("Destinatari"), {{QStringLiteral("Nome"), QStringLiteral("Anna & Co")},
                                                  {QStringLiteral("Email"), QStringLiteral("a@b.example")},
                                                  {QStringLiteral("Eliminato"), QStringLiteral("N")}});
    const qint64 bruno = AddRecipient(db, QStringLiteral("Bruno \"Bò\""));
    // A fixed day and hour; most other dates are counted from it, so the output does not depend on
    // when the test runs.
    const QDateTime day(QDate(2024, 3, 5), QTime(9, 30));
    // The euro sign exists in Windows-1252 and the note sign does not, while the tag and the
    // ampersand need escaping in a web page. The marker "M1" meets "m1" further down in one group.
    const qint64 citta = AddTitle(db, {.titolo = QStringLiteral("Città, <b>& € ♪"),
                                       .tipo = 1,
                                       .quantita = 2,
                                       .marcatore = QStringLiteral("M1"),
                                       .numerazione = QStringLiteral("N1"),
                                       .data = day,
                                       .voto = 4,
                                       .nota = QStringLiteral("riga uno, a\r\nriga due"),
                                       .copertina = QStringLiteral(".jpg")});
    // A quantity of zero, and the hour at midnight, where a date with its time could be mistaken
    // for a date alone.
    AddTitle(db, {.titolo = QStringLiteral("Zero"),
                  .tipo = 2,
                  .quantita = 0,
                  .data = QDateTime(QDate(2024, 3, 5), QTime(0, 0))});
    // A deleted title with a cover on disk, dated 400 days earlier, on 30 January 2023. It must
    // appear just in the cases that include deleted titles.
    const qint64 vecchio = AddTitle(db, {.titolo = QStringLiteral("Vecchio"),
                                         .tipo = 1,
                                         .quantita = 1,
                                         .data = day.addDays(-400),
                                         .copertina = QStringLiteral(".jpg"),
                                         .eliminato = QStringLiteral("Y")});
    // The note breaks once with LF and once with CR. The cover is recorded as ".png" but no such
    // file is written below, which makes this the missing cover.
    const qint64 concerto = AddTitle(db, {.titolo = QStringLiteral("Il \"grande\"; concerto"),
                                          .tipo = vinile,
                                          .quantita = 3,
                                          .marcatore = QStringLiteral("m1"),
                                          .numerazione = QStringLiteral("002"),
                                          .data = QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)),
                                          .nota = QStringLiteral("solo LF\nsecondo\rterzo; \"quarto\""),
                                          .copertina = QStringLiteral(".png")});
    // Type 99 does not exist, the note ends in a line break, and the cover extension would lead
    // out of the cover folder if it were joined to a path unchecked.
    const qint64 senza = AddTitle(db, {.titolo = QStringLiteral("Senza tipo"),
                                       .tipo = 99,
                                       .quantita = 1,
                                       .marcatore = QStringLiteral("Z"),
                                       .nota = QStringLiteral("fine\r\n"),
                                       .copertina = QStringLiteral("../x")});
    // Deleted, with a negative rating and with both of its two copies on loan to Bruno.
    const qint64 ahnlich = AddTitle(db, {.titolo = QStringLiteral("Ähnlich ñ ß — œ ‘x’"),
                                         .tipo = 2,
                                         .quantita = 2,
                                         .marcatore = QStringLiteral("Z"),
                                         .data = day.addDays(1),
                                         .voto = -2,
                                         .eliminato = QStringLiteral("Y")});
    // Entered one minute after the first title. Together with the midnight title, three titles
    // fall on 5 March 2024 and belong to one group when the order is by day.
    const qint64 doppio = AddTitle(db, {.titolo = QStringLiteral("Prestito doppio"),
                                        .tipo = vinile,
                                        .quantita = 5,
                                        .numerazione = QStringLiteral("N1"),
                                        .data = day.addSecs(60),
                                        .voto = 10});
    db.Exec(QStringLiteral("UPDATE Materiali SET Voto=3.5 WHERE IDMateriale=%1").arg(concerto));
    // The date is emptied through SQL, so the row holds NULL whatever AddTitle stores when no date
    // is given.
    db.Exec(QStringLiteral("UPDATE Materiali SET DataInserimento=NULL WHERE IDMateriale=%1").arg(senza));
    AddLoan(db, citta, anna, 1);
    AddLoan(db, ahnlich, bruno, 2);
    // Of the five copies, Anna has two, Bruno one and the recipient 999, who does not exist, one,
    // so four are out. The last loan is returned; counting it would wrongly make five.
    AddLoan(db, doppio, anna, 2);
    AddLoan(db, doppio, bruno, 1);
    AddLoan(db, doppio, 999, 1);
    AddLoan(db, doppio, anna, 1, QStringLiteral("Y"));
    // Opening a file for writing does not create its folder, so the cover folder is made first.
    QDir(world.Folder()).mkpath(QStringLiteral("data/cover"));
    // The files are named by title id and hold just a word, so these cases need a cover to exist,
    // not to be a real picture.
    for (const qint64 id : {citta, vecchio})
        Put(world.Folder() + QStringLiteral("data/cover/%1.jpg").arg(id), "picture");
    // A sheet of its own, so that a change to the program's default style leaves these files alone.
    Put(world.Folder() + QStringLiteral("golden.css"), "body { color: #333; }\r\n/* stile \xe8 mio */\n");
}

using Writer = ExportResult (*)(Database&, const ExportOptions&, const ExportReport&);

// One export to compare. The defaults describe a plain export by title, ascending, with loans and
// without deleted titles, covers or grouping, so an entry names what departs from that. The texts
// are plain literals and are read as UTF-8 in sameBytes.
struct Case {
    const char* name;  // also the golden file's name
    Writer writer;
    QList<TitleField> elements;
    const char* orderElement = "Titolo";
    const char* direction = "Crescente";
    const char* subOrder = "";  // "Data inserimento > Decrescente"; empty for none
    bool group = false;
    bool includeDeleted = false;
    bool includeLoans = true;
    bool covers = false;
    int coverSize = 0;
    bool inlineStyle = false;
};

// Selects all nine elements. The entries with an empty list test the other end, a writer that is
// given no elements.
const QList<TitleField> kAll = {TitleField::Title,     TitleField::Marker, TitleField::Type,
                                TitleField::Quantity,  TitleField::Id,     TitleField::Rating,
                                TitleField::Numbering, TitleField::Notes,  TitleField::Entered};

// The table is built at the first call and kept for the whole run, so the index stored in a test
// row means the same Case when sameBytes fetches it.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {.name = "all.htm",
         .writer = WriteHtmlExport,
         .elements = kAll,
         .includeDeleted = true,
         .covers = true},
        {.name = "by_type_grouped.htm",
         .writer = WriteHtmlExport,
         .elements = {TitleField::Title, TitleField::Quantity, TitleField::Notes},
         .orderElement = "Tipo",
         .group = true,
         .includeLoans = false,
         .covers = true,
         .coverSize = 1,
         .inlineStyle = true},
        {.name = "marker_grouped.htm",
         .writer = WriteHtmlExport,
         .elements = kAll,
         .orderElement = "Marcatore",
         .direction = "Decrescente",
         .subOrder = "Data inserimento > Decrescente",
         .group = true,
         .includeDeleted = true,
         .covers = true,
         .coverSize = 2},
        {.name = "by_type.htm",
         .writer = WriteHtmlExport,
         .elements = {TitleField::Id, TitleField::Rating, TitleField::Entered, TitleField::Numbering},
         .orderElement = "Tipo",
         .direction = "Decrescente"},
        {.name = "all.txt",
         .writer = WriteTextExport,
         .elements = kAll,
         .orderElement = "ID Materiale",
         .direction = "Decrescente",
         .includeDeleted = true},
        {.name = "day_grouped.txt",
         .writer = WriteTextExport,
         .elements = {TitleField::Title, TitleField::Notes},
         .orderElement = "Data inserimento",
         .group = true,
         .includeDeleted = true},
        {.name = "by_type.txt",
         .writer = WriteTextExport,
         .elements = {},
         .orderElement = "Tipo",
         .includeLoans = false},
        {.name = "numbering_grouped.txt",
         .writer = WriteTextExport,
         .elements = {TitleField::Numbering, TitleField::Rating, TitleField::Entered},
         .orderElement = "Numerazione",
         .subOrder = "Titolo > Crescente",
         .group = true},
        {.name = "all.csv", .writer = WriteCsvExport, .elements = {}},
    };
    return cases;
}
}  // namespace

// Qt Test pairs the two slots by name: sameBytes_data fills the table, then sameBytes runs once
// for each row.
class GoldenTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void sameBytes_data();
    void sameBytes();
};

// The row carries just an index, since a Case holds a function pointer and would have to be
// registered as a type to travel through QFETCH. The row takes the file name, so a failure names
// its golden file.
void GoldenTest::sameBytes_data() {
    QTest::addColumn<int>("index");
    for (size_t i = 0; i < Cases().size(); ++i) QTest::newRow(Cases()[i].name) << static_cast<int>(i);
}

void GoldenTest::sameBytes() {
    QFETCH(int, index);
    const Case& c = Cases()[static_cast<size_t>(index)];
    TestWorld world;
    Fill(world);
    Database& db = world.Db();
    QDir().mkpath(world.Folder() + QStringLiteral("out"));
    ExportOptions o;
    o.file = world.Folder() + QStringLiteral("out/") + QLatin1StringView(c.name);
    o.elements = c.elements;
    o.inlineStyle = c.inlineStyle;
    o.includeCovers = c.covers;
    o.coverSize = c.coverSize;
    // Markup, quotes, an ampersand and an accent in the page title put the escaping of the heading
    // under test as well.
    o.pageTitle = QStringLiteral("Elenco <di> \"Anna\" & è");
    o.dataFolder = world.Folder() + QStringLiteral("data/");
    o.styleSheet = world.Folder() + QStringLiteral("golden.css");
    // Fixed, so that a date taken from today does not make the files differ from one day to the
    // next.
    o.today = QDate(2024, 4, 1);
    const QString subOrder = QString::fromUtf8(c.subOrder);
    // The sub-order is switched on just when the case gives one, and its text is split at " > "
    // into element and direction.
    o.sequence.order = ApplyOrderChoice(QString::fromUtf8(c.orderElement), QString::fromUtf8(c.direction),
                                        !subOrder.isEmpty(), subOrder);
    o.sequence.group = c.group;
    o.sequence.includeDeleted = c.includeDeleted;
    o.sequence.includeLoans = c.includeLoans;
    // The writer expects the groups ready made, as the window hands them over, so they are fetched
    // here for the ordered element. The same direction and the same choice about deleted titles
    // must be used, or the groups would not match the titles: for "marker_grouped.htm" they come
    // in descending order, Z before M1.
    if (c.group) {
        const ExportElement* element = ExportElementByCaption(o.sequence.order.element);
        QVERIFY(element);
        // The direction is a const char*, so one side is made a string_view; two bare pointers
        // would be compared by address.
        o.sequence.groups =
            GroupValues(db, element->field, c.direction == std::string_view("Decrescente"), c.includeDeleted);
    }
    c.writer(db, o, {});
    const QByteArray written = Bytes(o.file);
    // Checked before anything is written or compared. An export that produced nothing would
    // otherwise become the golden file, or equal a missing one, since both read as empty.
    QVERIFY(!written.isEmpty());
    const QString golden = kGoldenFolder + QLatin1StringView(c.name);
    // The golden file is written before it is read, so a run that writes them compares each file
    // with itself.
    if (qEnvironmentVariableIsSet("DISCARIUM_WRITE_GOLDEN")) Put(golden, written);
    const QByteArray expected = Bytes(golden);
    if (written != expected) {
        // Counts the bytes both files share from the start. "abcX" against "abcY" gives 3, and
        // where one file is the beginning of the other it gives the length of the shorter.
        qsizetype at = 0;
        while (at < written.size() && at < expected.size() && written[at] == expected[at]) ++at;
        // Shows up to 80 bytes starting 40 before the difference, or from the start of the file
        // when the difference comes earlier: at byte 10 the excerpt begins at 0. Reading as
        // Latin-1 turns each byte into one character, whatever the encoding. Both excerpts go into
        // one arg call, so a percent sign in the first is not taken for a placeholder.
        QFAIL(qPrintable(QStringLiteral("first difference at byte %1: written \"%2\", golden \"%3\"")
                             .arg(at)
                             .arg(QString::fromLatin1(written.mid(std::max<qsizetype>(at - 40, 0), 80)),
                                  QString::fromLatin1(expected.mid(std::max<qsizetype>(at - 40, 0), 80)))));
    }
}

QTEST_MAIN(GoldenTest)
#include "golden_test.moc"
