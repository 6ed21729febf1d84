// The title card: fields, notes, cover pictures and saving.
#include <sys/stat.h>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QtTest>

#include "data/titles.h"
#include "data/types.h"
#include "entry/title_card.h"
#include "tests/support/fake_state.h"
#include "tests/support/fixture.h"
#include "tests/support/main_window_driver.h"
#include "tests/support/title_card_driver.h"
#include "ui/modal_result.h"

namespace {
// Hands the path back so a call can sit directly inside answers.enqueue(). A failed write ends the
// whole run through qFatal, because a missing fixture would make later checks meaningless.
QString MakePicture(const QString& path, int w, int h, const char* format) {
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    if (!picture.save(path, format)) qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A small JPEG whose header claims side x side pixels: decoders see a picture of that size.
QByteArray JpegClaiming(int side) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImage(64, 64, QImage::Format_RGB32).save(&buffer, "JPEG");
    // The baseline frame header starts with ff c0, then a two-byte length and one precision byte.
    // Height therefore sits at offsets 5 and 6 from the marker and width at 7 and 8, high byte
    // first. For side 8200 (0x2008) the bytes are 0x20 and 0x08. Two bytes hold at most 65535, so
    // side must stay within that.
    const qsizetype sof = jpeg.indexOf("\xff\xc0");
    jpeg[sof + 5] = jpeg[sof + 7] = char(side >> 8);
    jpeg[sof + 6] = jpeg[sof + 8] = char(side & 0xff);
    return jpeg;
}

// A short write counts as a failure too, so a test never goes on with half a fixture.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A file that cannot be opened gives an empty array. Comparing with the bytes of a real picture
// therefore also proves that the file exists.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The member order matters: the card is built on a reference to the state, and members are
// destroyed in reverse order, so the card goes before the state it refers to.
struct Card {
    std::unique_ptr<FakeState> state;
    std::unique_ptr<TfrmScheda> card;
    TitleCardDriver ui;
};

// The card alone, filled as its opener fills it.
Card OpenCard(TestWorld& world, const QString& title) {
    // Each card gets a new state of its own, so opening a second card in the same world shows what
    // was really kept, not what the first card still had in memory.
    auto state = std::make_unique<FakeState>(world);
    auto card = std::make_unique<TfrmScheda>(*state, nullptr);
    card->LoadTitle(TypeChoices(state->cntData()), Named(state->cntData(), title));
    const TitleCardDriver ui(*card);
    // Moving the unique_ptrs passes on ownership but leaves the objects where they are, so the
    // driver made from *card just before still points at the right card.
    return Card{std::move(state), std::move(card), ui};
}

// Needs a row with this title, since the result is dereferenced straight away. After a successful
// rename, look the record up by its new title; after a refused one, by the old title.
TitleRecord Stored(Database& db, const QString& title) {
    return *LoadTitleRecord(db, title);
}
}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// test of the same name. Each test builds its own TestWorld, so none relies on what another one
// left behind.
class TitleCardTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void loadsEveryField();
    void fitHeights_data();
    void fitHeights();
    void coverSavedAndShownAgain();
    void bitmapWithCapitalsReplacesJpeg();
    void coverDeletedOutside();
    void removedCoverDeletesTheFile();
    void badPicturesLeaveCardUsable_data();
    void badPicturesLeaveCardUsable();
    void notes();
    void failedSaveChangesNothing();
    void deletedTypeKeepsType();
    void renameAndDeletedTick();
    void emptyTitleRefused();
    void textsStoredExactly();
    void numberLikeNotesStoredAsTyped_data();
    void numberLikeNotesStoredAsTyped();
    void lengthsCountedInCharacters();
    void savesEveryField();
    void defaultFit();
    void coversTheCardCannotShowAreKept_data();
    void coversTheCardCannotShowAreKept();
    void failedSaveKeepsCoverAndRow_data();
    void failedSaveKeepsCoverAndRow();
    void linkedCoverReplacedNotWrittenThrough();
};

