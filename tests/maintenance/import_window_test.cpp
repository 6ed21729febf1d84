// The CSV import window: the own export read back whole, a spreadsheet mapped by hand and
// remembered, "Annulla" during the run, the report and its file of refused rows.
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "common/formats.h"
#include "data/types.h"
#include "export/export_writers.h"
#include "maintenance/advanced_settings.h"
#include "maintenance/import_window.h"
#include "tests/support/fake_state.h"
#include "tests/support/fixture.h"
#include "tests/support/main_window_driver.h"
#include "tests/support/plain_labels.h"

namespace {
using Kind = ScriptedDialogs::Kind;

// Gives the full path, or an empty one when the file cannot be created, which the LoadFile check
// of the caller then reports. The file is closed on return, so the window reads complete contents.
QString WriteFile(const TestWorld& world, const QString& name, const QByteArray& bytes) {
    const QString path = world.Folder() + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QString();
    file.write(bytes);
    return path;
}

// Opened without the Text flag, so line ends come back as the bytes on disk and CRLF can be
// compared. A file that cannot be opened gives the same empty array as an empty one.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every column of every title but its number and cover, the type by name, in the order of entry.
QList<QStringList> Catalogue(Database& db) {
    // Types are compared by name because two catalogues may number the same type differently; a
    // number that names no type gives an empty text.
    const QHash<qint64, QString> types = TypeNames(db);
    QList<QStringList> rows;
    Query q = db.Prepare(u"SELECT * FROM Materiali ORDER BY IDMateriale"_qs);
    while (q.Next()) {
        const TitleRecord r = TitleRecordFrom(q);
        // Tests pick columns by position: 0 title, 1 type, 2 quantity, 3 marker, 4 numbering, 5
        // date, 6 rating, 7 notes, 8 deleted flag.
        rows.append({r.titolo, types.value(r.tipo), QString::number(r.quantita), r.marcatore, r.numerazione,
                     r.data.toString(Qt::ISODate), QString::number(r.voto), r.nota, StoredFlag(r.eliminato)});
    }
    return rows;
}

// Deleted titles are counted too. The -1 keeps a query without a row apart from an empty table.
qint64 TitleCountOf(Database& db) {
    Query q = db.Prepare(u"SELECT COUNT(*) FROM Materiali"_qs);
    return q.Next() ? q.IntAt(0) : -1;
}

// One entry for each list the window made, which is not one for each column of the file when the
// file is very wide: see manyColumns.
QStringList Mapping(const TfrmImporta& w) {
    QStringList fields;
    for (const QComboBox* combo : w.cbCampo) fields.append(combo->currentText());
    return fields;
}
}  // namespace

class ImportWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void openedFromAdvancedSettings();
    void ownExportRoundTrip();
    void spreadsheetMappedAndRemembered();
    void annullaRollsBack();
    void reportAndRefusedRowsFile();
    void unreadableFile();
    void controlsAreNamed();
    void manyColumns();
    void headingsShownAsWritten();
    void bulkLoadStoresWhatRowByRowDoes();
};

void ImportWindowTest::openedFromAdvancedSettings() {
    TestWorld world;
    FakeState state(world);
    TfrmAvanzate advanced(state, nullptr);
    QCOMPARE(advanced.cmdImport->parentWidget(), advanced.GroupBox1);
    QString caption;
    // Set up before the click, because the click opens a modal window and returns only once that
    // is closed. The callback notes the caption and then closes the window through its BitBtn2;
    // without that the test would hang.
    WhenModal([&](QWidget* w) {
        caption = w->windowTitle();
        w->findChild<QPushButton*>(u"BitBtn2"_qs)->click();
    });
    advanced.cmdImport->click();
    QCOMPARE(caption, u"Importa titoli da file CSV"_qs);
}

