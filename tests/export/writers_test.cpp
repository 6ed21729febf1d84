// The bytes of the web page, text and CSV files.
#include <QtTest>

#include "common/app_error.h"
#include "data/text_file.h"
#include "export/export_writers.h"
#include "tests/support/fixture.h"

namespace {
// A file that cannot be opened reads as empty, so a missing export fails the comparison with its
// expected content instead of stopping the test.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines of a file written in Windows-1252 with CR LF; fails on a bare LF.
QStringList Lines(const QString& path) {
    QByteArray bytes = Bytes(path);
    // The problem comes back as the single line of the list, so a QCOMPARE on the result prints it
    // beside the expected lines.
    if (!bytes.endsWith("\r\n")) return {QStringLiteral("<no final CR LF>")};
    // With the final CR LF left on, split would add an empty piece at the end. "a\r\nb\r\n" is cut
    // to "a\r\nb" and splits into "a\r" and "b", so the last piece is the one that rightly has no
    // CR.
    bytes.chop(2);
    QStringList lines;
    for (const QByteArray& line : bytes.split('\n')) {
        if (!line.endsWith('\r') && line != bytes.split('\n').last()) return {QStringLiteral("<bare LF>")};
        lines.append(FromWindows1252(line.endsWith('\r') ? line.chopped(1) : line));
    }
    return lines;
}

// The result is a QString, so it can be joined with + to plain literals on either side, which two
// plain literals cannot.
QString Latin(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Accents, a comma and markup in titles, a note of two lines with a comma, a title with
// Quantita 0 only, a loan whose recipient is gone, a deleted title with a cover.
struct Catalogue {
    // Row numbers kept from AddTitle: fiaba is needed for the loans below, deleted also by
    // webPage, which builds the cover's file name from it.
    qint64 fiaba, deleted;
    // The expected totals follow from these rows: quantities 2 + 0 + 1 give 3 supporti, two loans
    // of one each give 2 prestati, and one title is marked Y. Without the deleted title, 2 titles
    // with 2 + 0 supporti remain. The titles get the numbers 1, 2 and 3, which csvFile spells out,
    // so a further title or another order here changes the results of several tests.
    Catalogue(TestWorld& world) {
        Database& db = world.Db();
        const QDateTime day(QDate(2024, 3, 5), QTime(9, 30));
        const qint64 anna = db.Append(QStringLiteral("Destinatari"),
                                      {{QStringLiteral("Nome"), QStringLiteral("Anna")},
                                       {QStringLiteral("Email"), QStringLiteral("a@b.example")},
                                       {QStringLiteral("Eliminato"), QStringLiteral("N")}});
        // à and € exist in Windows-1252, as bytes E0 and 80, but the music note does not. The text
        // and CSV files show it as a question mark, the web page as a numeric reference.
        fiaba = AddTitle(db, {.titolo = QStringLiteral("Città, <b>& € ♪"),
                              .tipo = 1,
                              .quantita = 2,
                              .marcatore = QStringLiteral("M1"),
                              .numerazione = QStringLiteral("N1"),
                              .data = day,
                              .voto = 4,
                              .nota = QStringLiteral("riga uno, a\r\nriga due")});
        AddTitle(db, {.titolo = QStringLiteral("Zero"), .tipo = 2, .quantita = 0, .data = day});
        deleted = AddTitle(db, {.titolo = QStringLiteral("Vecchio"),
                                .tipo = 1,
                                .quantita = 1,
                                .data = day,
                                .copertina = QStringLiteral(".jpg"),
                                .eliminato = QStringLiteral("Y")});
        AddLoan(db, fiaba, anna, 1);
        // No recipient has the number 999. The loan must still be listed and counted, with an
        // empty name: in the text file two blanks stand before the dash, one of indentation and
        // one that would follow the name.
        AddLoan(db, fiaba, 999, 1);
        QDir(world.Folder()).mkpath(QStringLiteral("data/cover"));
        // The title stores just the extension; the picture itself is named after the row number,
        // here 3.jpg, in the cover folder below the dataFolder of BaseOptions. The destructor of
        // cover closes and flushes the file when the constructor ends, before an export reads it.
        QFile cover(world.Folder() + QStringLiteral("data/cover/%1.jpg").arg(deleted));
        cover.open(QIODevice::WriteOnly);
        cover.write("picture");
    }
};

// Common starting point; each test then changes what it needs. The sequence keeps its defaults,
// which the second export of textFile shows to be no deleted titles and ascending order by Titolo.
ExportOptions BaseOptions(TestWorld& world, const QString& file) {
    ExportOptions o;
    o.file = file;
    o.pageTitle = QStringLiteral("Elenco personale CD/DVD:");
    o.elements = {TitleField::Title, TitleField::Marker, TitleField::Type, TitleField::Quantity,
                  TitleField::Numbering};
    o.dataFolder = world.Folder() + QStringLiteral("data/");
    o.styleSheet = world.Folder() + QStringLiteral("style.css");
    // A fixed day keeps the closing line of the text file the same on each run: 01/04/24.
    o.today = QDate(2024, 4, 1);
    return o;
}

// Reads the file back with Python's csv module, a reader independent of the code under test. Each
// row becomes its field count, a blank and the fields joined with bars. The count is needed
// because the note holds a bar of its own: the first title shows eleven bars, which would look
// like twelve fields.
QStringList CsvFields(const QString& path) {
    QProcess python;
    // With -c the path arrives as argv[1]. The empty newline argument leaves line ends to the csv
    // module, so breaks inside quoted fields reach it unchanged.
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral(
                      "import csv,sys\nfor r in csv.reader(open(sys.argv[1],encoding='cp1252',newline='')):\n"
                      " print(len(r), '|'.join(r))"),
                  path});
    python.waitForFinished();
    // The blank line of the file still prints a count of 0 and is kept, so the titles start at
    // index 3. If python3 cannot be started, the list is empty and the size check in csvFile
    // fails.
    return QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}
}  // namespace