void TitleCardTest::loadsEveryField() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Kind of Blue"_qs,
                          .tipo = 4,
                          .quantita = 2,
                          .marcatore = u"M1"_qs,
                          .numerazione = u"N7"_qs,
                          .voto = 8,
                          .nota = u"a\r\nb"_qs});
    world.CloseDb();
    // The title is asked for in lower case although it was added with capitals: the lookup has to
    // ignore case, and the title box then shows the name it was opened with, not the stored
    // spelling.
    Card c = OpenCard(world, u"kind of blue"_qs);
    QCOMPARE(c.card->windowTitle(), u"Modifica titolo."_qs);
    QCOMPARE(c.card->lid->text(), u"1"_qs);
    QCOMPARE(c.card->jnum->value(), 2);
    QCOMPARE(c.card->txtTitle->text(), u"kind of blue"_qs);
    QCOMPARE(c.card->cboAdd->currentText(), u"DVD Video"_qs);
    QVERIFY(!ComboEntries(c.card->cboAdd).contains(u"------"_qs));
    QCOMPARE(c.card->txtmarc->text(), u"M1"_qs);
    QCOMPARE(c.card->txtnumer->text(), u"N7"_qs);
    QCOMPARE(c.card->jvot->value(), 8.0);
    QCOMPARE(c.card->dateti->text(), u"01/01/24 12:00:00"_qs);
    // Notes are stored with CR LF line ends, while the edit box works with a bare LF.
    QCOMPARE(c.card->mem->toPlainText(), u"a\nb"_qs);
    // With no cover the label gives the largest size instead of the dimensions of a picture.
    QCOMPARE(c.card->Label11->text(), u"(max: 300x350 px)"_qs);
    QVERIFY(c.card->cbadatta->isChecked());
}

// The fitted height is h * 300 / w. 600 x 900 gives 450, and 300 x 351 stays 351, so the 350 of
// the fixed box is no upper limit here. Exact halves go to the even neighbour: 901 gives 450.5 and
// so 450, 903 gives 451.5 and so 452.
void TitleCardTest::fitHeights_data() {
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("fitted");
    QTest::newRow("600 x 900") << 600 << 900 << 450;
    QTest::newRow("300 x 351") << 300 << 351 << 351;
    QTest::newRow("600 x 901, half to even below") << 600 << 901 << 450;
    QTest::newRow("600 x 903, half to even above") << 600 << 903 << 452;
}

void TitleCardTest::fitHeights() {
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, fitted);
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"T"_qs});
    world.CloseDb();
    Card c = OpenCard(world, u"T"_qs);
    // The answer has to be queued before the click, because the click opens the file dialog and
    // takes the answer at once.
    world.Dialogs().answers.enqueue(MakePicture(world.Folder() + u"p.jpg"_qs, w, h, "JPEG"));
    c.ui.Button2->click();
    QCOMPARE(c.ui.Label11->text(), u"(dim: %1x%2 px)"_qs.arg(w).arg(h));
    QCOMPARE(c.ui.image->size(), QSize(300, fitted));
    c.ui.cbadatta->setChecked(false);
    // Without the fit tick the picture area is a fixed 300 x 350, whatever the shape of the
    // picture.
    QCOMPARE(c.ui.image->size(), QSize(300, 350));
    // The label must not stretch its contents itself: the pixmap is already made at the size
    // shown, which coversTheCardCannotShowAreKept checks for this same mode.
    QVERIFY(!c.ui.image->hasScaledContents());
}

void TitleCardTest::coverSavedAndShownAgain() {
    TestWorld world;
    const qint64 id = AddTitle(world.Db(), {.titolo = u"Con copertina"_qs});
    world.CloseDb();
    const QString source = MakePicture(world.Folder() + u"scan.jpg"_qs, 600, 900, "JPEG");
    {
        Card c = OpenCard(world, u"Con copertina"_qs);
        world.Dialogs().answers.enqueue(source);
        c.ui.Button2->click();
        c.ui.BitBtn1->click();
        // A successful save ends the card with mrCancel, not with an OK result. A failed save
        // gives mrAbort, and a refused title leaves mrNone.
        QCOMPARE(c.card->result(), int(mrCancel));
        QCOMPARE(world.Dialogs().Messages(), QStringList{u"Titolo modificato con successo."_qs});
        // The row holds only the extension, padded with blanks to five characters: ".jpg" becomes
        // ".jpg ". The rest of the file name comes from the id of the title.
        QCOMPARE(Stored(c.state->cntData(), u"Con copertina"_qs).copertina, u".jpg "_qs);
    }
    const QString cover = world.Folder() + u"data/cover/%1.jpg"_qs.arg(id);
    QCOMPARE(Bytes(cover), Bytes(source));  // written as read, never re-encoded
    // The first card is gone by now, so the path, dimensions and fitted height (900 * 300 / 600 =
    // 450) can only come from the row and the file.
    Card again = OpenCard(world, u"Con copertina"_qs);
    QCOMPARE(again.ui.txtimmagine->text(), cover);
    QCOMPARE(again.ui.Label11->text(), u"(dim: 600x900 px)"_qs);
    QCOMPARE(again.ui.image->height(), 450);
}