void ImportWindowTest::ownExportRoundTrip() {
    TestWorld world;
    // The catalogue exported: another copy of the supplied one, with a type of its own.
    const QString sourceFile = world.Folder() + u"altro.mdb"_qs;
    // Works on a copy, since titles and a type are added to it and the supplied file must stay as
    // it is.
    QVERIFY(QFile::copy(QStringLiteral(DISCARIUM_SUPPLIED_CATALOGUE), sourceFile));
    // QFile::copy carries the permissions over, so a read-only original would give a copy that
    // cannot be written to.
    QFile(sourceFile).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    {
        std::unique_ptr<Database> source = Database::Open(sourceFile);
        // The importing catalogue lacks this type, which makes it the one new type the report must
        // name further down.
        const qint64 vinyl = AddType(*source, u"Vinile"_qs, 6);
        // Commas, doubled quotes and line ends inside fields are what a CSV writer has to quote
        // and a reader has to undo; the accents and the degree sign test the encoding.
        AddTitle(*source, {.titolo = u"Città, è già \"così\""_qs,
                           .tipo = 4,
                           .quantita = 3,
                           .marcatore = u"Scaffale A, ripiano 2"_qs,
                           .numerazione = u"N° 12"_qs,
                           .data = QDateTime(QDate(1999, 5, 1), QTime(14, 5, 9)),
                           .voto = 7,
                           .nota = u"Prima riga\r\nseconda, con \"virgolette\"\r\nterza"_qs});
        // Covers what the first title does not: the deleted flag, a date at midnight, a semicolon
        // in the title and a bare LF in the notes, which must not come back as CRLF.
        AddTitle(*source, {.titolo = u"Eliminato; più tardi"_qs,
                           .tipo = vinyl,
                           .data = QDateTime(QDate(2024, 1, 1), QTime(0, 0)),
                           .nota = u"solo a capo\nUnix"_qs,
                           .eliminato = u"Y"_qs});
        // Type 99 adds no type of its own: the report counts one new type for all four titles. The
        // quantity 0 must come back as 0 and not as a default.
        AddTitle(*source, {.titolo = u"Senza tipo"_qs, .tipo = 99, .quantita = 0});
        // Blanks at both ends of a field belong to the value and must survive the trip.
        AddTitle(*source, {.titolo = u"  Spazi  "_qs, .marcatore = u" a "_qs});
        ExportOptions options;
        options.file = world.Folder() + u"catalogo.csv"_qs;
        WriteCsvExport(*source, options, {});
        world.Dialogs().answers.enqueue(options.file);
    }
    // Read by opening the source again, after the block above has closed it. It must happen before
    // the titles are deleted from that same file for the empty export below.
    const QList<QStringList> expected = [&] {
        std::unique_ptr<Database> source = Database::Open(sourceFile);
        return Catalogue(*source);
    }();

    FakeState state(world);
    TfrmImporta w(state, nullptr);
    // The button asks for a file and gets the path queued after the export.
    w.Button1->click();
    QCOMPARE(w.txtFile->text(), world.Folder() + u"catalogo.csv"_qs);
    QCOMPARE(w.lblEncoding->text(), u"Windows-1252"_qs);
    QVERIFY(w.lblSeparator->text().contains(u"esportazione CSV di Discarium"_qs));
    QVERIFY(!w.cbIntestazione->isChecked());
    QVERIFY(w.txtCover->isEnabled());  // only the own export names covers
    QCOMPARE(w.grdAnteprima->rowCount(), 4);
    // Eleven columns, recognised without a heading row. The first and the last are left out, and
    // the second carries the deleted flag, so deleted titles arrive as deleted.
    QCOMPARE(Mapping(w), (QStringList{u"ignora"_qs, u"Eliminato (Y/N)"_qs, u"Titolo"_qs, u"Tipo"_qs,
                                      u"Data inserimento"_qs, u"Marcatore"_qs, u"Note"_qs, u"Voto"_qs,
                                      u"Quantità"_qs, u"Numerazione"_qs, u"ignora"_qs}));
    w.BitBtn1->click();
    QCOMPARE(world.Dialogs().Messages().value(0),
             u"Importazione completata: 4 titoli importati, 0 già presenti saltati, 0 righe rifiutate."_qs);
    // Title by title in the order of entry, so a changed value, a lost row and a changed order all
    // fail here.
    QCOMPARE(Catalogue(world.Db()), expected);
    QCOMPARE(w.lblCount->text(), u"Titoli importati: 4"_qs);
    QVERIFY(w.txtReport->toPlainText().contains(u"Nuovi tipi aggiunti: 1"_qs));
    QCOMPARE(w.result(), int(QDialog::Accepted));

    // An empty catalogue's export imports nothing, and says so.
    ExportOptions empty;
    empty.file = world.Folder() + u"vuoto.csv"_qs;
    {
        std::unique_ptr<Database> none = Database::Open(sourceFile);
        none->Exec(u"DELETE FROM Materiali"_qs);
        WriteCsvExport(*none, empty, {});
    }
    // The same window takes another file after a finished import. An export without titles still
    // loads, with no rows to preview, unlike the file of zero bytes refused in unreadableFile.
    QVERIFY(w.LoadFile(empty.file));
    QCOMPARE(w.grdAnteprima->rowCount(), 0);
    w.BitBtn1->click();
    QCOMPARE(world.Dialogs().Messages().value(1),
             u"Importazione completata: 0 titoli importati, 0 già presenti saltati, 0 righe rifiutate."_qs);
}