// Qt Test runs the private slots in the order declared; the slot ending in _data supplies the rows
// for the slot of the same name. Each test makes its own TestWorld, so none relies on rows or
// files left by another.
class WritersTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void textFile();
    void csvFile();
    void emptyCatalogue();
    void webPage();
    void failureKeepsOldFile();
    void everyValueAsWritten_data();
    void everyValueAsWritten();
};

void WritersTest::textFile() {
    TestWorld world;
    Catalogue c(world);
    ExportOptions o = BaseOptions(world, world.Folder() + QStringLiteral("out.txt"));
    // Notes are not a field of the comma-separated line: they follow it on lines of their own and
    // have their own entry in the head of the file.
    o.elements.append(TitleField::Notes);
    o.sequence.includeDeleted = true;
    o.sequence.group = true;
    o.sequence.order = ApplyOrderChoice(QStringLiteral("Quantità"), QStringLiteral("Crescente"), false, {});
    // The groups are given by hand, each with its heading and the value to match. No title has the
    // quantity 7, so that heading must appear with 0 titoli and no title below it; the other three
    // show the singular, 1 titolo.
    o.sequence.groups = {{QStringLiteral("0"), 0},
                         {QStringLiteral("1"), 1},
                         {QStringLiteral("2"), 2},
                         {QStringLiteral("7"), 7}};
    QStringList statuses;
    const ExportResult r =
        WriteTextExport(world.Db(), o, {[&](const QString& s) { statuses.append(s); }, {}});
    // The comma in the note becomes &#44; while the one in the title stays. Empty fields keep
    // their commas: Zero has neither marker nor numbering, which gives "Zero,,CD Dati,0,".
    QCOMPARE(Lines(o.file),
             (QStringList{
                 "# Pagina creata con Discarium 1.0 - https://discarium.example/ #",
                 "",
                 "Elenco personale CD/DVD:",
                 "",
                 "Titoli raggruppati secondo gli elementi appartenenti alla categoria \"" +
                     Latin("Quantità") + "\" in ordine \"Crescente\"",
                 "Categorie visualizzate per ogni titolo:",
                 "-(titoli eliminati)",
                 "-Titolo,Marcatore,Tipo," + Latin("Quantità") + ",Numerazione",
                 "-Note e commenti",
                 "-(informazioni sul destinatario dei titoli prestati)",
                 "==================================================",
                 "",
                 "< " + Latin("Quantità") + ": 0 - 1 titolo >",
                 "",
                 "Zero,,CD Dati,0,",
                 "--------------------",
                 "",
                 "< " + Latin("Quantità") + ": 1 - 1 titolo >",
                 "",
                 Latin("(questo titolo è stato eliminato)"),
                 "Vecchio,,CD Audio,1,",
                 "--------------------",
                 "",
                 "< " + Latin("Quantità") + ": 2 - 1 titolo >",
                 "",
                 Latin("Città, <b>& € ?,M1,CD Audio,2,N1"),
                 "riga uno&#44; a",
                 "riga due",
                 "Prestato a:",
                 " Anna (a@b.example) - 1 supporto/i - prestato/i il: 01/02/24",
                 "  - 1 supporto/i - prestato/i il: 01/02/24",
                 "--------------------",
                 "",
                 "< " + Latin("Quantità") + ": 7 - 0 titoli >",
                 "",
                 "",
                 "==================================================",
                 Latin("Totale titoli: 3 ( 3 supporti ) di cui 2 prestati più 1 eliminati."),
                 "",
                 "# Pagina creata il 01/04/24 con Discarium 1.0 - https://discarium.example/discarium/ #",
                 "# Visita il sito https://discarium.example/ per scaricare numerosi altri programmi #"}));
    // The status texts are compared as a list, so their order counts as well as their wording.
    QCOMPARE(statuses, (QStringList{"Controllo opzioni ...", "Inizio scrittura file ...",
                                    "Esportazione dati in corso ...", "Scrittura statistiche ...",
                                    "Salvataggio file in corso ..."}));
    // The deleted title is one of the three because includeDeleted is on; the export below,
    // without it, reports 2.
    QCOMPARE(r.totals.titles, 3);

    // Loans and deleted titles off: their totals are 0; only Titolo gives no trailing comma.
    o.sequence = {};
    o.elements = {TitleField::Title};
    o.sequence.includeLoans = false;
    WriteTextExport(world.Db(), o, {});
    const QStringList lines = Lines(o.file);
    QVERIFY(lines.contains(Latin("Città, <b>& € ?")));
    QVERIFY(lines.contains("Titoli elencati secondo la categoria \"Titolo\" in ordine \"Crescente\""));
    QVERIFY(lines.contains(Latin("Totale titoli: 2 ( 2 supporti ) di cui 0 prestati più 0 eliminati.")));
}

