// Titles read from CSV files: detection, heading guesses, duplicates, refused rows, bad input and
// the all-or-nothing transaction.
#include <QtTest>

#include "common/app_error.h"
#include "data/covers.h"
#include "data/csv_reader.h"
#include "data/title_import.h"
#include "data/titles.h"
#include "data/type_list.h"
#include "tests/support/fixture.h"

namespace {
// Returns an empty path when the file cannot be opened. The name may contain a subfolder, but that
// folder must already exist. Without the Text flag, line ends and odd bytes reach the disk exactly
// as given.
QString WriteFile(const TestWorld& world, const QString& name, const QByteArray& bytes) {
    const QString path = world.Folder() + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QString();
    file.write(bytes);
    return path;
}

// The table name is joined into the statement because SQL cannot bind one as a parameter. The
// result is -1 if no row comes back, which no expected count equals.
qint64 Count(Database& db, const QString& table) {
    Query q = db.Prepare(u"SELECT COUNT(*) FROM "_qs + table);
    return q.Next() ? q.IntAt(0) : -1;
}

// Includes deleted titles, since nothing filters on Eliminato. The order by IDMateriale lets
// badInput compare the last entry with the last title expected from the file.
QStringList Titles(Database& db) {
    QStringList titles;
    Query q = db.Prepare(u"SELECT Titolo FROM Materiali ORDER BY IDMateriale"_qs);
    while (q.Next()) titles.append(q.TextAt(0));
    return titles;
}

// Imports a file as the window would after proposing its mapping.
ImportOutcome Import(Database& db, const QString& path, bool duplicates = false,
                     const ImportStep& step = {}) {
    // ExamineCsv decides the mapping, the heading row and whether the file is the program's own
    // export; these are passed on unchanged, so a wrong guess shows up in the import result. An
    // empty step means that nothing can cancel the run.
    const CsvSource source = ExamineCsv(path);
    ImportOptions options;
    options.file = path;
    options.mapping = source.mapping;
    options.headerRow = source.headerRow;
    options.ownExport = source.ownExport;
    options.importDuplicates = duplicates;
    return ImportTitles(db, options, step);
}

// Turns each refusal into "line reason", such as "2 titolo mancante", so that one list comparison
// checks the line numbers, the reasons, their order and that there are no others.
QStringList Refused(const ImportOutcome& outcome) {
    QStringList rows;
    for (const RefusedRow& row : outcome.refused) rows.append(QString::number(row.line) + u' ' + row.reason);
    return rows;
}
}  // namespace

// Tests that import build their own TestWorld, so titles, types and cover files from one case
// cannot turn up as duplicates or leftovers in another.
class TitleImportTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void headingGuesses_data();
    void headingGuesses();
    void spreadsheetWithSemicolons();
    void duplicatesChoice();
    void refusedRowsAndTheirFile();
    void badInput_data();
    void badInput();
    void ownExportCovers();
    void cancelRollsBack();
    void failureRollsBack();
    void largeFileKeepsIndexes();
    void valuesKeptOrRefused_data();
    void valuesKeptOrRefused();
    void tooManyColumnsRefused();
};

void TitleImportTest::headingGuesses_data() {
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("field");
    // Beyond plain synonyms, the cases fix how a heading is compared: outer spaces, letter case, a
    // final colon and repeated inner spaces do not matter. The whole heading must match, though:
    // "Titolo originale" is ignored although it begins with a known word.
    const std::vector<std::pair<QString, ImportField>> cases = {
        {u"Titolo"_qs, ImportField::Title},
        {u" ALBUM "_qs, ImportField::Title},
        {u"Title:"_qs, ImportField::Title},
        {u"Formato"_qs, ImportField::Type},
        {u"format"_qs, ImportField::Type},
        {u"Quantità"_qs, ImportField::Quantity},
        {u"Qty"_qs, ImportField::Quantity},
        {u"Discs"_qs, ImportField::Quantity},
        {u"Shelf"_qs, ImportField::Marker},
        {u"Location"_qs, ImportField::Marker},
        {u"Catalog"_qs, ImportField::Numbering},
        {u"Number"_qs, ImportField::Numbering},
        {u"Rating"_qs, ImportField::Rating},
        {u"Notes"_qs, ImportField::Notes},
        {u"Date   added"_qs, ImportField::Entered},
        {u"Data"_qs, ImportField::Entered},
        {u"Artist"_qs, ImportField::Ignore},
        {u""_qs, ImportField::Ignore},
        {u"Titolo originale"_qs, ImportField::Ignore},
    };
    // The empty heading gets a visible row name so that a failure can be identified. The enum
    // travels as an int, which a QtTest column can hold without registering a new metatype.
    for (const auto& [heading, field] : cases)
        QTest::newRow(qPrintable(heading.isEmpty() ? u"(empty)"_qs : heading)) << heading << int(field);
}

