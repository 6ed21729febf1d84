// The look-up window, and the card and the multi-add window it fills, against a site of the
// test's own on 127.0.0.1: by barcode, by artist and title, by the disc in the drive; a chosen
// release fills the fields, a cover arrives through the card's cover path, failures are told.
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

#include "data/music_lookup_settings.h"
#include "data/settings_store.h"
#include "data/titles.h"
#include "data/types.h"
#include "entry/multi_add.h"
#include "entry/title_card.h"
#include "lookup/lookup_window.h"
#include "tests/support/fake_state.h"
#include "tests/support/fixture.h"
#include "tests/support/multi_add_driver.h"
#include "tests/support/music_site.h"
#include "tests/support/title_card_driver.h"
#include "ui/modal_result.h"

namespace {
// Each part leads to a value checked later: the join phrase gives "The Beatles & Ospite", the two
// media give a quantity of 2, the date is cut to 1969, and the front flag lets the cover be asked
// for.
const QByteArray kAbbey =
    ReleaseJson(kMbid1, "Abbey Road", R"({"name": "The Beatles", "joinphrase": " & "}, {"name": "Ospite"})",
                R"("date": "1969-09-26", "country": "GB", "barcode": "0077774644129",
       "label-info": [{"catalog-number": "PCS 7088", "label": {"name": "Apple"}}],
       "media": [{"format": "CD", "position": 1}, {"format": "CD", "position": 2}],
       "cover-art-archive": {"front": true})");
// The title carries markup that must be shown as plain text. There is no date, label or barcode,
// so a sparse release is covered too.
const QByteArray kOther =
    ReleaseJson(kMbid2, "<i>Altro</i>", R"({"name": "X"})", R"("media": [{"format": "Vinile"}])");
const QString kAbbeyTitle = u"The Beatles & Ospite - Abbey Road"_qs;
// Lines are parted by "\n" as the text box holds them; the stored note has "\r\n" instead, which
// the card test converts before comparing.
const QString kAbbeyNotes = u"Anno: 1969\nEtichetta: Apple\nNumero di catalogo: PCS 7088"_qs;

// The count stays 1 whatever the list holds. The barcode test still expects "Trovati 2 dischi.",
// so the number told comes from the releases received and not from this field.
QByteArray Releases(const QList<QByteArray>& releases) {
    return R"({"count": 1, "offset": 0, "releases": [)" + releases.join(", ") + "]}";
}

// Encodes a one-colour picture in memory, so a test can serve these bytes and later compare the
// stored file with them byte by byte.
QByteArray Jpeg(int w, int h) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    picture.save(&buffer, "JPEG");
    return bytes;
}

// A cell without an item reads as an empty string, so a missing cell fails the comparison instead
// of dereferencing null.
QStringList Cells(const QTableWidget* list, int row) {
    QStringList cells;
    for (int c = 0; c < list->columnCount(); ++c)
        cells.append(list->item(row, c) ? list->item(row, c)->text() : QString());
    return cells;
}

// Waits until the window's question has its answer.
void Settle(TfrmCercaInRete& w) {
    // The macro keeps the event loop running while it waits. When 15 seconds pass it records a
    // failure and returns from the lambda only, so the caller carries on to its own checks.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(!w.Busy(), 15000); }();
}

template <typename T>
T* Child(QWidget* w, const char* name) {
    return w->findChild<T*>(QString::fromLatin1(name));
}

// Answers the look-up window opened from another window: a barcode, the first release, Usa.
void ChooseByBarcode(bool withCover) {
    // The handler must be set up before the click that opens the window: a modal window holds that
    // click until it is closed, so nothing after the click could answer it.
    WhenModal([withCover](QWidget* modal) {
        auto* w = qobject_cast<TfrmCercaInRete*>(modal);
        QVERIFY(w);
        // The cover box has to be on offer only when the cover is wanted; the multi-add test
        // passes false and so accepts a hidden one.
        QVERIFY(!w->cbCover->isHidden() || !withCover);
        w->cbCover->setChecked(withCover);
        w->txtBarcode->setText(u"0077774644129"_qs);
        w->cmdBarcode->click();
        Settle(*w);
        w->cmdUse->click();
        // The window need not be gone when the click returns, so its closing is waited for, within
        // a limit.
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 15000);
    });
}