void WritersTest::csvFile() {
    TestWorld world;
    Catalogue c(world);
    // Gives Zero a value with quotes but no comma: quotes alone must make the writer enclose the
    // field, and each inner quote is doubled.
    world.Db().Exec(
        QStringLiteral("UPDATE Materiali SET Marcatore='con \"virgolette\"' WHERE Titolo='Zero'"));
    const QString file = world.Folder() + QStringLiteral("out.csv");
    WriteCsvExport(world.Db(), BaseOptions(world, file), {});
    // The CSV file does not follow the choices in BaseOptions: it has all eleven fields, and the
    // deleted title although includeDeleted is off. The cover's extension is padded to five
    // characters, so .jpg gets one blank and a title without a cover gets five. The line break in
    // the note is written as a bar.
    QCOMPARE(
        Lines(file),
        (QStringList{
            "# Contenuto degli elementi del database di Discarium 1.0 - https://discarium.example/",
            Latin("# Campi: IDMateriale,Eliminato,Titolo,Tipo,DataInserimento,Marcatore,Nota,Voto,Quantità,"
                  "Numerazione,Copertina #"),
            "",
            Latin("1,N,\"Città, <b>& € ?\",CD Audio,05/03/24 09:30:00,M1,\"riga uno, a|riga due\",4,2,N1,    "
                  " "),
            "2,N,Zero,CD Dati,05/03/24 09:30:00,\"con \"\"virgolette\"\"\",,0,0,,     ",
            "3,Y,Vecchio,CD Audio,05/03/24 09:30:00,,,0,1,,.jpg "}));
    // Any CSV reader sees eleven fields and the stored values.
    const QStringList rows = CsvFields(file);
    // Two comment lines, the blank line and three titles.
    QCOMPARE(rows.size(), 6);
    QCOMPARE(rows[3],
             QStringLiteral(
                 "11 1|N|Città, <b>& € ?|CD Audio|05/03/24 09:30:00|M1|riga uno, a|riga due|4|2|N1|     "));
    QCOMPARE(rows[4], QStringLiteral("11 2|N|Zero|CD Dati|05/03/24 09:30:00|con \"virgolette\"||0|0||     "));
}