void TitleImportTest::headingGuesses() {
    QFETCH(QString, heading);
    QFETCH(int, field);
    QCOMPARE(int(GuessField(heading)), field);
}

void TitleImportTest::spreadsheetWithSemicolons() {
    TestWorld world;
    // Saved by a spreadsheet in Windows-1252: "à", "è", "é" are single bytes.
    const QString path = WriteFile(world, u"dischi.csv"_qs,
                                   "Titolo;Formato;Quantit\xE0;Scaffale;Voto;Note;Artista\r\n"
                                   "Caff\xE8 Nero;dvd video;2;A1;7,5;\"Nota; con \"\"virgolette\"\"\";Io\r\n"
                                   "Perch\xE9 no;Vinile;;B2;;\"prima\nseconda\";\r\n");
    const CsvSource source = ExamineCsv(path);
    // The rating "7,5" puts a comma inside a field, so the separator must be found even though the
    // other usual one is also in the data.
    QCOMPARE(source.format.separator, ';');
    QCOMPARE(EncodingCaption(source.format), u"Windows-1252"_qs);
    QVERIFY(!source.ownExport);
    QVERIFY(source.headerRow);
    QCOMPARE(source.mapping,
             (std::vector<ImportField>{ImportField::Title, ImportField::Type, ImportField::Quantity,
                                       ImportField::Marker, ImportField::Rating, ImportField::Notes,
                                       ImportField::Ignore}));
    const ImportOutcome outcome = Import(world.Db(), path);
    QCOMPARE(outcome.imported, 2);
    QCOMPARE(outcome.refusedCount, 0);
    // Only "Vinile" is new. "dvd video" has to be matched to the existing "DVD Video" rather than
    // added as a second type.
    QCOMPARE(outcome.typesAdded, 1);
    const TitleRecord coffee = *LoadTitleRecord(world.Db(), u"Caffè Nero"_qs);
    QCOMPARE(coffee.tipo, FindTypeByName(world.Db(), u"DVD Video"_qs)->id);  // letter case ignored
    QCOMPARE(coffee.quantita, 2);
    QCOMPARE(coffee.marcatore.trimmed(), u"A1"_qs);
    // The comma in "7,5" is taken as a decimal mark, and 7.5 lies halfway between 7 and 8, so the
    // even one is stored.
    QCOMPARE(coffee.voto, 8.0);  // whole numbers, halves to even
    QCOMPARE(coffee.nota, u"Nota; con \"virgolette\""_qs);
    QCOMPARE(coffee.eliminato, DeletedFlag::No);
    const TitleRecord why = *LoadTitleRecord(world.Db(), u"Perché no"_qs);
    // The quantity field of this row is empty and becomes 1, not 0, and the row is not refused.
    QCOMPARE(why.quantita, 1);
    // The quoted field holds a bare line feed in the file; the note is stored with a carriage
    // return and line feed.
    QCOMPARE(why.nota, u"prima\r\nseconda"_qs);
    // The new type comes after every other.
    const std::optional<TypeEntry> vinyl = FindTypeByName(world.Db(), u"vinile"_qs);
    QVERIFY(vinyl);
    QCOMPARE(why.tipo, vinyl->id);
    QCOMPARE(TypesInView(world.Db(), DeletedFlag::No).back().descrizione, u"Vinile"_qs);
}