void ImportWindowTest::spreadsheetMappedAndRemembered() {
    TestWorld world;
    // Tabs between fields, headings the import does not know, and one type written in two cases:
    // the input for the separator, the mapping by hand and the search for a type by name.
    const QString path = WriteFile(world, u"foglio.csv"_qs,
                                   "Disco\tSupporto fisico\tPosto\tCommento\r\n"
                                   "Kind of Blue\tCD Audio\tA1\tjazz\r\n"
                                   "Blue Train\tcd audio\tA2\t\r\n");
    FakeState state(world);
    {
        TfrmImporta w(state, nullptr);
        QVERIFY(w.LoadFile(path));
        QCOMPARE(w.lblSeparator->text(), u"tabulazione"_qs);
        QCOMPARE(w.lblEncoding->text(), u"UTF-8"_qs);
        QVERIFY(!w.txtCover->isEnabled());
        // No heading is known, so the first row is taken for data and the first column for titles.
        QVERIFY(!w.cbIntestazione->isChecked());
        QCOMPARE(Mapping(w), (QStringList{u"Titolo"_qs, u"ignora"_qs, u"ignora"_qs, u"ignora"_qs}));
        // From here the first row gives the columns their names instead of being a title.
        w.cbIntestazione->click();
        QVERIFY(w.cbIntestazione->isChecked());
        QCOMPARE(w.cbCampo[0]->accessibleName(), u"Colonna 1 \"Disco\""_qs);
        // With no column left for the title the import must refuse to start: one error and an
        // untouched catalogue. The window stays usable, and the same button runs the import
        // further down.
        Choose(w.cbCampo[0], u"ignora"_qs);
        w.BitBtn1->click();
        QCOMPARE(world.Dialogs().Errors(),
                 QStringList{u"Associa una colonna del file al campo \"Titolo\"."_qs});
        QCOMPARE(TitleCountOf(world.Db()), 0);
        Choose(w.cbCampo[0], u"Titolo"_qs);
        Choose(w.cbCampo[1], u"Tipo"_qs);
        Choose(w.cbCampo[2], u"Marcatore"_qs);
        Choose(w.cbCampo[3], u"Note"_qs);
        // The preview's headings follow the choice made in the lists; the index counts columns
        // from 0, so 3 is the fourth one.
        QCOMPARE(w.grdAnteprima->horizontalHeaderItem(3)->text(), u"Note"_qs);
        w.BitBtn1->click();
    }
    // The file has no quantity column, so the quantity is 1. The marker is stored filled up with
    // blanks to 100 characters: "A1" and 98 more.
    QCOMPARE(Catalogue(world.Db()).value(0).mid(0, 4),
             (QStringList{u"Kind of Blue"_qs, u"CD Audio"_qs, u"1"_qs, u"A1"_qs + QString(98, u' ')}));
    QCOMPARE(Catalogue(world.Db()).value(0).value(7), u"jazz"_qs);
    // "cd audio" in the file finds the type already there whatever its case, and the title shows
    // the name as the catalogue spells it.
    QCOMPARE(Catalogue(world.Db()).value(1).value(1), u"CD Audio"_qs);

    // The next file with the same headings gets the same mapping.
    TfrmImporta again(state, nullptr);
    QVERIFY(again.LoadFile(path));
    // A new window, so the mapping can only come from what the first one left behind, found by the
    // headings this click brings in.
    again.cbIntestazione->click();
    QCOMPARE(Mapping(again), (QStringList{u"Titolo"_qs, u"Tipo"_qs, u"Marcatore"_qs, u"Note"_qs}));
    // This choice imports titles already present as well. The two stored ones and the same two
    // again make 4; a heading row taken for data would make 5.
    again.rbTutti->click();
    again.BitBtn1->click();
    QCOMPARE(TitleCountOf(world.Db()), 4);
}