// The world's connection is closed and the database asked for again, so the record is read afresh
// after the window's save. The result is empty when no title has that name.
std::optional<TitleRecord> Stored(TestWorld& world, const QString& titolo) {
    world.CloseDb();
    return LoadTitleRecord(world.Db(), titolo);
}

// A file that is missing or cannot be opened gives no bytes, which differs from any picture the
// tests compare with.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

class LookupWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void nothingLeavesBeforeAButton();
    void barcodeFromAReader();
    void artistAndTitle();
    void discInTheDrive();
    void discFaultsTold_data();
    void discFaultsTold();
    void failureLeavesTheWindowUsable();
    void cardFilledSavedAndReadBack();
    void notesThatDoNotFitTold();
    void failedCoverLeavesTheOldCover_data();
    void failedCoverLeavesTheOldCover();
    void multiAddFilledSavedAndReadBack();
    void switchedOff();
};

void LookupWindowTest::nothingLeavesBeforeAButton() {
    TestWorld world;
    LocalSite site;
    UseSite(site);
    TfrmCercaInRete w(true, nullptr);
    w.show();
    // The barcode is complete with its 13 digits, so if nothing is sent it is because no button
    // was pressed, not because the value was refused.
    w.txtBarcode->setText(u"0077774644129"_qs);
    w.txtArtist->setText(u"Beatles"_qs);
    // The wait runs the event loop, so a request started by typing or by a timer would have time
    // to reach the site.
    QTest::qWait(300);
    QVERIFY(site.requests.isEmpty());
    QVERIFY(!w.cmdUse->isEnabled());
    // Every box is named for a screen reader by its label.
    for (QLineEdit* box : {w.txtDiscId, w.txtBarcode, w.txtArtist, w.txtAlbum}) {
        // A label names a box for assistive tools when the box is its buddy, so one label pointing
        // at the box is enough.
        bool named = false;
        for (const QLabel* l : w.findChildren<QLabel*>()) named = named || l->buddy() == box;
        QVERIFY2(named, qPrintable(box->objectName()));
    }
    // Enter in a box asks only that box's way, and only when its value is right.
    w.txtDiscId->setText(u"troppo corto"_qs);
    // This text has 12 characters instead of 28. The barcode and artist boxes still hold good
    // values, so a request here would mean that Enter had set off another box's search.
    QTest::keyClick(w.txtDiscId, Qt::Key_Return);
    QTest::qWait(300);
    QCOMPARE(w.lblStatus->text(), u"Il codice del disco non è valido: sono 28 caratteri."_qs);
    QVERIFY(site.requests.isEmpty());
}

void LookupWindowTest::barcodeFromAReader() {
    TestWorld world;
    LocalSite site;
    UseSite(site);
    site.Serve("/ws/2/release", {Http(200, Releases({kAbbey, kOther}))});
    TfrmCercaInRete w(false, nullptr);
    w.show();
    w.txtBarcode->setFocus();
    // A barcode reader types the digits and Enter.
    QTest::keyClicks(w.txtBarcode, u"0077774644129"_qs);
    QTest::keyClick(w.txtBarcode, Qt::Key_Return);
    Settle(w);
    // One Enter must give one request. Two would mean that the key had reached both the box and a
    // default button.
    QCOMPARE(site.requests.size(), 1);
    QVERIFY(site.requests.first().text.startsWith("GET /ws/2/release?query=barcode"));
    QCOMPARE(w.lblStatus->text(), u"Trovati 2 dischi."_qs);
    QCOMPARE(w.lstReleases->rowCount(), 2);
    // The two CDs appear as a single "CD" with the number 2 in the next column, and the full date
    // is shortened to its year.
    QCOMPARE(Cells(w.lstReleases, 0),
             (QStringList{u"The Beatles & Ospite"_qs, u"Abbey Road"_qs, u"1969"_qs, u"GB"_qs, u"CD"_qs,
                          u"2"_qs, u"Apple"_qs, u"0077774644129"_qs}));
    QCOMPARE(Cells(w.lstReleases, 1).mid(0, 2), (QStringList{u"X"_qs, u"<i>Altro</i>"_qs}));
    w.lstReleases->setFocus();
    w.lstReleases->selectRow(1);
    QTest::keyClick(w.lstReleases, Qt::Key_Return);  // Enter on the row, as "&Usa"
    Settle(w);
    QCOMPARE(site.requests.size(), 1);  // and nothing else pressed by the same Enter
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(w.FChoice);
    // The second row was selected, so the choice must follow the selection and not fall back to
    // the first release.
    QCOMPARE(w.FChoice->fill.titolo, u"X - <i>Altro</i>"_qs);
    QCOMPARE(w.FChoice->fill.format, u"Vinile"_qs);
    QVERIFY(!w.FChoice->coverAsked);
    // Letters are no barcode: nothing is asked.
    TfrmCercaInRete again(false, nullptr);
    // The refusal comes from the window itself, before any request, which is why the site's count
    // stays at 1.
    again.txtBarcode->setText(u"ABC123"_qs);
    again.cmdBarcode->click();
    QCOMPARE(again.lblStatus->text(), u"Il codice a barre non è valido: servono da 8 a 14 cifre."_qs);
    QCOMPARE(site.requests.size(), 1);
}