void TitleImportTest::duplicatesChoice() {
    // The world is created inside the loop, so titles imported in the first pass are not there to
    // be counted as duplicates in the second.
    for (const bool all : {false, true}) {
        TestWorld world;
        AddTitle(world.Db(), {.titolo = u"Abbey Road"_qs, .eliminato = u"Y"_qs});
        AddTitle(world.Db(), {.titolo = u"Blue"_qs});
        const QString path = WriteFile(world, u"d.csv"_qs,
                                       "Title,Format\nabbey road,CD Audio\nBLUE,CD Audio\nNuovo,\nnuovo,\n");
        const ImportOutcome outcome = Import(world.Db(), path, all);
        if (all) {
            QCOMPARE(outcome.imported, 4);
            QCOMPARE(outcome.duplicates, 0);
            // The two titles added beforehand plus all four rows of the file make 6.
            QCOMPARE(Count(world.Db(), u"Materiali"_qs), 6);
        } else {
            // Deleted titles and the file's own earlier rows count too, as in the multi-add window.
            QCOMPARE(outcome.imported, 1);
            // "abbey road" meets the deleted title, "BLUE" the existing one, and "nuovo" the row
            // just above it, which leaves one import. All three differ from their match in letter
            // case.
            QCOMPARE(outcome.duplicates, 3);
            QCOMPARE(Titles(world.Db()), (QStringList{u"Abbey Road"_qs, u"Blue"_qs, u"Nuovo"_qs}));
        }
    }
}

void TitleImportTest::refusedRowsAndTheirFile() {
    TestWorld world;
    // One character over the limit of 100, so the row for C is refused for its marker alone.
    const QString longMarker(101, u'm');
    const QString path = WriteFile(world, u"r.csv"_qs,
                                   ("Titolo,Quantità,Voto,Marcatore,Data\n"
                                    ",1,1,senza titolo,\n"
                                    "A,uno,1,,\n"
                                    "B,1,alto,,\n"
                                    "C,1,1," +
                                    longMarker +
                                    ",\n"
                                    "\"D, su\ndue righe\",2,3,ok,2020-02-29 10:30\n"
                                    "E,1,1,x,31/02/2020\n"
                                    "F,1,1,x,,in più\n"
                                    "G,-1,1,x,\n")
                                       .toUtf8());
    const ImportOutcome outcome = Import(world.Db(), path);
    QCOMPARE(
        Refused(outcome),
        (QStringList{u"2 titolo mancante"_qs, u"3 quantità non numerica (\"uno\")"_qs,
                     u"4 voto non numerico (\"alto\")"_qs, u"5 marcatore più lungo di 100 caratteri"_qs,
                     u"8 data non riconosciuta (\"31/02/2020\")"_qs,
                     u"9 6 campi, più delle 5 colonne del file"_qs, u"10 quantità negativa (\"-1\")"_qs}));
    // D is the one row without a fault, and the refused rows around it must not stop it from being
    // imported.
    QCOMPARE(outcome.imported, 1);
    const TitleRecord d = *LoadTitleRecord(world.Db(), u"D, su\ndue righe"_qs);
    QCOMPARE(d.data, QDateTime(QDate(2020, 2, 29), QTime(10, 30)));

    // Written back with the headings and the reason, read again by the same reader.
    const QString saved = world.Folder() + u"rifiutate.csv"_qs;
    SaveRefusedRows(saved, outcome);
    CsvReader reader(saved);
    CsvRecord record;
    QVERIFY(reader.Next(record));
    QCOMPARE(record.fields, (QStringList{u"Titolo"_qs, u"Quantità"_qs, u"Voto"_qs, u"Marcatore"_qs,
                                         u"Data"_qs, u"Motivo"_qs}));
    QVERIFY(reader.Next(record));
    // The refused row keeps its original fields, empty ones included. The reason is added as a
    // last field and names the line in the first file, since the row's position in this one
    // differs.
    QCOMPARE(record.fields, (QStringList{QString(), u"1"_qs, u"1"_qs, u"senza titolo"_qs, QString(),
                                         u"riga 2: titolo mancante"_qs}));
    // Starts at 1 because the first refused row has been read already; the heading is not counted.
    // The total must equal the seven refusals listed above.
    int rows = 1;
    while (reader.Next(record)) ++rows;
    QCOMPARE(rows, 7);
    // Corrected in place, the file imports as any other.
    const CsvSource again = ExamineCsv(saved);
    QVERIFY(again.headerRow);
    // The added "Motivo" column must not be guessed as a title field, or the refusal reasons would
    // be imported as data.
    QCOMPARE(again.mapping.back(), ImportField::Ignore);
}