void WritersTest::emptyCatalogue() {
    TestWorld world;
    const QString csv = world.Folder() + QStringLiteral("empty.csv");
    WriteCsvExport(world.Db(), BaseOptions(world, csv), {});
    // The three head lines seen in csvFile, then the message in place of the titles.
    QCOMPARE(Lines(csv).size(), 4);
    QCOMPARE(Lines(csv).last(), QStringLiteral("- Non ci sono dati nel database -"));
    const QString page = world.Folder() + QStringLiteral("out/empty.htm");
    QDir().mkpath(world.Folder() + QStringLiteral("out"));
    WriteHtmlExport(world.Db(), BaseOptions(world, page), {});
    // Just the end is compared: the message must stand directly before the closing tags.
    QCOMPARE(Lines(page).mid(Lines(page).size() - 3),
             (QStringList{" <div class=\"nodata\">Non ci sono elementi nel database.</div>", "</body>",
                          "</html>"}));
}

void WritersTest::webPage() {
    TestWorld world;
    Catalogue c(world);
    // The export puts style.css and the cover folder beside the page. A folder of its own keeps
    // these copies apart from the source style sheet in the world's folder.
    QDir().mkpath(world.Folder() + QStringLiteral("out"));
    ExportOptions o = BaseOptions(world, world.Folder() + QStringLiteral("out/page.htm"));
    o.elements = {TitleField::Title, TitleField::Entered, TitleField::Notes};
    o.includeCovers = true;
    o.sequence.includeDeleted = true;
    // Descending numbers put the deleted title, the last one added, first on the page, so the
    // first table found below belongs to it.
    o.sequence.order =
        ApplyOrderChoice(QStringLiteral("ID Materiale"), QStringLiteral("Decrescente"), false, {});
    for (int pass = 0; pass < 2; ++pass) {  // twice into the same folder
        // QFile::copy refuses a target that already exists, so the second pass is the one that
        // shows whether earlier copies of the cover are dealt with.
        const ExportResult r = WriteHtmlExport(world.Db(), o, {});
        QCOMPARE(r.coversNotCopied, 0);
    }
    const QStringList lines = Lines(o.file);
    const QString dtd = QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 "
        "Transitional//EN\"\"http://www.w3.org/TR/html4/loose.dtd\">");
    QCOMPARE(lines.first(), dtd);
    QVERIFY(lines.contains("<link rel=stylesheet href=\"style.css\" type=\"text/css\">"));
    // The deleted title: its cover in a row of its own before the mark, then the pairs.
    const qsizetype at =
        lines.indexOf("  <table cellpadding=\"1\" cellspacing=\"1\" class=\"tabellaelemento\">");
    const QString n = QString::number(c.deleted) + QStringLiteral(".jpg");
    // These 23 lines end where the sixth row opens. The rowspan of 6 counts the rows beside the
    // cover: its own, the mark, the label and value of Titolo, and the labels and values of the
    // pair Data inserimento and Note. The number therefore has to agree with the rows written.
    QCOMPARE(lines.mid(at, 23),
             (QStringList{"  <table cellpadding=\"1\" cellspacing=\"1\" class=\"tabellaelemento\">",
                          "   <tr>",
                          "    <td rowspan=\"6\">",
                          "     <div class=\"titoletti\">Copertina</div><br>",
                          "     <a href=\"cover/" + n +
                              "\" target=\"_new\" title=\"Clicca qui per ingrandire\"><img src=\"cover/" + n +
                              "\" alt=\"Copertina\" border=\"0\" width=\"300\"></a>",
                          "    </td>",
                          "   </tr>",
                          "   <tr>",
                          "    <td colspan=\"2\">",
                          Latin("      <div class=\"eliminato\">(questo titolo è stato eliminato)</div>"),
                          "    </td>",
                          "   </tr>",
                          "   <tr>",
                          "    <td><div class=\"titoletti\">Titolo</div></td>",
                          "   </tr>",
                          "   <tr>",
                          "    <td><div class=\"titolo\">Vecchio</div></td>",
                          "   </tr>",
                          "   <tr>",
                          "    <td><div class=\"titoletti\">Data inserimento</div></td>",
                          "    <td><div class=\"titoletti\">Note e commenti</div></td>",
                          "   </tr>",
                          "   <tr>"}));
    // Catalogue text escaped; a character outside Windows-1252 as a numeric reference.
    QVERIFY(
        lines.contains(Latin("    <td><div class=\"titolo\">Città, &lt;b&gt;&amp; € &#9834;</div></td>")));
    // Lines has already decoded the text, so the encoding is checked on the raw bytes: E0 for à
    // and 80 for €. A hex escape takes in all hex digits that follow it; here a comma and a blank
    // end the two.
    QVERIFY(Bytes(o.file).contains("Citt\xe0, &lt;b&gt;&amp; \x80 &#9834;"));
    QVERIFY(lines.contains("    <td><div class=\"nota\">riga uno, a<br>riga due</div></td>"));
    // With an address stored, the name becomes a mailto link. The loan to number 999, checked
    // next, has no link, just the indentation and an empty name.
    QVERIFY(lines.contains(
        "     <a href=\"mailto:a@b.example\">Anna</a> - 1 supporto/i - prestato/i il: 01/02/24<br>"));
    QVERIFY(lines.contains("      - 1 supporto/i - prestato/i il: 01/02/24<br>"));
    QVERIFY(lines.contains(
        Latin(" <div class=\"statistiche\">Totale titoli: <b>3</b> ( <b>3</b> supporti ) di cui "
              "<b>2</b> prestati più <b>1</b> eliminati.</div>")));
    // Comparing contents shows that the picture itself arrived, not merely a file with its name.
    QCOMPARE(Bytes(world.Folder() + QStringLiteral("out/cover/") + n), QByteArray("picture"));
    QCOMPARE(Bytes(world.Folder() + QStringLiteral("out/style.css")), Bytes(o.styleSheet));

    // Inlined style, each line with a blank before it.
    o.inlineStyle = true;
    o.includeCovers = false;
    WriteHtmlExport(world.Db(), o, {});
    const QStringList inlined = Lines(o.file);
    // The style element is the sixth line of the page, so a new line before it in the head moves
    // this check and the next.
    QCOMPARE(inlined.at(5), QStringLiteral("<style type=\"text/css\">"));
    QCOMPARE(inlined.at(6), QStringLiteral(" /* Discarium: default style of the exported catalogue page */"));
}