void LookupWindowTest::artistAndTitle() {
    TestWorld world;
    LocalSite site;
    UseSite(site);
    site.Serve("/ws/2/release", {Http(200, Releases({kAbbey}))});
    TfrmCercaInRete w(false, nullptr);
    w.txtArtist->setText(u"The Beatles"_qs);
    w.txtAlbum->setText(u"Abbey Road"_qs);
    QTest::keyClick(w.txtAlbum, Qt::Key_Return);
    Settle(w);
    QVERIFY(site.requests.first().text.contains("limit=25"));
    // A single release gets the singular wording, while two give "Trovati 2 dischi."
    QCOMPARE(w.lblStatus->text(), u"Trovato 1 disco."_qs);
    // No row is selected by the test, so the first release must already be the chosen one when the
    // answer arrives.
    w.cmdUse->click();
    QCOMPARE(w.FChoice->fill.titolo, kAbbeyTitle);
}

void LookupWindowTest::discInTheDrive() {
    TestWorld world;
    LocalSite site;
    UseSite(site);
    // The same table of contents is used for the served path and for the reader below, so the
    // window finds the release only if it asks with the ID it was given.
    const QString id = DiscIdOfToc(1, 3, 40000, {150, 10000, 25000});
    site.Serve("/ws/2/discid/" + id.toLatin1(), {Http(200, R"({"id": "x", "releases": [)" + kAbbey + "]}")});
    QThread* readerThread = nullptr;
    // The third argument stands in for the drive. The lambda writes to locals by reference, which
    // works because Settle waits for the reading to end before they are used.
    TfrmCercaInRete w(false, nullptr, [&] {
        readerThread = QThread::currentThread();
        return DiscReading{DiscIdOfToc(1, 3, 40000, {150, 10000, 25000}), DiscFault::None};
    });
    w.cmdReadDisc->click();
    Settle(w);
    QVERIFY(readerThread && readerThread != QThread::currentThread());  // the drive never blocks the window
    QCOMPARE(w.txtDiscId->text(), id);
    QCOMPARE(w.lstReleases->rowCount(), 1);
    w.cmdUse->click();
    // The quantity is optional; value_or(0) turns a missing one into 0, which cannot pass for the
    // two discs of this release.
    QCOMPARE(w.FChoice->fill.quantita.value_or(0), 2);
    // A disc the service does not know.
    TfrmCercaInRete unknown(false, nullptr);
    // The ID is well formed but has no page on the site, so the question is really sent and its
    // "not found" is told as no disc, not as an error.
    unknown.txtDiscId->setText(DiscIdOfToc(1, 1, 20000, {150}));
    unknown.cmdDiscId->click();
    Settle(unknown);
    QCOMPARE(unknown.lblStatus->text(), u"Nessun disco trovato."_qs);
}