// A row with a non-empty error expects the whole file to be rejected by an exception. An empty
// error expects the import to finish, with the count, last title and refused lines given in the
// other columns.
void TitleImportTest::badInput_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");  // the message of a file refused whole
    QTest::addColumn<int>("count");      // titles imported
    QTest::addColumn<QString>("last");   // the last of them
    QTest::addColumn<QStringList>("refused");

    QByteArray many = "Titolo\n";
    for (int i = 0; i < 8000; ++i) many += "Titolo numero " + QByteArray::number(i) + '\n';

    QTest::newRow("empty") << QByteArray() << u"vuoto"_qs << 0 << QString() << QStringList();
    QTest::newRow("only a BOM") << QByteArray("\xEF\xBB\xBF") << u"vuoto"_qs << 0 << QString()
                                << QStringList();
    // The length is given because the data contains zero bytes, at which the constructor would
    // otherwise stop.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << u"non è un file di testo"_qs
                            << 0 << QString() << QStringList();
    QTest::newRow("blank lines only")
        << QByteArray("\r\n\n  \n") << u"non contiene righe"_qs << 0 << QString() << QStringList();
    // A heading with no rows is not an error: the import finishes with nothing imported and
    // nothing refused.
    QTest::newRow("only a header") << QByteArray("Titolo,Tipo\r\n") << QString() << 0 << QString()
                                   << QStringList();
    // Too many fields refuse a row, too few do not: A has 3 for 2 columns, while B has only a
    // title and is imported.
    QTest::newRow("ragged rows") << QByteArray("Titolo,Tipo\nA,CD Audio,di troppo\nB\nC,CD Dati,\n")
                                 << QString() << 2 << u"C"_qs
                                 << QStringList{u"2 3 campi, più delle 2 colonne del file"_qs};
    QTest::newRow("unterminated quote")
        << QByteArray("Titolo,Note\nA,x\nB,\"aperte\nC,y\n") << QString() << 1 << u"A"_qs
        << QStringList{u"3 virgolette non chiuse: il campo prosegue fino alla fine del file"_qs};
    // Looks like two files joined together. The second heading is refused as a repetition, despite
    // the byte order mark before it, and the mark after B must not become part of the title.
    QTest::newRow("BOM in the middle")
        << QByteArray("\xEF\xBB\xBFTitolo\nA\n\xEF\xBB\xBFTitolo\nB\xEF\xBB\xBF\n") << QString() << 2
        << u"B"_qs << QStringList{u"3 intestazione ripetuta"_qs};
    // Lone CR, CRLF and lone LF each end a row in the same file. The line break inside the quotes
    // does not, the empty line before D is skipped without a refusal, and D counts although no
    // line end follows it.
    QTest::newRow("mixed line ends") << QByteArray("Titolo,Note\rA,\"1\r\n2\"\r\nB,x\nC,y\r\rD,z")
                                     << QString() << 4 << u"D"_qs << QStringList();
    // 2 << 20 is 2,097,152 bytes, twice the 1 MB allowed for a row. Only that row is refused;
    // reading picks up again at B.
    QTest::newRow("field of 2 MB") << QByteArray("Titolo,Note\nA," + QByteArray(2 << 20, 'x') + "\nB,y\n")
                                   << QString() << 1 << u"B"_qs
                                   << QStringList{u"2 riga più lunga di 1 MB"_qs};
    QTest::newRow("zero byte past the beginning")
        << many + QByteArray("Con\0zero\n", 9) + "Ultimo\n"
        << QString() << 8001 << u"Ultimo"_qs << QStringList{u"8002 contiene caratteri che non sono testo"_qs};
    // A byte 0xE0 followed by a line feed is not valid UTF-8. The row is still expected to be read
    // as Windows-1252, giving "Città", rather than refused or stored with a replacement character.
    QTest::newRow("UTF-8, then a Windows-1252 row") << many + "Citt\xE0\n"
                                                    << QString() << 8001 << u"Città"_qs << QStringList();
}