void WritersTest::failureKeepsOldFile() {
    TestWorld world;
    Catalogue c(world);
    const QString page = world.Folder() + QStringLiteral("page.htm");
    QFile old(page);
    old.open(QIODevice::WriteOnly);
    old.write("old page");
    // Closing puts the old text on disk and leaves no open handle on the file the export wants to
    // replace.
    old.close();
    ExportOptions o = BaseOptions(world, page);
    // With inlineStyle the text of the style sheet belongs in the page itself, so a missing sheet
    // makes the export throw.
    o.inlineStyle = true;
    o.styleSheet = world.Folder() + QStringLiteral("missing.css");
    QVERIFY_THROWS_EXCEPTION(AppError, WriteHtmlExport(world.Db(), o, {}));
    QCOMPARE(Bytes(page), QByteArray("old page"));
    // The filter keeps names that contain page.htm, so a leftover such as page.htm.abc would
    // appear as a second entry. Hidden adds names that start with a dot.
    QCOMPARE(QDir(world.Folder()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("page.htm")),
             QStringList{QStringLiteral("page.htm")});
}

namespace {
// Markup, quotes, the separator and a line break: what each writer must escape or quote.
const QString kTricky = QStringLiteral("a<b>&c\"d'e,f;g\r\nh");
}  // namespace