// The fault travels through the table as an int and is cast back to DiscFault inside the reader.
void LookupWindowTest::discFaultsTold_data() {
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("status");
    QTest::newRow("no drive") << int(DiscFault::NoDrive) << u"Nessuna unità CD trovata."_qs;
    QTest::newRow("no disc") << int(DiscFault::NoDisc) << u"Nessun disco nell'unità."_qs;
    QTest::newRow("data disc") << int(DiscFault::DataDisc) << u"Il disco nell'unità non è un CD audio."_qs;
}

void LookupWindowTest::discFaultsTold() {
    QFETCH(int, fault);
    QFETCH(QString, status);
    TestWorld world;
    LocalSite site;
    UseSite(site);
    TfrmCercaInRete w(false, nullptr, [fault] { return DiscReading{{}, DiscFault(fault)}; });
    w.cmdReadDisc->click();
    Settle(w);
    QCOMPARE(w.lblStatus->text(), status);
    // A fault comes with an empty ID, so there is nothing to ask the service.
    QVERIFY(site.requests.isEmpty());
    // The button has to come back, so the user can put in a disc and try again.
    QVERIFY(w.cmdReadDisc->isEnabled());
}

void LookupWindowTest::failureLeavesTheWindowUsable() {
    TestWorld world;
    LocalSite site;
    UseSite(site);
    // One second is asked for, which covers the singular wording and also keeps the wait before
    // the second request short.
    site.Serve("/ws/2/release", {Http(503, "", "Retry-After: 1\r\n")});
    TfrmCercaInRete w(false, nullptr);
    w.txtBarcode->setText(u"0077774644129"_qs);
    w.cmdBarcode->click();
    Settle(w);
    QCOMPARE(w.lblStatus->text(), u"Servizio occupato: riprova tra un secondo."_qs);
    QCOMPARE(w.lstReleases->rowCount(), 0);
    QVERIFY(w.txtBarcode->isEnabled() && w.cmdBarcode->isEnabled() && !w.cmdUse->isEnabled());
    site.Serve("/ws/2/release", {Http(200, Releases({kAbbey}))});
    // The button is pressed at once, inside the waiting time: the request is held back and then
    // sent, not refused.
    w.cmdBarcode->click();
    Settle(w);
    QCOMPARE(w.lstReleases->rowCount(), 1);
    // The Retry-After was kept: the second request waited for it.
    QVERIFY(site.requests[1].atMs - site.requests[0].atMs >= 990);
}

void LookupWindowTest::cardFilledSavedAndReadBack() {
    TestWorld world;
    AddType(world.Db(), u"CD"_qs, 9);
    // The title starts with a note of its own and a quantity of 1, so the test can see what is
    // added to, what is replaced and when it is stored.
    const qint64 id = AddTitle(world.Db(), {.titolo = u"Da completare"_qs, .nota = u"Mio commento"_qs});
    world.CloseDb();
    LocalSite site;
    UseSite(site);
    site.Serve("/ws/2/release", {Http(200, Releases({kAbbey}))});
    const QByteArray cover = Jpeg(500, 500);
    site.Serve("/archivio/release/" + kMbid1 + "/front-500", {Http(200, cover, {}, "image/jpeg")});
    {
        FakeState state(world);
        TfrmScheda card(state, nullptr);
        card.LoadTitle(TypeChoices(state.cntData()), Named(state.cntData(), u"Da completare"_qs));
        const TitleCardDriver ui(card);
        // Must come before the click on cmdLookup, which returns only after the look-up window has
        // closed.
        ChooseByBarcode(true);
        ui.cmdLookup->click();
        // A handler still pending would mean that the look-up window never opened, and the checks
        // below would then speak of an unfilled card.
        QVERIFY(!ModalWaitPending());
        QCOMPARE(ui.txtTitle->text(), kAbbeyTitle);
        QCOMPARE(ui.jnum->value(), 2);
        QCOMPARE(ui.cboAdd->currentText(), u"CD"_qs);
        // The release's details go after the user's comment on a new line; they do not replace it.
        QCOMPARE(ui.mem->toPlainText(), u"Mio commento\n"_qs + kAbbeyNotes);
        QCOMPARE(ui.Label11->text(), u"(dim: 500x500 px)"_qs);
        // Nothing is stored before the card is saved.
        QVERIFY(!QDir(world.Folder() + u"data/cover"_qs).exists() ||
                QDir(world.Folder() + u"data/cover"_qs).isEmpty());
        // The record is still found under the old title and with the old quantity, so the look-up
        // has changed the card alone.
        QCOMPARE(Stored(world, u"Da completare"_qs)->quantita, 1);
        ui.BitBtn1->click();
        QCOMPARE(world.Dialogs().Errors(), QStringList());
    }
    const std::optional<TitleRecord> saved = Stored(world, kAbbeyTitle);
    QVERIFY(saved);
    // The same id under the new title shows that the row was updated and no second one was made.
    QCOMPARE(saved->id, id);
    QCOMPARE(saved->quantita, 2);
    QCOMPARE(saved->tipo, *FindTypeId(world.Db(), u"CD"_qs));
    QCOMPARE(saved->nota, u"Mio commento\r\n"_qs + QString(kAbbeyNotes).replace(u"\n"_qs, u"\r\n"_qs));
    // The record keeps just the extension, padded by the column, hence the trim. The file itself
    // is named after the record's id.
    QCOMPARE(saved->copertina.trimmed(), u".jpg"_qs);
    QCOMPARE(Bytes(world.Folder() + u"data/cover/%1.jpg"_qs.arg(id)), cover);  // as it came, never re-encoded
    // The folder holds this one file, so no temporary download is left behind.
    QCOMPARE(QDir(world.Folder() + u"data/cover"_qs).entryList(QDir::Files),
             QStringList{u"%1.jpg"_qs.arg(id)});
}