void TitleImportTest::badInput() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(int, count);
    QFETCH(QString, last);
    QFETCH(QStringList, refused);
    TestWorld world;
    const QString path = WriteFile(world, u"bad.csv"_qs, bytes);
    ImportOutcome outcome;
    try {
        outcome = Import(world.Db(), path);
    } catch (const AppError& e) {
        // If no error was expected, the test fails here and shows the message actually received,
        // instead of ending with an unexplained exception.
        QVERIFY2(!error.isEmpty(), qPrintable(e.Message()));
        QVERIFY2(e.Message().contains(error), qPrintable(e.Message()));
        QCOMPARE(Count(world.Db(), u"Materiali"_qs), 0);
        return;
    }
    QVERIFY2(error.isEmpty(), "the file was taken");
    QCOMPARE(Refused(outcome), refused);
    const QStringList stored = Titles(world.Db());
    QCOMPARE(stored.size(), count);
    // When count is 0 this asks for index -1, for which QList::value returns an empty string,
    // matching the empty "last" of such rows.
    QCOMPARE(stored.value(count - 1), last);
}

void TitleImportTest::ownExportCovers() {
    TestWorld world;
    Database& db = world.Db();
    // Made beforehand because WriteFile does not create folders. The cover files are named after
    // the IDs in the export, 7 and 9.
    QDir().mkpath(world.Folder() + u"vecchie copertine"_qs);
    WriteFile(world, u"vecchie copertine/7.jpg"_qs, "sette");
    WriteFile(world, u"vecchie copertine/9.gif"_qs, "nove");
    // A cover, one whose file is gone, one whose Copertina is no file ending, one without.
    const QString csv = WriteFile(world, u"catalogo.csv"_qs,
                                  (OwnCsvFirstLine() + u"\r\n"_qs + OwnCsvFieldsLine() +
                                   u"\r\n\r\n"
                                   "7,N,Con copertina,,,,,0,1,,.jpg\r\n"
                                   "8,N,Copertina sparita,,,,,0,1,,.png\r\n"
                                   "9,N,Copertina strana,,,,,0,1,,/.gif\r\n"
                                   "10,N,Senza copertina,,,,,0,1,,\r\n"_qs)
                                      .toLatin1());
    const CsvSource source = ExamineCsv(csv);
    QVERIFY(source.ownExport);
    ImportOptions options;
    options.file = csv;
    options.mapping = source.mapping;
    options.ownExport = true;
    options.coverFolder = world.Folder() + u"vecchie copertine"_qs;
    const QString dataFolder = QFileInfo(db.Path()).absolutePath() + u'/';
    // Reads the folder anew at each call, so the same lambda shows its state after the cancelled
    // run and after the full one. A folder that does not exist gives an empty list.
    const auto coverFiles = [&] { return QDir(CoverFolder(dataFolder)).entryList(QDir::Files); };

    // Cancelled after the first title: its cover goes with it.
    const ImportOutcome cancelled = ImportTitles(
        db, options, [](qint64, qint64, const ImportOutcome& sofar) { return sofar.imported == 0; });
    QVERIFY(cancelled.cancelled);
    QCOMPARE(Count(db, u"Materiali"_qs), 0);
    QCOMPARE(coverFiles(), QStringList());

    const ImportOutcome outcome = ImportTitles(db, options);
    QCOMPARE(outcome.imported, 4);
    QCOMPARE(outcome.coversCopied, 1);
    // Titles 8 and 9 count as missing: one has no file, and the other's ending "/.gif" is not
    // accepted although 9.gif exists. Title 10 names no cover and so is not counted.
    QCOMPARE(outcome.coversMissing, 2);
    Query q = db.Prepare(u"SELECT IDMateriale, Titolo, Copertina FROM Materiali ORDER BY IDMateriale"_qs);
    QStringList covers;
    while (q.Next()) {
        const QString copertina = q.TextAt(2).trimmed();
        covers.append(q.TextAt(1) + u' ' + copertina);
        // The copy is looked up under the title's ID in this catalogue, which need not be the 7 of
        // the export. Its content shows that the right source file was taken.
        if (!copertina.isEmpty()) {
            QFile copied(CoverFilePath(dataFolder, q.IntAt(0), copertina));
            QVERIFY(copied.open(QIODevice::ReadOnly));
            QCOMPARE(copied.readAll(), QByteArray("sette"));
        }
    }
    // Titles whose cover could not be copied are still imported, but with Copertina left empty, so
    // that none refers to a file that is not there.
    QCOMPARE(covers, (QStringList{u"Con copertina .jpg"_qs, u"Copertina sparita "_qs, u"Copertina strana "_qs,
                                  u"Senza copertina "_qs}));
    // Exactly one file also shows that the earlier cancelled run left nothing behind.
    QCOMPARE(coverFiles().size(), 1);
}