void TitleCardTest::bitmapWithCapitalsReplacesJpeg() {
    TestWorld world;
    const qint64 id = AddTitle(world.Db(), {.titolo = u"T"_qs, .copertina = u".jpg"_qs});
    world.CloseDb();
    // Saving makes the cover folder when it is needed, but a test that puts a cover there before
    // the card opens has to make it first.
    QDir().mkpath(world.Folder() + u"data/cover"_qs);
    MakePicture(world.Folder() + u"data/cover/%1.jpg"_qs.arg(id), 10, 10, "JPEG");
    Card c = OpenCard(world, u"T"_qs);
    world.Dialogs().answers.enqueue(MakePicture(world.Folder() + u"NEW.BMP"_qs, 20, 30, "BMP"));
    c.ui.Button2->click();
    c.ui.BitBtn1->click();
    // The extension keeps the capitals of the chosen file, both in the row and in the name on
    // disk. On a file system that tells case apart, a lower-cased row would no longer find the
    // file.
    QCOMPARE(Stored(c.state->cntData(), u"T"_qs).copertina, u".BMP "_qs);
    QVERIFY(QFile::exists(world.Folder() + u"data/cover/%1.BMP"_qs.arg(id)));
    // Replacing a cover by one with another extension leaves the old file in place. Only the row
    // decides which of the two belongs to the title.
    QVERIFY(QFile::exists(world.Folder() + u"data/cover/%1.jpg"_qs.arg(id)));
}

// The row names a .jpg but no such file exists. The card opens without an error and with an empty
// path, and the next save blanks the extension to five spaces, so the row stops naming a missing
// file.
void TitleCardTest::coverDeletedOutside() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"T"_qs, .copertina = u".jpg"_qs});
    world.CloseDb();
    Card c = OpenCard(world, u"T"_qs);
    QVERIFY(c.ui.txtimmagine->text().isEmpty());
    QVERIFY(world.Dialogs().Errors().isEmpty());
    c.ui.BitBtn1->click();
    QCOMPARE(Stored(c.state->cntData(), u"T"_qs).copertina, QString(5, u' '));
}

void TitleCardTest::removedCoverDeletesTheFile() {
    TestWorld world;
    const qint64 id = AddTitle(world.Db(), {.titolo = u"T"_qs, .copertina = u".ico"_qs});
    world.CloseDb();
    QDir().mkpath(world.Folder() + u"data/cover"_qs);
    const QString cover = MakePicture(world.Folder() + u"data/cover/%1.ico"_qs.arg(id), 32, 32, "ICO");
    Card c = OpenCard(world, u"T"_qs);
    QCOMPARE(c.ui.Label11->text(), u"(dim: 32x32 px)"_qs);
    // Removing the cover changes just the card at first: the label goes back to the maximum size,
    // while file and row wait for the save.
    c.ui.rimcop->click();
    QCOMPARE(c.ui.Label11->text(), u"(max: 300x350 px)"_qs);
    QVERIFY(QFile::exists(cover));  // only saving deletes it
    c.ui.BitBtn1->click();
    QVERIFY(!QFile::exists(cover));
    QCOMPARE(Stored(c.state->cntData(), u"T"_qs).copertina, QString(5, u' '));
}

void TitleCardTest::badPicturesLeaveCardUsable_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cause");  // after "Immagine non valida \"<path>\": "
    QTest::newRow("not a picture") << QByteArray("plain text, not a JPEG") << u"fake.jpg"_qs
                                   << u"il file non è un'immagine del formato che il nome indica"_qs;
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImage(64, 64, QImage::Format_RGB32).save(&buffer, "JPEG");
    }
    // The first 40 bytes keep the JPEG start marker but none of the picture data. The file is thus
    // recognised as a JPEG and fails later, in decoding, with a different message from plain text.
    QTest::newRow("truncated") << jpeg.left(40) << u"cut.jpg"_qs
                               << u"l'immagine è incompleta o danneggiata"_qs;
    // These are the bytes of a valid JPEG, so the refusal can come only from the .gif in the name.
    QTest::newRow("unknown kind") << jpeg << u"picture.gif"_qs
                                  << u"formato di immagine non supportato (solo JPEG, bitmap e icone)"_qs;
}