void ImportWindowTest::annullaRollsBack() {
    TestWorld world;
    // The one title that must be left after the rollback, so the count expected below is 1 and not
    // 0.
    AddTitle(world.Db(), {.titolo = u"Già qui"_qs});
    QByteArray rows = "Titolo,Tipo\n";
    // The rows also name a type the catalogue lacks, so the rollback can be checked on the types
    // as well as on the titles.
    for (int i = 0; i < 3000; ++i) rows += "Titolo " + QByteArray::number(i) + ",Nuovo tipo\n";
    const QString path = WriteFile(world, u"lungo.csv"_qs, rows);
    FakeState state(world);
    TfrmImporta w(state, nullptr);
    QVERIFY(w.LoadFile(path));
    QString during;
    // Pressed while the import runs: its writes wait for the press, so the import cannot end first.
    std::atomic<bool> pressed = false;
    // Called for the import's writes, it holds them until the button was pressed. It can only work
    // because those writes run outside the window's thread: waiting there would keep the timer
    // below from ever firing. Hence also the atomic flag, set in one thread and read in another.
    world.Db().GuardWrites([&pressed] {
        while (!pressed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // Queued before the click on BitBtn1, and run by the events handled while the import is under
    // way.
    QTimer::singleShot(0, &w, [&] {
        // The caption is read before the press, since the same button reads "Chiudi" again once
        // the run is over.
        during = w.BitBtn2->text();
        w.BitBtn2->click();
        // Set after the click, so the cancellation is already asked for when the first write is
        // let through.
        pressed = true;
    });
    w.BitBtn1->click();
    // Removed before the checks use the catalogue; the guard also refers to a local variable of
    // this test.
    world.Db().GuardWrites({});
    QCOMPARE(during, u"&Annulla"_qs);
    QVERIFY(w.FOutcome.cancelled);
    QCOMPARE(w.BitBtn2->text(), u"Chiudi"_qs);
    QCOMPARE(world.Dialogs().Messages(),
             QStringList{u"Importazione annullata: il catalogo non è stato modificato."_qs});
    QCOMPARE(TitleCountOf(world.Db()), 1);
    QVERIFY(!TypeNames(world.Db()).values().contains(u"Nuovo tipo"_qs));
    // The window must be ready for another import after a cancelled one.
    QVERIFY(w.isEnabled() && w.BitBtn1->isEnabled());
}

void ImportWindowTest::reportAndRefusedRowsFile() {
    TestWorld world;
    // The headings are known ones, so no mapping is set by hand. Row 2 is good, row 3 has no title
    // and row 4 has a rating that is no number.
    const QString path =
        WriteFile(world, u"r.csv"_qs, "Album;Rating;Notes\nUno;5;\n;3;senza titolo\nDue;molto;\"a;b\"\n");
    FakeState state(world);
    TfrmImporta w(state, nullptr);
    QVERIFY(w.LoadFile(path));
    // There is nothing to save until an import has refused some rows.
    QVERIFY(!w.Button2->isEnabled());
    w.BitBtn1->click();
    // Row numbers count from 1 and include the heading, so the second title row is reported as
    // "riga 3". The reasons follow in the order of the file.
    QCOMPARE(w.txtReport->toPlainText(),
             u"Titoli importati: 1\nTitoli già presenti nel catalogo, saltati: 0\nNuovi tipi aggiunti: 0\n"
             "Righe rifiutate: 2\n  riga 3: titolo mancante\n  riga 4: voto non numerico (\"molto\")"_qs);
    // One title takes the singular, while the refused rows take the plural.
    QCOMPARE(world.Dialogs().Messages().last(),
             u"Importazione completata: 1 titolo importato, 0 già presenti saltati, 2 righe rifiutate."_qs);
    QVERIFY(w.Button2->isEnabled());
    const QString saved = world.Folder() + u"rifiutate.csv"_qs;
    world.Dialogs().answers.enqueue(saved);
    w.Button2->click();
    // The refused rows keep their fields and gain a last column with the reason. Line ends become
    // CRLF, "a;b" is quoted because it holds the separator, and quotes inside a reason are
    // doubled. The byte order mark is a literal of its own because a hex escape runs on over every
    // hex digit after it, and the "A" of "Album" is one.
    QCOMPARE(Read(saved), QByteArray("\xEF\xBB\xBF"
                                     "Album;Rating;Notes;Motivo\r\n"
                                     ";3;senza titolo;riga 3: titolo mancante\r\n"
                                     "Due;molto;\"a;b\";\"riga 4: voto non numerico (\"\"molto\"\")\"\r\n"));
    QCOMPARE(world.Dialogs().Messages().last(), u"Righe rifiutate salvate in \""_qs + saved + u"\"."_qs);
}

void ImportWindowTest::unreadableFile() {
    TestWorld world;
    const QString good = WriteFile(world, u"buono.csv"_qs, "Titolo\nUno\n");
    const QString empty = WriteFile(world, u"vuoto.csv"_qs, "");
    FakeState state(world);
    TfrmImporta w(state, nullptr);
    // A good file goes first, so that the refused one has something to clear: the import button
    // and the column lists must not stay behind from the earlier file.
    QVERIFY(w.LoadFile(good));
    QVERIFY(w.BitBtn1->isEnabled());
    QVERIFY(!w.LoadFile(empty));
    QCOMPARE(world.Dialogs().Errors(), QStringList{u"Il file \""_qs + empty + u"\" è vuoto."_qs});
    QVERIFY(!w.BitBtn1->isEnabled());
    QVERIFY(w.cbCampo.empty());
    // A path with no file behind it makes LoadFile return false as well.
    QVERIFY(!w.LoadFile(world.Folder() + u"manca.csv"_qs));
    QCOMPARE(TitleCountOf(world.Db()), 0);
}

void ImportWindowTest::controlsAreNamed() {
    TestWorld world;
    const QString path = WriteFile(world, u"n.csv"_qs, "Titolo,Tipo,X\nUno,CD Audio,1\n");
    FakeState state(world);
    TfrmImporta w(state, nullptr);
    QVERIFY(w.LoadFile(path));
    w.show();
    // Every control a user reaches with Tab names itself, and Tab visits them in layout order.
    QList<QWidget*> chain;
    // The focus chain is a ring, so the walk ends at the first control met a second time. Only
    // those that take Tab, are visible and belong to this very window are kept; the rest are
    // stepped over.
    for (QWidget* at = w.txtFile; !chain.contains(at); at = at->nextInFocusChain())
        if (at->focusPolicy() & Qt::TabFocus && at->isVisibleTo(&w) && at->window() == &w) chain.append(at);
    QStringList names;
    for (QWidget* control : chain) {
        QString name = control->accessibleName();
        // A button is read out by its caption, so the caption counts as its name when no other is
        // set. Other controls need an accessible name.
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            name = name.isEmpty() ? button->text() : name;
        QVERIFY2(!name.isEmpty(), control->metaObject()->className());
        names.append(control->objectName());
    }
    const int first = int(names.indexOf(u"cbCampo1"_qs));
    QVERIFY(first > names.indexOf(u"grdAnteprima"_qs));
    QCOMPARE(names.mid(first, 3), (QStringList{u"cbCampo1"_qs, u"cbCampo2"_qs, u"cbCampo3"_qs}));
    // first + 2 is the place of cbCampo3, so the choice for duplicates comes after all three
    // column lists, and the import button after that.
    QVERIFY(names.indexOf(u"rbSalta"_qs) > first + 2);
    QVERIFY(names.indexOf(u"BitBtn1"_qs) > names.indexOf(u"rbSalta"_qs));
}

// A file of many columns gets lists for the first ones and for those a field was found for, laid
// side by side as the width allows; past the limit it is refused whole.
void ImportWindowTest::manyColumns() {
    TestWorld world;
    QByteArray heading, row;
    // Exactly as many columns as are allowed. Column 700 alone bears a heading that is known, far
    // beyond the first ones that get a list anyway.
    for (int c = 1; c <= kMostImportColumns; ++c) {
        heading += (c == 700 ? QByteArray("Titolo") : "c" + QByteArray::number(c)) + ',';
        row += (c == 700 ? QByteArray("Il titolo") : QByteArray::number(c)) + ',';
    }
    // Each step added a comma after its field. The last one has to go, or it would count as one
    // more empty column and push the file over the limit.
    heading.chop(1);
    row.chop(1);
    const QString wide = WriteFile(world, u"larga.csv"_qs, heading + '\n' + row + '\n');
    // The same two rows with one field more, 1001 in all, the smallest file that must be refused.
    const QString tooWide = WriteFile(world, u"troppo.csv"_qs, heading + ",oltre\n" + row + ",x\n");
    FakeState state(world);
    TfrmImporta w(state, nullptr);
    w.resize(1000, 700);
    w.show();
    QElapsedTimer clock;
    // Started before loading and read after the import, so the 20 seconds cover the making of the
    // lists as well as the run.
    clock.start();
    QVERIFY(w.LoadFile(wide));
    // The first 60 columns and column 700 make 61 lists, which leaves 1000 - 61 = 939 for the note
    // below. A list is named after its column and not after its place, so the last of the 61 is
    // cbCampo700.
    QCOMPARE(w.cbCampo.size(), size_t(61));
    QCOMPARE(w.cbCampo.back()->objectName(), u"cbCampo700"_qs);
    QCOMPARE(w.cbCampo.back()->currentText(), u"Titolo"_qs);
    QCOMPARE(w.cbCampo.back()->accessibleName(), u"Colonna 700 \"Titolo\""_qs);
    QCOMPARE(w.lblNotListed->text(), u"Altre 939 colonne del file restano escluse."_qs);
    QVERIFY(w.lblNotListed->isVisible());
    // Side by side: the second list stands on the first one's row.
    QCoreApplication::processEvents();
    QVERIFY(w.cbCampo[1]->isVisible());
    QCOMPARE(w.cbCampo[1]->y(), w.cbCampo[0]->y());
    QVERIFY(w.cbCampo[1]->x() > w.cbCampo[0]->x());
    w.BitBtn1->click();
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(world.Dialogs().Errors(), QStringList());
    QCOMPARE(Catalogue(state.cntData()).value(0).value(0), u"Il titolo"_qs);

    // The refusal also clears what the wide file left behind: no lists, and no note on columns
    // that were not listed.
    QVERIFY(!w.LoadFile(tooWide));
    QCOMPARE(world.Dialogs().Errors(),
             QStringList{u"Il file \""_qs + tooWide +
                         u"\" ha 1001 colonne alla riga 1: se ne possono importare al massimo 1000."_qs});
    QVERIFY(w.cbCampo.empty());
    QVERIFY(!w.lblNotListed->isVisible());
}

void ImportWindowTest::headingsShownAsWritten() {
    TestWorld world;
    // A Qt label may take the tags for rich text and the ampersand for a shortcut mark, so this
    // heading shows whether it is displayed as plain text.
    const QString path = WriteFile(world, u"h.csv"_qs, "<b>Disco</b> & co,Tipo\nUno,CD Audio\n");
    FakeState state(world);
    TfrmImporta w(state, nullptr);
    QVERIFY(w.LoadFile(path));
    // The box may already be ticked by what was recognised in the file; a blind click would then
    // untick it and take the headings out of view.
    if (!w.cbIntestazione->isChecked()) w.cbIntestazione->click();
    // An empty result means every place showed the text as written; otherwise it says what was
    // wrong and becomes the failure message.
    const QString wrong = ValueShownAsWritten(&w, u"<b>Disco</b> & co"_qs);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

namespace {
// Rows of a spreadsheet: every 50th repeats an earlier title in capitals (a duplicate), every 7th
// is accented otherwise (not one), notes long enough for a few thousand rows to make a large file.
QByteArray SpreadsheetRows(int from, int to) {
    QByteArray rows;
    // The accented "é" comes in for multiples of 7, while the number at the end keeps the titles
    // apart from each other.
    const auto title = [](int i) {
        return QStringLiteral("Città %1 %2").arg(i % 7 == 0 ? u"é"_qs : u"e"_qs).arg(i);
    };
    for (int i = from; i < to; ++i) {
        // Row 49 repeats title 24 as "CITTÀ E 24", row 99 repeats 74, and so on. The original lies
        // 25 rows back, so it stays in the same file when the rows are cut into thousands, and it
        // is never itself a repeat. Row 10 repeats the title the catalogue already holds.
        const QString t = i % 50 == 49 ? title(i - 25).toUpper() : i == 10 ? u"GIÀ QUI"_qs : title(i);
        // The values stay within bounds: quantity 0 to 3, rating 0 to 10, day 01 to 28. The note
        // holds a line end, so each row takes two lines of the file.
        rows +=
            CsvLine(QStringList{t, i % 3 == 0 ? u"Vinile"_qs : u"cd audio"_qs, QString::number(i % 4),
                                QStringLiteral("Scaffale %1").arg(i % 9), u"N"_qs + QString::number(i),
                                QString::number(i % 11), QStringLiteral("prima riga\n") + QString(500, u'x'),
                                QStringLiteral("2020-01-%1 10:00").arg(i % 28 + 1, 2, 10, QChar(u'0'))},
                    u';')
                .toUtf8() +
            "\r\n";
    }
    return rows;
}

// What one way of loading left behind, for comparison with the other. After a failed load it comes
// back empty, and the count of titles then fails the test.
struct Loaded {
    QList<QStringList> titles;
    // Type, name and SQL of each object in the database, so an index dropped for loading and not
    // built again shows as a difference.
    QStringList schema;
    qint64 found = 0;  // titles the search index finds for a word of the notes
    QString report;
};

// Imports the files one after the other into a catalogue holding one title, through the window.
Loaded LoadThroughWindow(const QList<QByteArray>& files) {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Già qui"_qs});
    FakeState state(world);
    Loaded loaded;
    for (int f = 0; f < files.size(); ++f) {
        // Each part gets the heading line, since it is a file of its own and its columns are
        // recognised from it.
        const QString path =
            WriteFile(world, QStringLiteral("parte%1.csv").arg(f),
                      "Titolo;Formato;Copie;Scaffale;Numero;Rating;Note;Date\r\n" + files[f]);
        TfrmImporta w(state, nullptr);
        if (!w.LoadFile(path)) return {};
        w.BitBtn1->click();
        // The reports are added up one after the other, so with several files the text holds
        // several counts.
        loaded.report += w.txtReport->toPlainText() + u'\n';
    }
    loaded.titles = Catalogue(world.Db());
    // Sorted by name, so the order in which indexes were created does not count as a difference.
    Query schema = world.Db().Prepare(u"SELECT type, name, sql FROM sqlite_master ORDER BY name"_qs);
    while (schema.Next())
        loaded.schema.append(schema.TextAt(0) + u' ' + schema.TextAt(1) + u' ' + schema.TextAt(2));
    // The search index agrees with the table it indexes (an error otherwise).
    world.Db().Exec(u"INSERT INTO MaterialiTesto (MaterialiTesto) VALUES ('integrity-check')"_qs);
    Query found = world.Db().Prepare(u"SELECT COUNT(*) FROM MaterialiTesto WHERE MaterialiTesto MATCH ?"_qs);
    // In FTS5 syntax this is a phrase looked for in the column Nota only. Every imported note
    // holds it, while the title put in beforehand has none.
    found.Bind(1, u"Nota : \"prima riga\""_qs);
    if (found.Next()) loaded.found = found.IntAt(0);
    return loaded;
}
}  // namespace

// A file larger than the catalogue is loaded with the indexes built afterwards and duplicates
// found in memory; the same rows in smaller files go row by row. Both store the same.
void ImportWindowTest::bulkLoadStoresWhatRowByRowDoes() {
    constexpr int kRows = 3000;
    const Loaded bulk = LoadThroughWindow({SpreadsheetRows(0, kRows)});
    QList<QByteArray> parts;
    for (int from = 0; from < kRows; from += 1000) parts.append(SpreadsheetRows(from, from + 1000));
    const Loaded rowByRow = LoadThroughWindow(parts);
    // One title was there. Of the 3000 rows, 60 repeat an earlier one and row 10 repeats the one
    // present: 1 + 3000 - 60 - 1 = 2940.
    QCOMPARE(bulk.titles.size(), 1 + kRows - kRows / 50 - 1);
    QCOMPARE(bulk.titles, rowByRow.titles);
    QCOMPARE(bulk.schema, rowByRow.schema);
    // All titles but the one present beforehand have the phrase in their notes: 2939.
    QCOMPARE(bulk.found, qint64(bulk.titles.size() - 1));
    QCOMPARE(rowByRow.found, bulk.found);
    // The 60 repeats within the file and the one of the title present beforehand. Only this report
    // is checked, because the other load spreads its skipped rows over three.
    QVERIFY2(bulk.report.contains(u"saltati: 61"_qs), qPrintable(bulk.report));
}

QTEST_MAIN(ImportWindowTest)
#include "import_window_test.moc"