void TitleImportTest::cancelRollsBack() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Prima"_qs});
    const qint64 types = Count(world.Db(), u"Tipi"_qs);
    const QString path = WriteFile(world, u"c.csv"_qs, "Titolo,Tipo\nA,Nuovo tipo\nB,Altro\nC,Altro\n");
    int steps = 0;
    // The step returns true twice and false at its third call, so the import is stopped after it
    // has begun. Types new to the catalogue must disappear along with the titles, hence the count
    // of Tipi taken beforehand.
    const ImportOutcome outcome =
        Import(world.Db(), path, false, [&](qint64, qint64, const ImportOutcome&) { return ++steps < 3; });
    QVERIFY(outcome.cancelled);
    QCOMPARE(Titles(world.Db()), QStringList{u"Prima"_qs});
    QCOMPARE(Count(world.Db(), u"Tipi"_qs), types);
}

void TitleImportTest::failureRollsBack() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Prima"_qs});
    const qint64 types = Count(world.Db(), u"Tipi"_qs);
    const QString path = WriteFile(world, u"f.csv"_qs, "Titolo,Tipo\nA,Nuovo tipo\nB,Altro\nC,Altro\nD,\n");
    int writes = 0;
    // The guard throws at its fifth call only, to make the import fail when earlier writes have
    // already gone through. It stands in for a full disk without needing one.
    world.Db().GuardWrites([&] {
        if (++writes == 5) throw AppError(u"Disco pieno"_qs, AppError::Cause::DiskFull);
    });
    QVERIFY_THROWS_EXCEPTION(AppError, Import(world.Db(), path));
    // The guard is removed before the connection is used again; it also refers to the local
    // counter by reference and must not outlive it.
    world.Db().GuardWrites({});
    QCOMPARE(Titles(world.Db()), QStringList{u"Prima"_qs});
    QCOMPARE(Count(world.Db(), u"Tipi"_qs), types);
    // The connection is usable at once: the same file imports whole.
    QCOMPARE(Import(world.Db(), path).imported, 4);
}