// Each row names a writer, the place that holds kTricky and a fragment the file must contain. The
// other places hold x, so a match has to come from the place under test.
void WritersTest::everyValueAsWritten_data() {
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("place");  // where the value is stored
    QTest::addColumn<QString>("expected");
    // For the page four characters are replaced: both angle brackets, the ampersand and the double
    // quote. The line break stays, except in the note, where it becomes a br tag.
    const QString escaped = QStringLiteral("a&lt;b&gt;&amp;c&quot;d'e,f;g\r\nh");
    const auto html = [&](const char* place, const QString& expected) {
        // The column is declared as QString; streaming the char pointer converts it, so the types
        // agree.
        QTest::newRow(qPrintable(u"html "_qs + QLatin1StringView(place))) << u"html"_qs << place << expected;
    };
    html("titolo", u"<div class=\"titolo\">"_qs + escaped + u"</div>"_qs);
    html("marcatore", u"<div class=\"marcatore\">"_qs + escaped);
    html("tipo", u"<div class=\"tipo\">"_qs + escaped + u"</div>"_qs);
    html("numerazione", u"<div class=\"numerazione\">"_qs + escaped);
    html("nota", u"<div class=\"nota\">a&lt;b&gt;&amp;c&quot;d'e,f;g<br>h</div>"_qs);
    // In this row the address is x, and in the next the name is x, so the link is written in both
    // and each checks its own half.
    html("destinatario", u"\">"_qs + escaped + u"</a>"_qs);
    html("email", u"mailto:"_qs + escaped + u"\">"_qs);
    html("gruppo", u": <b>"_qs + escaped + u"</b> - 1 titolo"_qs);
    html("pagina", u"<title>"_qs + escaped + u"</title>"_qs);
    const auto text = [&](const char* place, const QString& expected) {
        QTest::newRow(qPrintable(u"text "_qs + QLatin1StringView(place))) << u"text"_qs << place << expected;
    };
    for (const char* place : {"titolo", "marcatore", "tipo", "numerazione", "destinatario", "pagina"})
        text(place, kTricky);
    // The note is the one place where the text writer replaces the comma; its line break is kept.
    text("nota", u"a<b>&c\"d'e&#44;f;g\r\nh"_qs);
    text("email", u" ("_qs + kTricky + u") - "_qs);
    text("gruppo", u"< Marcatore: "_qs + kTricky + u" - 1 titolo >"_qs);
    // The commas at both ends are part of the fragment and prove that the quotes enclose the whole
    // field. They can be relied on because none of the places tested is the first or the last of
    // the eleven fields.
    const QString quoted = QStringLiteral(",\"a<b>&c\"\"d'e,f;g\r\nh\",");
    for (const char* place : {"titolo", "marcatore", "tipo", "numerazione"})
        QTest::newRow(qPrintable(u"csv "_qs + QLatin1StringView(place))) << u"csv"_qs << place << quoted;
    QTest::newRow("csv nota") << u"csv"_qs << u"nota"_qs << u",\"a<b>&c\"\"d'e,f;g|h\","_qs;
}

void WritersTest::everyValueAsWritten() {
    QFETCH(QString, writer);
    QFETCH(QString, place);
    QFETCH(QString, expected);
    TestWorld world;
    Database& db = world.Db();
    // Gives kTricky to the place named by the row and a harmless x to the others. The x matters
    // too: an empty address, for example, would leave the link untested.
    const auto at = [&](const char* name) { return place == QLatin1StringView(name) ? kTricky : u"x"_qs; };
    const qint64 type = AddType(db, at("tipo"), 9);
    const qint64 title = AddTitle(db, {.titolo = at("titolo"),
                                       .tipo = type,
                                       .marcatore = place == u"gruppo"_qs ? kTricky : at("marcatore"),
                                       .numerazione = at("numerazione"),
                                       .nota = at("nota")});
    const qint64 recipient =
        db.Append(u"Destinatari"_qs,
                  {{u"Nome"_qs, at("destinatario")}, {u"Email"_qs, at("email")}, {u"Eliminato"_qs, u"N"_qs}});
    // Name and address of a recipient appear in an export through a loan, so the title needs one.
    AddLoan(db, title, recipient, 1);
    QDir().mkpath(world.Folder() + u"out"_qs);
    ExportOptions o = BaseOptions(world, world.Folder() + u"out/catalogo."_qs + writer);
    o.pageTitle = at("pagina");
    o.elements.clear();
    // All elements are chosen, so that no place is left out of the file because of BaseOptions.
    for (const ExportElement& element : ExportElements()) o.elements.append(element.field);
    if (place == u"gruppo"_qs) {
        o.sequence.group = true;
        o.sequence.order = ApplyOrderChoice(u"Marcatore"_qs, u"Crescente"_qs, false, {});
        // Read from the database, so the title has to be stored first; its marker then gives the
        // one group expected with 1 titolo.
        o.sequence.groups = GroupValues(db, TitleField::Marker, false, false);
    }
    if (writer == u"html"_qs) WriteHtmlExport(db, o, {});
    if (writer == u"text"_qs) WriteTextExport(db, o, {});
    if (writer == u"csv"_qs) WriteCsvExport(db, o, {});
    const QByteArray bytes = Bytes(o.file);
    // The fragment is encoded like the file before the search, since the file holds Windows-1252
    // bytes. On failure the whole content is printed.
    QVERIFY2(bytes.contains(ToWindows1252(expected, Unmappable::QuestionMark)), bytes.constData());
}

// Supplies main. The moc file is included after it because the Q_OBJECT class is declared in a
// .cpp file.
QTEST_MAIN(WritersTest)
#include "writers_test.moc"