void TitleCardTest::badPicturesLeaveCardUsable() {
    QFETCH(QByteArray, content);
    QFETCH(QString, name);
    QFETCH(QString, cause);
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"T"_qs});
    world.CloseDb();
    Card c = OpenCard(world, u"T"_qs);
    // A good picture is chosen first, so that the test can tell whether the bad one disturbs it.
    // Path, dimensions and the later save must all still refer to good.bmp.
    world.Dialogs().answers.enqueue(MakePicture(world.Folder() + u"good.bmp"_qs, 30, 60, "BMP"));
    c.ui.Button2->click();
    QFile bad(world.Folder() + name);
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write(content);
    // The file is closed before the card reads it; otherwise part of the content could still be in
    // the write buffer.
    bad.close();
    world.Dialogs().answers.enqueue(bad.fileName());
    c.ui.Button2->click();
    QCOMPARE(world.Dialogs().Errors(),
             QStringList{u"Immagine non valida \""_qs + bad.fileName() + u"\": "_qs + cause});
    QCOMPARE(c.ui.txtimmagine->text(), world.Folder() + u"good.bmp"_qs);
    QCOMPARE(c.ui.Label11->text(), u"(dim: 30x60 px)"_qs);
    c.ui.BitBtn1->click();
    QCOMPARE(Stored(c.state->cntData(), u"T"_qs).copertina, u".bmp "_qs);
}

void TitleCardTest::notes() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"T"_qs});
    world.CloseDb();
    {
        Card c = OpenCard(world, u"T"_qs);
        c.ui.mem->setPlainText(u"ab\nc"_qs);
        // A line break counts as the two characters it is stored as: "ab", CR LF and "c" make 5,
        // and 60000 - 5 = 59995.
        QCOMPARE(c.ui.lbchar->text(), u"Caratteri disponibili: 59995 / 60000"_qs);
        c.ui.BitBtn1->click();
        QCOMPARE(Stored(c.state->cntData(), u"T"_qs).nota, u"ab\r\nc"_qs);
    }
    Card c = OpenCard(world, u"T"_qs);
    c.ui.mem->setPlainText(u"riga\n"_qs);
    c.ui.BitBtn1->click();
    // The line break at the end of the notes is dropped on saving, while the one inside "ab\nc"
    // above was kept.
    QCOMPARE(Stored(c.state->cntData(), u"T"_qs).nota, u"riga"_qs);
    // This button empties the notes, which brings the counter back to the full 60000.
    c.ui.SpeedButton1->click();
    QCOMPARE(c.ui.lbchar->text(), u"Caratteri disponibili: 60000 / 60000"_qs);
    c.ui.mem->setPlainText(QString(60000, u'x'));
    c.ui.mem->insertPlainText(u"y"_qs);  // refused: the box is full
    QCOMPARE(c.ui.mem->toPlainText().size(), 60000);
    QCOMPARE(c.ui.lbchar->text(), u"Caratteri disponibili: 0 / 60000"_qs);
}

void TitleCardTest::failedSaveChangesNothing() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"T"_qs, .nota = u"vecchia"_qs});
    world.CloseDb();
    // A file where the cover folder should be: the folder cannot be made.
    QFile blocker(world.Folder() + u"data/cover"_qs);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Card c = OpenCard(world, u"T"_qs);
    // Title, notes and cover are all changed, but the cover fails. The row must then keep its old
    // values in full: it is still found under "T", with the old note and a blank extension.
    c.ui.txtTitle->setText(u"Nuovo"_qs);
    c.ui.mem->setPlainText(u"nuova"_qs);
    world.Dialogs().answers.enqueue(MakePicture(world.Folder() + u"p.jpg"_qs, 10, 10, "JPEG"));
    c.ui.Button2->click();
    c.ui.BitBtn1->click();
    QCOMPARE(c.card->result(), int(mrAbort));
    QCOMPARE(world.Dialogs().Errors().size(), 1);
    QVERIFY(world.Dialogs().Errors().first().endsWith(u" - Titolo non modificato."_qs));
    const TitleRecord stored = Stored(c.state->cntData(), u"T"_qs);
    QCOMPARE(stored.nota, u"vecchia"_qs);
    QCOMPARE(stored.copertina, QString(5, u' '));
}