// A file larger than the catalogue has its list indexes built once at the end: they are all
// there afterwards, and all there again when the import is cancelled while they are built.
void TitleImportTest::largeFileKeepsIndexes() {
    TestWorld world;
    const auto indexes = [&] {
        QStringList names;
        Query q = world.Db().Prepare(u"SELECT name FROM sqlite_master WHERE type='index' ORDER BY name"_qs);
        while (q.Next()) names.append(q.TextAt(0));
        return names;
    };
    const QStringList before = indexes();
    // Makes sure that the list taken beforehand really contains a list index. Otherwise the later
    // comparisons could succeed with nothing in them.
    QVERIFY(before.contains(u"MaterialiInizialeTitolo"_qs));
    QByteArray rows = "Titolo,Note\n";
    // 2000 rows with a note of 700 bytes come to about 1.4 MB, which makes the file larger than
    // the nearly empty catalogue.
    const QByteArray note(700, 'n');
    for (int i = 0; i < 2000; ++i) rows += "Titolo " + QByteArray::number(i) + ',' + note + '\n';
    const QString path = WriteFile(world, u"grande.csv"_qs, rows);

    bool building = false;
    const ImportOutcome cancelled =
        Import(world.Db(), path, false, [&](qint64 done, qint64 total, const ImportOutcome&) {
            // Remembers that the step was called with done equal to total, which is also the first
            // moment it returns false. Without this flag, a cancellation before the indexes are
            // built could pass unnoticed.
            building = building || done == total;
            return done < total;
        });
    QVERIFY(building && cancelled.cancelled);
    QCOMPARE(Count(world.Db(), u"Materiali"_qs), 0);
    QCOMPARE(indexes(), before);

    // Duplicates are not allowed in this import, so reaching the full 2000 also confirms that the
    // cancelled run left no titles.
    QCOMPARE(Import(world.Db(), path).imported, 2000);
    QCOMPARE(indexes(), before);
    // INDEXED BY makes SQLite reject the statement if that index is missing or cannot serve the
    // query. This tests that the rebuilt index works, not merely that its name is listed.
    Query q = world.Db().Prepare(
        u"SELECT Titolo FROM Materiali INDEXED BY MaterialiTitolo WHERE Eliminato='N' "
        "ORDER BY Titolo COLLATE JET LIMIT 1"_qs);
    QVERIFY(q.Next());
    QCOMPARE(q.TextAt(0), u"Titolo 0"_qs);
}

void TitleImportTest::valuesKeptOrRefused_data() {
    QTest::addColumn<QStringList>("fields");  // Titolo, Tipo, Quantità, Voto, Data, Note
    QTest::addColumn<QString>("refused");     // the reason, or empty when imported
    QTest::addColumn<QString>("column");      // the value read back
    QTest::addColumn<QString>("stored");      // with its kind: "text:007"
    const QString emoji = u"🎵"_qs;
    // The last two arguments may be left out for refused rows, which have no stored value to read
    // back.
    const auto row = [](const QStringList& fields, const QString& refused, const QString& column = {},
                        const QString& stored = {}) {
        return std::tuple{fields, refused, column, stored};
    };
    // SQLite's length counts code points, so each emoji is 1, whereas in a QString it takes two
    // UTF-16 units. A title of 255 emoji is 510 units long and must still be accepted.
    const QString typeLength = u"(SELECT length(Descrizione) FROM Tipi WHERE IDTipo=Tipo)"_qs;
    const std::vector<std::pair<const char*, std::tuple<QStringList, QString, QString, QString>>> cases = {
        // Notes that look like numbers stay the text typed.
        {"note 007", row({u"A"_qs, {}, {}, {}, {}, u"007"_qs}, {}, u"Nota"_qs, u"text:007"_qs)},
        {"note 1.50", row({u"A"_qs, {}, {}, {}, {}, u"1.50"_qs}, {}, u"Nota"_qs, u"text:1.50"_qs)},
        {"note 3.0", row({u"A"_qs, {}, {}, {}, {}, u"3.0"_qs}, {}, u"Nota"_qs, u"text:3.0"_qs)},
        {"note 1e3", row({u"A"_qs, {}, {}, {}, {}, u"1e3"_qs}, {}, u"Nota"_qs, u"text:1e3"_qs)},
        {"note of twenty digits", row({u"A"_qs, {}, {}, {}, {}, u"12345678901234567890"_qs}, {}, u"Nota"_qs,
                                      u"text:12345678901234567890"_qs)},
        // Numbers past what a title holds are refused, not changed.
        {"quantity 2^31-1",
         row({u"A"_qs, {}, u"2147483647"_qs, {}, {}, {}}, {}, u"Quantita"_qs, u"integer:2147483647"_qs)},
        {"quantity 2^31",
         row({u"A"_qs, {}, u"2147483648"_qs, {}, {}, {}}, u"quantità oltre 2147483647 (\"2147483648\")"_qs)},
        {"quantity 2^63", row({u"A"_qs, {}, u"9223372036854775808"_qs, {}, {}, {}},
                              u"quantità oltre 2147483647 (\"9223372036854775808\")"_qs)},
        {"quantity of twenty nines", row({u"A"_qs, {}, u"99999999999999999999"_qs, {}, {}, {}},
                                         u"quantità oltre 2147483647 (\"99999999999999999999\")"_qs)},
        {"rating 10^24", row({u"A"_qs, {}, {}, u"1000000000000000000000000"_qs, {}, {}},
                             u"voto fuori dai limiti (\"1000000000000000000000000\")"_qs)},
        {"rating -10^9",
         row({u"A"_qs, {}, {}, u"-1000000000"_qs, {}, {}}, {}, u"Voto"_qs, u"integer:-1000000000"_qs)},
        // The end of a day is the start of the next.
        {"24:00", row({u"A"_qs, {}, {}, {}, u"2020-02-29T24:00:00"_qs, {}}, {}, u"DataInserimento"_qs,
                      u"text:2020-03-01 00:00:00"_qs)},
        {"24:30", row({u"A"_qs, {}, {}, {}, u"2020-02-29T24:30:00"_qs, {}},
                      u"data non riconosciuta (\"2020-02-29T24:30:00\")"_qs)},
        // Lengths in characters as a user counts them.
        {"title of 255 emoji",
         row({emoji.repeated(255), {}, {}, {}, {}, {}}, {}, u"length(Titolo)"_qs, u"integer:255"_qs)},
        {"title of 256 emoji",
         row({emoji.repeated(256), {}, {}, {}, {}, {}}, u"titolo più lungo di 255 caratteri"_qs)},
        {"type of 50 emoji",
         row({u"A"_qs, emoji.repeated(50), {}, {}, {}, {}}, {}, typeLength, u"integer:50"_qs)},
        {"type of 51 emoji",
         row({u"A"_qs, emoji.repeated(51), {}, {}, {}, {}}, u"tipo più lungo di 50 caratteri"_qs)},
    };
    for (const auto& [name, c] : cases)
        QTest::newRow(name) << std::get<0>(c) << std::get<1>(c) << std::get<2>(c) << std::get<3>(c);
}