// The release's details that would take the notes past their limit are refused with a word; the
// rest of the answer still fills the card.
void LookupWindowTest::notesThatDoNotFitTold() {
    TestWorld world;
    // 59990 characters leave room for 10, as the error says, while the release's details take 56.
    const QString nearlyFull(59990, u'x');
    AddTitle(world.Db(), {.titolo = u"Da completare"_qs, .nota = nearlyFull});
    world.CloseDb();
    LocalSite site;
    UseSite(site);
    site.Serve("/ws/2/release", {Http(200, Releases({kAbbey}))});
    FakeState state(world);
    TfrmScheda card(state, nullptr);
    card.LoadTitle(TypeChoices(state.cntData()), Named(state.cntData(), u"Da completare"_qs));
    ChooseByBarcode(false);
    card.cmdLookup->click();
    QVERIFY(!ModalWaitPending());
    QCOMPARE(card.txtTitle->text(), kAbbeyTitle);
    // The notes are kept whole: the details are left out altogether, not cut to the 10 characters
    // that would fit.
    QCOMPARE(card.mem->toPlainText(), nearlyFull);
    QCOMPARE(
        world.Dialogs().Errors(),
        QStringList{
            u"I dati del disco non entrano nelle note (restano 10 caratteri): le note non sono cambiate."_qs});
}

void LookupWindowTest::failedCoverLeavesTheOldCover_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("error");
    QTest::newRow("none in the archive")
        << Http(404, "") << u"Copertina non scaricata: L'archivio non ha la copertina di questo disco."_qs;
    QTest::newRow("archive down")
        << Http(502, "") << u"Copertina non scaricata: Il servizio ha risposto con un errore (502)."_qs;
    // An empty error text means that the wording is left open; that exactly one error is told is
    // checked for every row.
    QTest::newRow("not a picture") << Http(200, "<html></html>", {}, "image/jpeg") << QString();
    // The first 400 bytes begin like a JPEG but hold no whole picture, so looking at the start of
    // the data would not be enough to refuse it.
    QTest::newRow("cut JPEG") << Http(200, Jpeg(300, 300).left(400), {}, "image/jpeg") << QString();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(20, 20, QImage::Format_RGB32).save(&buffer, "PNG");
    QTest::newRow("a kind the card does not keep") << Http(200, png, {}, "image/png") << QString();
}