void TitleCardTest::deletedTypeKeepsType() {
    TestWorld world;
    const qint64 gone = AddType(world.Db(), u"Vinile"_qs, 9, u"Y"_qs);
    AddTitle(world.Db(), {.titolo = u"T"_qs, .tipo = gone});
    world.CloseDb();
    Card c = OpenCard(world, u"T"_qs);
    // The type of this title is marked as deleted, so the list has no entry for it and nothing is
    // selected.
    QCOMPARE(c.ui.cboAdd->currentIndex(), -1);
    c.ui.BitBtn1->click();
    // Saving with nothing selected must leave the type id alone. Writing an empty choice instead
    // would lose the type of a title whose owner only wanted to change another field.
    QCOMPARE(Stored(c.state->cntData(), u"T"_qs).tipo, gone);
}

void TitleCardTest::renameAndDeletedTick() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Primo"_qs});
    AddTitle(world.Db(), {.titolo = u"Secondo"_qs});
    world.CloseDb();
    Card c = OpenCard(world, u"Secondo"_qs);
    // The new name already belongs to another row. Titles need not be unique, so the save goes
    // through and two rows are then called "Primo".
    c.ui.txtTitle->setText(u"Primo"_qs);
    c.ui.cbel->setChecked(true);
    c.ui.BitBtn1->click();
    QCOMPARE(c.state->cntData().Prepare(u"SELECT * FROM Materiali WHERE Titolo='Primo'"_qs).RowCount(), 2);
    // Looked up by id, because after the rename the title no longer picks out one row. The id is 2
    // since this title was added second.
    Query q = c.state->cntData().Prepare(u"SELECT Eliminato FROM Materiali WHERE IDMateriale=2"_qs);
    QVERIFY(q.Next());
    QCOMPARE(q.TextAt(0), u"Y"_qs);
}

void TitleCardTest::emptyTitleRefused() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"T"_qs});
    world.CloseDb();
    Card c = OpenCard(world, u"T"_qs);
    c.ui.txtTitle->clear();
    c.ui.BitBtn1->click();
    QCOMPARE(world.Dialogs().Errors(), QStringList{u"Devi specificare un titolo valido"_qs});
    // The result stays mrNone: the card has not ended, and the user can type a title and save
    // again.
    QCOMPARE(c.card->result(), int(mrNone));
}

void TitleCardTest::textsStoredExactly() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"T"_qs});
    world.CloseDb();
    // Quotes, percent sign and underscore have a meaning in SQL text, LIKE patterns or string
    // formatting, and the accent and the emoji need more than one byte in UTF-8. All must come
    // back unchanged, and the title is also the key for the lookup below.
    const QString title = u"L'\"ultimo\" 100% città 🎵 _x_"_qs;
    // That is 59990 + 3 = 59993 characters, just under the limit, yet 119986 bytes in UTF-8. A
    // limit counted in bytes would cut the notes.
    const QString notes = QString(59990, u'é') + u"\"%🎵"_qs;
    Card c = OpenCard(world, u"T"_qs);
    c.ui.txtTitle->setText(title);
    c.ui.mem->setPlainText(notes);
    c.ui.BitBtn1->click();
    const TitleRecord stored = Stored(c.state->cntData(), title);
    QCOMPARE(stored.titolo, title);
    QCOMPARE(stored.nota, notes);
}

void TitleCardTest::numberLikeNotesStoredAsTyped_data() {
    QTest::addColumn<QString>("notes");
    // Each text would change if the database took it for a number: "007" would become 7, "1.50"
    // would become 1.5, and the twenty-digit one would lose digits as a floating-point value.
    for (const char* notes : {"007", "1.50", "3.0", "00042", "1e3", "12345678901234567890", "-0", " 42 "})
        QTest::newRow(notes) << QString::fromLatin1(notes);
}

void TitleCardTest::numberLikeNotesStoredAsTyped() {
    QFETCH(QString, notes);
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"T"_qs});
    world.CloseDb();
    Card c = OpenCard(world, u"T"_qs);
    c.ui.mem->setPlainText(notes);
    c.ui.BitBtn1->click();
    QCOMPARE(Stored(c.state->cntData(), u"T"_qs).nota, notes);
    // typeof gives the storage class of the value itself, so this also catches a number that
    // happens to read back as the same text.
    Query kind = c.state->cntData().Prepare(u"SELECT typeof(Nota) FROM Materiali"_qs);
    QVERIFY(kind.Next());
    QCOMPARE(kind.TextAt(0), u"text"_qs);
}