void TitleImportTest::valuesKeptOrRefused() {
    QFETCH(QStringList, fields);
    QFETCH(QString, refused);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    TestWorld world;
    const QString path = WriteFile(world, u"v.csv"_qs,
                                   "Titolo,Tipo,Quantità,Voto,Data,Note\n" + CsvLine(fields).toUtf8() + '\n');
    const ImportOutcome outcome = Import(world.Db(), path);
    QCOMPARE(Refused(outcome), refused.isEmpty() ? QStringList() : QStringList{u"2 "_qs + refused});
    QCOMPARE(outcome.imported, refused.isEmpty() ? 1 : 0);
    if (column.isEmpty()) return;
    // Both places marked %1 receive the same expression, so the query returns the storage kind and
    // the value together. No condition is needed, as the table holds just the title imported here.
    Query q = world.Db().Prepare(u"SELECT typeof(%1), %1 FROM Materiali"_qs.arg(column));
    QVERIFY(q.Next());
    // The kind is compared too, because a note "007" turned into a number would come back as
    // "integer:7".
    QCOMPARE(q.TextAt(0) + u':' + q.TextAt(1), stored);
}

void TitleImportTest::tooManyColumnsRefused() {
    TestWorld world;
    QByteArray heading = "Titolo";
    // "Titolo" plus c1 to c999 gives exactly the 1000 columns allowed, so the first file sits on
    // the limit and the second, with one more, just past it.
    for (int c = 1; c < kMostImportColumns; ++c) heading += ",c" + QByteArray::number(c);
    const QString fits = WriteFile(world, u"mille.csv"_qs, heading + "\nA\n");
    QCOMPARE(ExamineCsv(fits).columns, kMostImportColumns);
    const QString tooMany = WriteFile(world, u"troppe.csv"_qs, heading + ",oltre\nA\n");
    try {
        ExamineCsv(tooMany);
        // Reached only if ExamineCsv accepts the file. The refusal has to come from examining it,
        // before any import is started.
        QFAIL("examined");
    } catch (const AppError& error) {
        QCOMPARE(error.Message(),
                 u"Il file \""_qs + tooMany +
                     u"\" ha 1001 colonne alla riga 1: se ne possono importare al massimo 1000."_qs);
    }
}

QTEST_GUILESS_MAIN(TitleImportTest)
#include "title_import_test.moc"