void LookupWindowTest::failedCoverLeavesTheOldCover() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, error);
    TestWorld world;
    const qint64 id = AddTitle(world.Db(), {.titolo = u"Con copertina"_qs, .copertina = u".jpg"_qs});
    world.CloseDb();
    QDir().mkpath(world.Folder() + u"data/cover"_qs);
    const QString old = world.Folder() + u"data/cover/%1.jpg"_qs.arg(id);
    const QByteArray oldBytes = Jpeg(40, 60);
    {
        // The block closes the file, so its bytes are written out before the card reads the cover.
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(oldBytes);
    }
    LocalSite site;
    UseSite(site);
    site.Serve("/ws/2/release", {Http(200, Releases({kAbbey}))});
    site.Serve("/archivio/release/" + kMbid1 + "/front-500", {answer});
    FakeState state(world);
    TfrmScheda card(state, nullptr);
    card.LoadTitle(TypeChoices(state.cntData()), Named(state.cntData(), u"Con copertina"_qs));
    const TitleCardDriver ui(card);
    ChooseByBarcode(true);
    ui.cmdLookup->click();
    QCOMPARE(ui.txtTitle->text(), kAbbeyTitle);  // the fields are filled all the same
    QCOMPARE(world.Dialogs().Errors().size(), 1);
    if (!error.isEmpty()) QCOMPARE(world.Dialogs().Errors().first(), error);
    // The path and the size shown both still belong to the old 40x60 picture, so the failed one
    // has not replaced it even on screen.
    QCOMPARE(ui.txtimmagine->text(), old);
    QCOMPARE(ui.Label11->text(), u"(dim: 40x60 px)"_qs);
    ui.BitBtn1->click();
    // Saving is where a bad download could still overwrite the file or clear the record's
    // extension, so both are checked after it.
    QCOMPARE(Bytes(old), oldBytes);
    QCOMPARE(Stored(world, kAbbeyTitle)->copertina.trimmed(), u".jpg"_qs);
}

void LookupWindowTest::multiAddFilledSavedAndReadBack() {
    TestWorld world;
    AddType(world.Db(), u"CD"_qs, 9);
    world.CloseDb();
    LocalSite site;
    UseSite(site);
    site.Serve("/ws/2/release", {Http(200, Releases({kAbbey}))});
    FakeState state(world);
    TfrmFastadd w(state, nullptr);
    const MultiAddDriver ui(w);
    // The first row is already in use, so the release must go to the next one and leave this text
    // alone.
    ui.txt[0]->setText(u"Già scritto"_qs);
    ui.cb[0]->setCurrentIndex(1);
    ChooseByBarcode(false);
    ui.cmdLookup->click();
    QVERIFY(!ModalWaitPending());
    QCOMPARE(ui.txt[0]->text(), u"Già scritto"_qs);
    QCOMPARE(ui.txt[1]->text(), kAbbeyTitle);
    QCOMPARE(ui.qq[1]->value(), 2);
    // The release's format "CD" is matched by name to the type stored above, and that type's id is
    // what the saved title carries.
    QCOMPARE(ui.cb[1]->currentText(), u"CD"_qs);
    ui.BitBtn1->click();
    QCOMPARE(world.Dialogs().Errors(), QStringList());
    const std::optional<TitleRecord> saved = Stored(world, kAbbeyTitle);
    QVERIFY(saved);
    QCOMPARE(saved->quantita, 2);
    QCOMPARE(saved->tipo, *FindTypeId(world.Db(), u"CD"_qs));
}

void LookupWindowTest::switchedOff() {
    TestWorld world;
    FakeState state(world);
    {
        TfrmScheda card(state, nullptr);
        // isHidden is asked because the card is never shown: isVisible would be false here even
        // with the look-up switched on.
        QVERIFY(!card.cmdLookup->isHidden());
    }
    // The setting is saved before the next windows are built, so this checks what they read when
    // created, not a change in a window already open.
    QVERIFY(SaveMusicLookupEnabled(false));
    TfrmScheda card(state, nullptr);
    QVERIFY(card.cmdLookup->isHidden());
    TfrmFastadd add(state, nullptr);
    QVERIFY(add.cmdLookup->isHidden());
}

QTEST_MAIN(LookupWindowTest)
#include "lookup_window_test.moc"