// An emoji is one character, as the user counts it, not its two UTF-16 halves.
void TitleCardTest::lengthsCountedInCharacters() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"T"_qs});
    world.CloseDb();
    Card c = OpenCard(world, u"T"_qs);
    const QString emoji = u"🎵"_qs;
    // 99 emoji and "ab" make 101 characters for a box that takes 100, so just the "b" is lost. In
    // UTF-16 units the kept text is 199 long, and a limit of 100 units would have cut it in half.
    c.ui.txtmarc->setText(emoji.repeated(99) + u"ab"_qs);
    QCOMPARE(c.ui.txtmarc->text(), emoji.repeated(99) + u"a"_qs);
    c.ui.txtnumer->clear();
    // Inserted one by one, as a user would type them; the 101st finds the box full.
    for (int i = 0; i < 101; ++i) c.ui.txtnumer->insert(emoji);
    QCOMPARE(c.ui.txtnumer->text(), emoji.repeated(100));
    // Typed in the middle of a full box, the new character is the one refused.
    c.ui.txtnumer->setCursorPosition(2);
    QTest::keyClicks(c.ui.txtnumer, u"x"_qs);
    QCOMPARE(c.ui.txtnumer->text(), emoji.repeated(100));
    // 60000 emoji are 120000 UTF-16 units, and the counter must still come to exactly 0.
    c.ui.mem->setPlainText(emoji.repeated(60000));
    QCOMPARE(c.ui.lbchar->text(), u"Caratteri disponibili: 0 / 60000"_qs);
    c.ui.BitBtn1->click();
    const TitleRecord stored = Stored(c.state->cntData(), u"T"_qs);
    // Trimmed so that blanks used as padding in the column do not matter. The notes below are
    // compared untrimmed.
    QCOMPARE(stored.marcatore.trimmed(), emoji.repeated(99) + u"a"_qs);
    QCOMPARE(stored.nota, emoji.repeated(60000));
}

void TitleCardTest::savesEveryField() {
    TestWorld world;
    // The old texts are longer than the new ones, so any remainder of them would show in the
    // comparison after the save.
    AddTitle(world.Db(), {.titolo = u"T"_qs,
                          .quantita = 1,
                          .marcatore = u"vecchio marcatore"_qs,
                          .numerazione = u"vecchia numerazione"_qs});
    world.CloseDb();
    Card c = OpenCard(world, u"T"_qs);
    // A distinct value in each field: a value saved into the wrong column shows.
    c.ui.txtTitle->setText(u"Nuovo titolo"_qs);
    c.ui.cboAdd->setCurrentIndex(c.ui.cboAdd->findText(u"CD MP3"_qs));
    c.ui.jnum->setValue(4);
    c.ui.jvot->setValue(6);
    c.ui.txtmarc->setText(u"M-9"_qs);
    c.ui.txtnumer->setText(u"N-3"_qs);
    c.ui.mem->setPlainText(u"una nota"_qs);
    c.ui.cbel->setChecked(true);
    c.ui.BitBtn1->click();
    QCOMPARE(world.Dialogs().Messages(), QStringList{u"Titolo modificato con successo."_qs});
    const TitleRecord stored = Stored(c.state->cntData(), u"Nuovo titolo"_qs);
    QCOMPARE(stored.titolo, u"Nuovo titolo"_qs);
    // The row stores the id of the type, 3 for "CD MP3", and not its text.
    QCOMPARE(stored.tipo, qint64(3));
    QCOMPARE(stored.quantita, qint64(4));
    QCOMPARE(stored.voto, 6.0);
    QCOMPARE(stored.marcatore.trimmed(), u"M-9"_qs);
    QCOMPARE(stored.numerazione.trimmed(), u"N-3"_qs);
    QCOMPARE(stored.nota, u"una nota"_qs);
    QCOMPARE(stored.eliminato, DeletedFlag::Yes);
    // Read back by the card as the next user sees it.
    Card again = OpenCard(world, u"Nuovo titolo"_qs);
    QCOMPARE(again.ui.cboAdd->currentText(), u"CD MP3"_qs);
    QCOMPARE(again.ui.jnum->value(), 4);
    QCOMPARE(again.ui.jvot->value(), 6.0);
    QCOMPARE(again.ui.txtmarc->text(), u"M-9"_qs);
    QCOMPARE(again.ui.txtnumer->text(), u"N-3"_qs);
    QCOMPARE(again.ui.mem->toPlainText(), u"una nota"_qs);
    QVERIFY(again.ui.cbel->isChecked());
}

void TitleCardTest::defaultFit() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"T"_qs});
    world.CloseDb();
    {
        Card c = OpenCard(world, u"T"_qs);
        c.ui.cbadatta->setChecked(false);
        // This button keeps the current fit tick as the default for cards opened later. The title
        // is not saved here, and the second card has a new state, so the choice must outlive both
        // the card and its state.
        c.ui.SpeedButton2->click();
    }
    Card c = OpenCard(world, u"T"_qs);
    QVERIFY(!c.ui.cbadatta->isChecked());
}

void TitleCardTest::coversTheCardCannotShowAreKept_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("dims");  // the size shown; empty when the card cannot show it
    QTest::newRow("8200 x 8200") << u"large"_qs << u"(dim: 8200x8200 px)"_qs;
    QTest::newRow("20000 x 20000") << u"huge"_qs << u"(dim: 20000x20000 px)"_qs;
    QTest::newRow("not a picture") << u"text"_qs << QString();
    QTest::newRow("link") << u"link"_qs << QString();
    QTest::newRow("pipe") << u"pipe"_qs << QString();
    QTest::newRow("folder") << u"folder"_qs << QString();
}

// A cover that exists but cannot be shown differs from one that is missing: its path stays in the
// card, and saving must neither blank the extension nor touch what is on disk.
void TitleCardTest::coversTheCardCannotShowAreKept() {
    QFETCH(QString, kind);
    QFETCH(QString, dims);
    TestWorld world;
    const qint64 id = AddTitle(world.Db(), {.titolo = u"T"_qs, .copertina = u".jpg"_qs});
    world.CloseDb();
    QDir().mkpath(world.Folder() + u"data/cover"_qs);
    const QString cover = world.Folder() + u"data/cover/%1.jpg"_qs.arg(id);
    if (kind == u"large"_qs) {
        WriteFile(cover, JpegClaiming(8200));  // beyond what Qt decodes whole
    } else if (kind == u"huge"_qs) {
        WriteFile(cover, JpegClaiming(20000));
    } else if (kind == u"text"_qs) {
        WriteFile(cover, "not a picture");
    } else if (kind == u"link"_qs) {
        QVERIFY(QFile::link(MakePicture(world.Folder() + u"elsewhere.jpg"_qs, 10, 10, "JPEG"), cover));
    } else if (kind == u"pipe"_qs) {
        // Opening a pipe for reading waits until somebody writes to it. The card therefore has to
        // see what it is before opening it, or this test would hang.
        QCOMPARE(mkfifo(QFile::encodeName(cover).constData(), 0600), 0);
    } else {
        QVERIFY(QDir().mkpath(cover));
    }
    const QFileInfo before(cover);
    // Read only when it is a regular file, for the same reason: reading the pipe here would block
    // the test. A link to a picture counts as a file, since isFile follows links.
    const QByteArray bytes = before.isFile() ? Bytes(cover) : QByteArray();

    Card c = OpenCard(world, u"T"_qs);
    QCOMPARE(c.ui.txtimmagine->text(), cover);
    if (dims.isEmpty()) {
        // Exactly one error tells the user that the cover cannot be shown; the card itself stays
        // usable, as the save below proves.
        QCOMPARE(world.Dialogs().Errors().size(), 1);
    } else {
        QVERIFY(world.Dialogs().Errors().isEmpty());
        QCOMPARE(c.ui.Label11->text(), dims);
        QCOMPARE(c.ui.image->pixmap().width(), 300);  // decoded at the size shown
        c.ui.cbadatta->setChecked(false);
        QCOMPARE(c.ui.image->pixmap().size(), QSize(300, 350));
    }
    c.ui.BitBtn1->click();
    QCOMPARE(world.Dialogs().Messages(), QStringList{u"Titolo modificato con successo."_qs});
    // The extension stays although nothing was shown. coverDeletedOutside is the opposite case,
    // where no file exists and the extension is blanked.
    QCOMPARE(Stored(c.state->cntData(), u"T"_qs).copertina, u".jpg "_qs);
    const QFileInfo after(cover);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.isFile(), before.isFile());
    if (before.isFile()) QCOMPARE(Bytes(cover), bytes);
}

void TitleCardTest::failedSaveKeepsCoverAndRow_data() {
    QTest::addColumn<bool>("replace");  // a new picture chosen, else the cover removed
    // Another program writing refuses the row itself; one reading lets the row be written and
    // refuses only the commit, after the files have been put in place.
    QTest::addColumn<bool>("atCommit");
    QTest::newRow("new picture, row refused") << true << false;
    QTest::newRow("cover removed, row refused") << false << false;
    QTest::newRow("new picture, commit refused") << true << true;
    QTest::newRow("cover removed, commit refused") << false << true;
}

// Unlike in the other tests, the world's connection stays open, because it plays the other program
// that holds the lock while the card saves through its own connection.
void TitleCardTest::failedSaveKeepsCoverAndRow() {
    QFETCH(bool, replace);
    QFETCH(bool, atCommit);
    TestWorld world;
    const qint64 id =
        AddTitle(world.Db(), {.titolo = u"T"_qs, .nota = u"vecchia"_qs, .copertina = u".jpg"_qs});
    QDir().mkpath(world.Folder() + u"data/cover"_qs);
    const QString cover = MakePicture(world.Folder() + u"data/cover/%1.jpg"_qs.arg(id), 20, 20, "JPEG");
    const QByteArray old = Bytes(cover);
    Card c = OpenCard(world, u"T"_qs);
    c.ui.mem->setPlainText(u"nuova"_qs);
    if (replace) {
        // The new picture is 40 x 10 and the old one 20 x 20, so their bytes differ and the later
        // comparison shows which one is in place.
        world.Dialogs().answers.enqueue(MakePicture(world.Folder() + u"p.jpg"_qs, 40, 10, "JPEG"));
        c.ui.Button2->click();
    } else {
        c.ui.rimcop->click();
    }
    {
        std::optional<Query> reading;
        if (atCommit) {
            // Stepped to its first row but not to the end, the query keeps its read lock for as
            // long as it lives. It is therefore declared outside the if, and the enclosing block
            // ends it after the save.
            reading.emplace(world.Db().Prepare(u"SELECT Titolo FROM Materiali"_qs));
            QVERIFY(reading->Next());
        } else {
            // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until the
            // first statement that needs it, and the card's save would go through.
            world.Db().Exec(u"BEGIN IMMEDIATE"_qs);
        }
        c.ui.BitBtn1->click();
        if (!atCommit) world.Db().Exec(u"ROLLBACK"_qs);
    }
    QCOMPARE(c.card->result(), int(mrAbort));
    QCOMPARE(world.Dialogs().Errors().size(), 1);
    QVERIFY(world.Dialogs().Errors().first().endsWith(u" - Titolo non modificato."_qs));
    const TitleRecord stored = Stored(c.state->cntData(), u"T"_qs);
    QCOMPARE(stored.nota, u"vecchia"_qs);
    QCOMPARE(stored.copertina, u".jpg "_qs);
    // When the commit is refused the new file is already in place, or the old one already removed,
    // so the save has to put the old bytes back.
    QCOMPARE(Bytes(cover), old);
    // Hidden files are listed as well, so that a temporary or backup copy left by the undone save
    // would show up.
    QCOMPARE(QDir(world.Folder() + u"data/cover"_qs).entryList(QDir::Files | QDir::Hidden),
             QStringList{u"%1.jpg"_qs.arg(id)});
}

void TitleCardTest::linkedCoverReplacedNotWrittenThrough() {
    TestWorld world;
    const qint64 id = AddTitle(world.Db(), {.titolo = u"T"_qs, .copertina = u".jpg"_qs});
    world.CloseDb();
    QDir().mkpath(world.Folder() + u"data/cover"_qs);
    const QString outside = MakePicture(world.Folder() + u"outside.jpg"_qs, 10, 10, "JPEG");
    const QByteArray outsideBytes = Bytes(outside);
    const QString cover = world.Folder() + u"data/cover/%1.jpg"_qs.arg(id);
    // The cover path is a link to a picture outside the cover folder. Opening that path for
    // writing would follow the link and overwrite the outside picture.
    QVERIFY(QFile::link(outside, cover));
    Card c = OpenCard(world, u"T"_qs);
    const QString chosen = MakePicture(world.Folder() + u"new.jpg"_qs, 30, 30, "JPEG");
    world.Dialogs().answers.enqueue(chosen);
    c.ui.Button2->click();
    c.ui.BitBtn1->click();
    QCOMPARE(world.Dialogs().Messages(), QStringList{u"Titolo modificato con successo."_qs});
    QCOMPARE(Bytes(outside), outsideBytes);
    // The save must replace the link itself by a regular file with the bytes of the chosen
    // picture, which leaves the former target as it was.
    QVERIFY(!QFileInfo(cover).isSymLink());
    QCOMPARE(Bytes(cover), Bytes(chosen));
}

// Supplies main() for this test program. The moc output has to be included afterwards because a
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TitleCardTest)
#include "title_card_test.moc"
