// The multi-add window: validation, the writing pass and its duplicates, the remembered lists,
// the last-added list and what the main window does afterwards.
#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QtTest>

#include "data/remembered_lists.h"
#include "data/settings_store.h"
#include "data/titles.h"
#include "data/types.h"
#include "entry/multi_add.h"
#include "tests/support/catalogue_faults.h"
#include "tests/support/fake_state.h"
#include "tests/support/fixture.h"
#include "tests/support/main_window_driver.h"
#include "tests/support/multi_add_driver.h"
#include "ui/modal_result.h"
#include "ui/widgets.h"

namespace {
using Kind = ScriptedDialogs::Kind;

// Members are destroyed in reverse order: the window goes before the state it was built on. In the
// tests the TestWorld is declared first and so outlives both.
struct Window {
    std::unique_ptr<FakeState> state;
    std::unique_ptr<TfrmFastadd> add;
    MultiAddDriver ui;
};

// Shown as its opener shows it: the window fills its list and types as it appears.
Window OpenWindow(TestWorld& world) {
    // Both objects live on the heap, so moving the pointers into Window leaves the objects where
    // they are, and the window's reference to the state and the driver's hold on the window stay
    // good.
    auto state = std::make_unique<FakeState>(world);
    auto add = std::make_unique<TfrmFastadd>(*state, nullptr);
    add->show();
    const MultiAddDriver ui(*add);
    return Window{std::move(state), std::move(add), ui};
}

// Fills row n (1-based) as the user types it.
void Fill(const MultiAddDriver& add, int n, const QString& title, const QString& type = u"CD Audio"_qs,
          const QString& marker = {}, const QString& numbering = {}) {
    // Row n sits at index n - 1. Choosing a type in row 1 also hands it to rows that have none
    // yet, so the order of calls matters when a later row is to stay without a type. Marker and
    // numbering are set as typed text, which chooses no entry of the list and so spreads to no
    // other row.
    add.txt[n - 1]->setText(title);
    add.cb[n - 1]->setCurrentIndex(add.cb[n - 1]->findText(type));
    add.mar[n - 1]->setEditText(marker);
    add.numer[n - 1]->setEditText(numbering);
}

// Reads the table itself in order of id, so it shows the order of writing and includes titles
// flagged as deleted.
QStringList Titles(Database& db) {
    QStringList titles;
    Query q = db.Prepare(u"SELECT Titolo FROM Materiali ORDER BY IDMateriale"_qs);
    while (q.Next()) titles.append(q.TextAt(0));
    return titles;
}

QStringList Entries(const QComboBox* box) {
    return ComboEntries(box);
}

// Writes the entries under numbered keys from 0: two entries go to Memory/<list>/0 and
// Memory/<list>/1. Higher numbers already stored are not removed. Sync comes last so that another
// store opened later reads the values.
void Remember(const QString& list, const QStringList& entries) {
    SettingsStore store;
    for (int i = 0; i < entries.size(); ++i)
        store.WriteText(u"Memory/"_qs + list + u'/' + QString::number(i), entries[i]);
    QVERIFY(store.Sync());
}

const QString kDuplicate = u"già presente nel database."_qs;
// Compared as the whole text of the dialog. When the failure has a lasting cause, a blank line and
// the cause follow it.
const QString kFailed = u"Ci sono stati degli errori nell'aggiunta dei titoli. Riprova."_qs;
const QString kMore = u"Titoli correttamente aggiunti al database. Vuoi aggiungerne altri?"_qs;
}  // namespace

class MultiAddTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void opensEmpty();
    void writesFilledRowsOnly();
    void rowWithoutTypeRefused();
    void duplicates_data();
    void duplicates();
    void everyRowDuplicateAfterSuccess();
    void yesClearsAndReloads();
    void failedRowStoresNothingOfIt();
    void lastingCauseStopsAtFirstRow_data();
    void lastingCauseStopsAtFirstRow();
    void textsStoredExactly();
    void typeSpreadsToUnchosenRows();
    void rowOneSpreadsToRowsWithoutEntry_data();
    void rowOneSpreadsToRowsWithoutEntry();
    void rememberedMerge_data();
    void rememberedMerge();
    void clearEmptiesDropDowns();
    void clipboardAid();
    void enterAddsFromAnyBox();
    void lastAddedAndCopies();
    void mainWindowReloads_data();
    void mainWindowReloads();
};

void MultiAddTest::opensEmpty() {
    TestWorld world;
    // Stored before the window opens, because the window fills its drop-downs as it appears.
    Remember(kRememberedMarkers, {u"M1"_qs, u"M2"_qs});
    Window w = OpenWindow(world);
    QCOMPARE(w.add->windowTitle(), u"Aggiunta multipla"_qs);
    QVERIFY(w.add->minimumWidth() >= 743 && w.add->minimumHeight() >= 564);  // grown with the font
    for (int r = 0; r < TfrmFastadd::kRows; ++r) {
        QCOMPARE(w.add->cb[r]->currentText(), u"------"_qs);
        QCOMPARE(Entries(w.add->cb[r]), TypeChoices(w.state->cntData()));
        QCOMPARE(Entries(w.add->mar[r]), (QStringList{u"M1"_qs, u"M2"_qs}));
        QCOMPARE(w.add->mar[r]->currentText(), QString());
        QCOMPARE(w.add->qq[r]->value(), 1);
        // -0.01 is what an untouched vote box holds, and also what clearing returns it to.
        QCOMPARE(w.add->jvot[r]->value(), -0.01);
        // These limits are the ones textsStoredExactly fills to the last character: 254 + 1 for a
        // title and 99 + 1 for a marker.
        QCOMPARE(CharactersTaken(w.add->txt[r]), 255);
        QCOMPARE(CharactersTaken(w.add->mar[r]->lineEdit()), 100);
    }
    QCOMPARE(w.add->lista->rowCount(), 0);
    QVERIFY(!w.add->cbcopy->isChecked());
}

// Rows 1 and 3 are complete with an empty row between them, so the pass must go on past a gap. Row
// 5 has everything but a title.
void MultiAddTest::writesFilledRowsOnly() {
    TestWorld world;
    Window w = OpenWindow(world);
    Fill(w.ui, 1, u"Primo"_qs, u"DVD Video"_qs, u"M1"_qs, u"N1"_qs);
    w.ui.qq[0]->setValue(3);
    w.ui.jvot[0]->setValue(7);
    Fill(w.ui, 3, u"Terzo"_qs, u"CD Dati"_qs, u"M3"_qs, u"N3"_qs);
    Fill(w.ui, 5, QString(), u"CD MP3"_qs, u"solo tipo"_qs);  // a type without a title: ignored
    w.ui.BitBtn1->click();
    QCOMPARE(Titles(w.state->cntData()), (QStringList{u"Primo"_qs, u"Terzo"_qs}));
    const TitleRecord first = *LoadTitleRecord(w.state->cntData(), u"Primo"_qs);
    QCOMPARE(first.tipo, qint64(4));
    QCOMPARE(first.quantita, qint64(3));
    QCOMPARE(first.voto, 7.0);
    // Trimmed before comparing, so blanks around the stored text do not matter here.
    QCOMPARE(first.marcatore.trimmed(), u"M1"_qs);
    QCOMPARE(first.numerazione.trimmed(), u"N1"_qs);
    QCOMPARE(first.eliminato, DeletedFlag::No);
    QVERIFY(first.nota.isEmpty() && first.copertina.trimmed().isEmpty());
    // The moment of writing is not known exactly, so anything within a minute of now will do.
    QVERIFY(qAbs(first.data.secsTo(QDateTime::currentDateTime())) < 60);
    // No answer was queued, and the question then counts as answered No, which closes the window
    // with mrCancel.
    QCOMPARE(world.Dialogs().shown.size(), 1);
    QCOMPARE(world.Dialogs().shown[0].kind, Kind::YesNo);
    QCOMPARE(world.Dialogs().shown[0].caption, u"Aggiungi altri titoli"_qs);
    QCOMPARE(world.Dialogs().shown[0].text, kMore);
    QCOMPARE(w.add->result(), int(mrCancel));  // answered No
    // "solo tipo" is missing because its row was not written: a marker is remembered only with a
    // stored title.
    QCOMPARE(ReadRememberedList(kRememberedMarkers), (QStringList{u"M1"_qs, u"M3"_qs}));
    QCOMPARE(ReadRememberedList(kRememberedNumberings), (QStringList{u"N1"_qs, u"N3"_qs}));
}

void MultiAddTest::rowWithoutTypeRefused() {
    TestWorld world;
    Window w = OpenWindow(world);
    // Row 1 must be filled first. Its type spreads to row 2, which the next call then sets back to
    // "------"; the other way round, row 2 would end up with a type and nothing would be refused.
    Fill(w.ui, 1, u"Con tipo"_qs);
    Fill(w.ui, 2, u"Senza tipo"_qs, u"------"_qs);
    w.ui.BitBtn1->click();
    QCOMPARE(world.Dialogs().Errors(),
             QStringList{u"Devi assegnare un titolo corretto o selezionare un tipo di CD/DVD giusto."_qs});
    // Row 1 is complete and still not stored, so the rows are all validated before the first one
    // is written.
    QVERIFY(Titles(w.state->cntData()).isEmpty());
    QCOMPARE(w.ui.txt[1]->text(), u"Senza tipo"_qs);
}

// Each case lists the titles typed, those that must be stored, the duplicate messages in row
// order, and whether the pass counts as a success. One stored title is enough for success, even
// beside duplicates.
void MultiAddTest::duplicates_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("succeeded");
    // The catalogue holds "Presente" and the deleted "Eliminato".
    QTest::newRow("case only") << QStringList{u"Nuovo"_qs, u"NUOVO"_qs} << QStringList{u"Nuovo"_qs}
                               << QStringList{u"Titolo \"NUOVO\"già presente nel database."_qs} << true;
    // Needs case folding beyond ASCII: SQLite's own NOCASE would take "à" and "À" as different and
    // store both.
    QTest::newRow("accented capitals")
        << QStringList{u"Città"_qs, u"CITTÀ"_qs} << QStringList{u"Città"_qs}
        << QStringList{u"Titolo \"CITTÀ\"già presente nel database."_qs} << true;
    // A title flagged as deleted still blocks its name. Nothing is stored here, so the pass ends
    // with the error instead of the question.
    QTest::newRow("deleted title") << QStringList{u"eliminato"_qs} << QStringList{}
                                   << QStringList{u"Titolo \"eliminato\"già presente nel database."_qs}
                                   << false;
    QTest::newRow("new then present")
        << QStringList{u"Nuovo"_qs, u"presente"_qs} << QStringList{u"Nuovo"_qs}
        << QStringList{u"Titolo \"presente\"già presente nel database."_qs} << true;
    // A duplicate in the first row must not stop the rows after it.
    QTest::newRow("present then new")
        << QStringList{u"PRESENTE"_qs, u"Nuovo"_qs} << QStringList{u"Nuovo"_qs}
        << QStringList{u"Titolo \"PRESENTE\"già presente nel database."_qs} << true;
}

void MultiAddTest::duplicates() {
    QFETCH(QStringList, rows);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, messages);
    QFETCH(bool, succeeded);
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Presente"_qs});
    AddTitle(world.Db(), {.titolo = u"Eliminato"_qs, .eliminato = u"Y"_qs});
    // The setup is finished and its connection closed before the window starts working on the same
    // catalogue.
    world.CloseDb();
    Window w = OpenWindow(world);
    for (int i = 0; i < rows.size(); ++i) Fill(w.ui, i + 1, rows[i]);
    w.ui.BitBtn1->click();
    QCOMPARE(Titles(w.state->cntData()), QStringList({u"Presente"_qs, u"Eliminato"_qs}) + stored);
    QCOMPARE(world.Dialogs().Messages(), messages);
    // A pass ends either with the question or with the error, never with both, so the two
    // expectations are exact opposites.
    QCOMPARE(world.Dialogs().Texts(Kind::YesNo), succeeded ? QStringList{kMore} : QStringList{});
    QCOMPARE(world.Dialogs().Errors(), succeeded ? QStringList{} : QStringList{kFailed});
}

// A success belongs to one press of the button. After "Uno" has been stored, a second pass made up
// of duplicates alone must report an error and not lean on the earlier success.
void MultiAddTest::everyRowDuplicateAfterSuccess() {
    TestWorld world;
    Window w = OpenWindow(world);
    Fill(w.ui, 1, u"Uno"_qs);
    // With Yes queued the window stays open and empties its rows, ready for the second pass.
    world.Dialogs().answers.enqueue(true);  // add more
    w.ui.BitBtn1->click();
    QCOMPARE(w.ui.txt[0]->text(), QString());
    Fill(w.ui, 1, u"uno"_qs);
    Fill(w.ui, 2, u"UNO"_qs);
    w.ui.BitBtn1->click();
    QCOMPARE(world.Dialogs().Messages(), (QStringList{u"Titolo \"uno\"già presente nel database."_qs,
                                                      u"Titolo \"UNO\"già presente nel database."_qs}));
    QCOMPARE(world.Dialogs().Errors(), QStringList{kFailed});
    QCOMPARE(w.ui.txt[1]->text(), u"UNO"_qs);  // rows left as they were
    QCOMPARE(Titles(w.state->cntData()), QStringList{u"Uno"_qs});
}

void MultiAddTest::yesClearsAndReloads() {
    TestWorld world;
    Window w = OpenWindow(world);
    // A value other than the initial 1, so that keeping it can be told from resetting it.
    w.ui.qq[0]->setValue(4);
    Fill(w.ui, 1, u"Uno"_qs, u"CD Audio"_qs, u"Scaffale A"_qs);
    w.ui.jvot[0]->setValue(5);
    world.Dialogs().answers.enqueue(true);
    w.ui.BitBtn1->click();
    QCOMPARE(w.ui.txt[0]->text(), QString());
    QCOMPARE(w.ui.cb[0]->currentIndex(), 0);
    QCOMPARE(w.ui.qq[0]->value(), 4);  // quantities keep their values
    QCOMPARE(w.ui.jvot[0]->value(), -0.01);
    QCOMPARE(w.ui.mar[0]->currentText(), QString());
    // The last row is looked at because it was never filled: its drop-down can offer "Scaffale A"
    // only if the lists were loaded again after the adding.
    QCOMPARE(Entries(w.ui.mar[14]), QStringList{u"Scaffale A"_qs});
    QCOMPARE(ReportCell(w.ui.lista, 0, u"Titolo cd/dvd"_qs), u"Uno"_qs);
}

// Rows are stored one by one: a row the database refuses leaves nothing of itself, the rows before
// it stay, and the rows after it are still tried.
void MultiAddTest::failedRowStoresNothingOfIt() {
    TestWorld world;
    // The database refuses one title, as a full disk or a broken file would refuse a row.
    world.Db().Exec(
        u"CREATE TRIGGER Rifiuta BEFORE INSERT ON Materiali WHEN NEW.Titolo='Sette' "
        "BEGIN SELECT RAISE(ABORT, 'rifiutato'); END"_qs);
    world.CloseDb();
    const QStringList names = {u"Uno"_qs,    u"Due"_qs, u"Tre"_qs,  u"Quattro"_qs,
                               u"Cinque"_qs, u"Sei"_qs, u"Sette"_qs};
    for (const bool rowAfter : {false, true}) {
        // Both rounds share one world, so the dialogs of the first are forgotten here and its
        // titles deleted below; otherwise they would count as duplicates in the second.
        world.Dialogs().shown.clear();
        Window w = OpenWindow(world);
        w.state->cntData().Exec(u"DELETE FROM Materiali"_qs);
        for (int i = 0; i < names.size(); ++i) Fill(w.ui, i + 1, names[i]);
        if (rowAfter) Fill(w.ui, 8, u"Otto"_qs);
        w.ui.BitBtn1->click();
        QCOMPARE(Titles(w.state->cntData()),
                 names.mid(0, 6) + (rowAfter ? QStringList{u"Otto"_qs} : QStringList{}));
        // A later row written does not hide the failed one.
        QCOMPARE(world.Dialogs().Errors(), QStringList{kFailed});
        // Unlike a duplicate, a refused row rules out the success question even though six or
        // seven titles were stored.
        QVERIFY(world.Dialogs().Texts(Kind::YesNo).isEmpty());
        QCOMPARE(w.ui.txt[6]->text(), u"Sette"_qs);
        // The six titles before "Sette", plus "Otto" in the second round; the refused one is not
        // counted.
        QCOMPARE(w.add->FAddedTotal, rowAfter ? 7 : 6);
    }
}

// Causes that would make every row fail alike. Each text is the explanation in Italian with
// SQLite's own message in brackets, and it must match in full.
void MultiAddTest::lastingCauseStopsAtFirstRow_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("cause");
    QTest::newRow("in use by another program")
        << u"in use"_qs
        << u"Il database è in uso da un altro programma: chiudi l'altro programma e riprova (database is "
           "locked)"_qs;
    QTest::newRow("read-only")
        << u"read-only"_qs
        << u"Il database è di sola lettura: controlla i permessi del file e della sua cartella (attempt to "
           "write a readonly database)"_qs;
}

// With a cause that lasts, trying all fifteen rows would only repeat the failure, so the pass must
// end at the first row and report once.
void MultiAddTest::lastingCauseStopsAtFirstRow() {
    QFETCH(QString, fault);
    QFETCH(QString, cause);
    TestWorld world;
    Window w = OpenWindow(world);
    // WHERE 0 matches no row, so the types stay as they are. It has to run before the fault is set
    // up, because being a write it would be refused afterwards.
    w.state->cntData().Exec(u"DELETE FROM Tipi WHERE 0"_qs);  // past the damage check
    std::unique_ptr<Database> other;
    // The lock is held by another connection for as long as "other" lives. The second fault,
    // query_only, makes SQLite refuse writes on the window's own connection.
    if (fault == u"in use"_qs)
        other = HoldLock(world.CatalogueFile(), u"writing"_qs);
    else
        w.state->cntData().Exec(u"PRAGMA query_only = 1"_qs);
    for (int n = 1; n <= 15; ++n) Fill(w.ui, n, u"Titolo "_qs + QString::number(n));
    QElapsedTimer pressed;
    pressed.start();
    w.ui.BitBtn1->click();
    // If each of the fifteen rows waited for the lock in turn, the waits would add up; the limit
    // shows that the pass does not go through them all.
    QVERIFY2(pressed.elapsed() < 5000, qPrintable(QString::number(pressed.elapsed())));
    QCOMPARE(world.Dialogs().Errors(), QStringList{kFailed + u"\n\n"_qs + cause});
    // Releases the lock, if one was held, before the catalogue is read.
    other.reset();
    QCOMPARE(Titles(w.state->cntData()), QStringList{});
    // The last row still holds its text, so nothing typed is lost and the user can try again.
    QCOMPARE(w.ui.txt[14]->text(), u"Titolo 15"_qs);
}

void MultiAddTest::textsStoredExactly() {
    TestWorld world;
    Window w = OpenWindow(world);
    // 254 letters and a quote make exactly 255 characters, so a character lost or added by
    // escaping would show at the very end. The marker does the same with 99 + 1.
    const QString longTitle = QString(254, u'x') + u'\"';
    // Gathers what quoting or patterns could spoil: double quotes, an apostrophe, %, _, accents,
    // and an emoji that takes two UTF-16 units.
    const QString odd = u"Caffè \"100%\" _ l'ùltimo 🎵"_qs;
    const QString longMarker = QString(99, u'm') + u'%';
    Fill(w.ui, 1, longTitle, u"CD Audio"_qs, longMarker, u"n'1"_qs);
    Fill(w.ui, 2, odd, u"CD Audio"_qs, odd, odd);
    w.ui.BitBtn1->click();
    QCOMPARE(Titles(w.state->cntData()), (QStringList{longTitle, odd}));
    const TitleRecord first = *LoadTitleRecord(w.state->cntData(), longTitle);
    // Compared untrimmed, since this marker fills its 100 characters; the shorter texts below are
    // trimmed first.
    QCOMPARE(first.marcatore, longMarker);
    const TitleRecord second = *LoadTitleRecord(w.state->cntData(), odd);
    QCOMPARE(second.marcatore.trimmed(), odd);
    QCOMPARE(second.numerazione.trimmed(), odd);
    // The boxes refuse what goes beyond their limits.
    w.ui.txt[3]->setText(QString(300, u'y'));
    // setText was given 300 characters, and the line edit cut them to its limit.
    QCOMPARE(w.ui.txt[3]->text().size(), 255);
}

// Rows 2 and 5 choose first and row 1 last, so the spread meets rows with and without a choice.
// Rows 2 and 5 keep index 2 and 3, and all the others take 4 from row 1.
void MultiAddTest::typeSpreadsToUnchosenRows() {
    TestWorld world;
    Window w = OpenWindow(world);
    w.add->cb[1]->setCurrentIndex(2);
    w.add->cb[4]->setCurrentIndex(3);
    w.add->cb[0]->setCurrentIndex(4);
    for (int r = 0; r < TfrmFastadd::kRows; ++r)
        QCOMPARE(w.add->cb[r]->currentIndex(), r == 1 ? 2 : r == 4 ? 3 : 4);
}

void MultiAddTest::rowOneSpreadsToRowsWithoutEntry_data() {
    QTest::addColumn<QString>("list");
    QTest::newRow("marker") << kRememberedMarkers;
    QTest::newRow("numbering") << kRememberedNumberings;
}

void MultiAddTest::rowOneSpreadsToRowsWithoutEntry() {
    QFETCH(QString, list);
    TestWorld world;
    Remember(list, {u"A"_qs, u"B"_qs});
    Window w = OpenWindow(world);
    // Markers and numberings follow the same rule, so one body tests both columns through this
    // reference.
    const auto& boxes = list == kRememberedMarkers ? w.add->mar : w.add->numer;
    boxes[2]->setCurrentIndex(0);        // row 3 chose "A"
    boxes[3]->setEditText(u"B"_qs);      // row 4 typed a text: no entry chosen
    boxes[0]->setEditText(u"nuovo"_qs);  // typing in row 1 spreads nothing
    QCOMPARE(boxes[1]->currentText(), QString());
    // Picking an entry, unlike typing, sets off the spread. Row 3 keeps "A" because it had chosen
    // an entry of its own.
    boxes[0]->setCurrentIndex(1);  // row 1 picks "B"
    for (int r = 0; r < TfrmFastadd::kRows; ++r)
        QCOMPARE(boxes[r]->currentText(), r == 2 ? u"A"_qs : u"B"_qs);
}

void MultiAddTest::rememberedMerge_data() {
    QTest::addColumn<QStringList>("old");
    QTest::addColumn<QStringList>("used");
    QTest::addColumn<QStringList>("stored");
    // The texts just used go to the front in row order, without repeats that differ only in case:
    // "d" falls to "D". The old list follows whole, so "B" appears twice.
    QTest::newRow("merge") << QStringList{u"A"_qs, u"B"_qs, u"C"_qs} << QStringList{u"D"_qs, u"d"_qs, u"B"_qs}
                           << QStringList{u"D"_qs, u"B"_qs, u"A"_qs, u"B"_qs, u"C"_qs};
    QStringList fifteen;
    for (int i = 0; i < 15; ++i) fifteen.append(u"old"_qs + QString::number(i));
    // The list holds 15 entries: three new ones leave room for old0 to old11, and old12 to old14
    // drop out.
    QTest::newRow("limit") << fifteen << QStringList{u"x"_qs, u"y"_qs, u"z"_qs}
                           << QStringList{u"x"_qs, u"y"_qs, u"z"_qs} + fifteen.mid(0, 12);
    QTest::newRow("empty old entries dropped")
        << QStringList{u"A"_qs, QString(), u"C"_qs} << QStringList{u"N"_qs}
        << QStringList{u"N"_qs, u"A"_qs, u"C"_qs};
    QTest::newRow("nothing used") << QStringList{u"A"_qs} << QStringList{} << QStringList{u"A"_qs};
}

void MultiAddTest::rememberedMerge() {
    QFETCH(QStringList, old);
    QFETCH(QStringList, used);
    QFETCH(QStringList, stored);
    TestWorld world;
    Remember(kRememberedMarkers, old);
    // No numbering is typed in any case, so this list must come out unchanged while the markers
    // are merged.
    Remember(kRememberedNumberings, {u"N0"_qs});
    Window w = OpenWindow(world);
    // The numbered titles differ from one another, so no row is turned away as a duplicate and
    // every marker counts as used.
    for (int i = 0; i < used.size(); ++i)
        Fill(w.ui, i + 1, u"Titolo "_qs + QString::number(i), u"CD Audio"_qs, used[i]);
    // A title without a marker, so that the writing pass really runs even when there is nothing to
    // merge.
    if (used.isEmpty()) Fill(w.ui, 1, u"Senza marcatore"_qs);
    w.ui.BitBtn1->click();
    QCOMPARE(ReadRememberedList(kRememberedMarkers), stored);
    QCOMPARE(ReadRememberedList(kRememberedNumberings), QStringList{u"N0"_qs});
    // The next window offers them.
    Window again = OpenWindow(world);
    QCOMPARE(Entries(again.add->mar[7]), stored);
}

// The clear button goes further than Yes after an adding: it takes the entries out of the marker
// and numbering drop-downs too, where Yes fills them again. Quantities survive both.
void MultiAddTest::clearEmptiesDropDowns() {
    TestWorld world;
    Remember(kRememberedMarkers, {u"A"_qs});
    Remember(kRememberedNumberings, {u"1"_qs});
    Window w = OpenWindow(world);
    w.ui.qq[2]->setValue(9);
    Fill(w.ui, 3, u"T"_qs, u"CD Dati"_qs, u"A"_qs, u"1"_qs);
    w.ui.Button1->click();
    QCOMPARE(w.ui.txt[2]->text(), QString());
    QCOMPARE(w.ui.cb[2]->currentIndex(), 0);
    QCOMPARE(w.ui.qq[2]->value(), 9);
    for (int r = 0; r < TfrmFastadd::kRows; ++r) {
        QCOMPARE(w.ui.mar[r]->count(), 0);
        QCOMPARE(w.ui.numer[r]->count(), 0);
        QCOMPARE(w.ui.mar[r]->currentText(), QString());
    }
}

// With the box ticked, entering the marker of a row copies the marker of the row before it to the
// clipboard. This rests on focus events, so the window must really be active before anything is
// tried.
void MultiAddTest::clipboardAid() {
    TestWorld world;
    Window w = OpenWindow(world);
    w.add->show();
    QVERIFY(QTest::qWaitForWindowActive(w.add.get()));
    w.add->mar[0]->setEditText(u"Scaffale 1"_qs);
    QGuiApplication::clipboard()->setText(u"prima"_qs);
    w.add->mar[1]->setFocus();
    QTRY_VERIFY(w.add->mar[1]->hasFocus());
    QCOMPARE(QGuiApplication::clipboard()->text(), u"prima"_qs);  // not ticked: nothing copied
    w.add->cbcopy->setChecked(true);
    // Focus is already on row 2's marker, and setting it there again would raise no event, so it
    // goes elsewhere first.
    w.add->txt[0]->setFocus();
    w.add->mar[1]->setFocus();
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), u"Scaffale 1"_qs);
    // The text copied is also left selected in the box it came from.
    QVERIFY(w.add->mar[0]->lineEdit()->hasSelectedText());
    w.add->mar[1]->setEditText(u"Scaffale 2"_qs);
    w.add->mar[2]->setFocus();
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), u"Scaffale 2"_qs);
    w.add->mar[0]->setFocus();  // row 1 has no row before it
    QTRY_VERIFY(w.add->mar[0]->hasFocus());
    // The clipboard still holds the text from row 2, so entering row 1 neither copies nor clears
    // anything.
    QCOMPARE(QGuiApplication::clipboard()->text(), u"Scaffale 2"_qs);
    w.add->hide();
}

void MultiAddTest::enterAddsFromAnyBox() {
    TestWorld world;
    Window w = OpenWindow(world);
    w.add->show();
    QVERIFY(QTest::qWaitForWindowActive(w.add.get()));
    Fill(w.ui, 1, u"Uno"_qs, u"CD Audio"_qs, u"M"_qs);
    Fill(w.ui, 2, u"Due"_qs);
    // Yes keeps the window open for the second half of the test. The second adding finds no answer
    // queued and counts as No.
    world.Dialogs().answers.enqueue(true);
    w.add->mar[0]->setFocus();
    // The key goes to whatever holds the focus at that moment, as a real key press would, first
    // from a marker drop-down and later from a title box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(Titles(w.state->cntData()), (QStringList{u"Uno"_qs, u"Due"_qs}));
    Fill(w.ui, 1, u"Tre"_qs);
    w.add->txt[0]->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(Titles(w.state->cntData()).size(), 3);
    w.add->hide();
}

void MultiAddTest::lastAddedAndCopies() {
    TestWorld world;
    {
        Window w = OpenWindow(world);  // an empty catalogue
        // A known text on the clipboard shows that the copy commands leave it alone while the list
        // has no row.
        QGuiApplication::clipboard()->setText(u"prima"_qs);
        w.ui.Copiatitolo1->trigger();
        w.ui.Copiamarcatore1->trigger();
        QCOMPARE(w.ui.lista->rowCount(), 0);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"prima"_qs);
    }
    // An older namesake of the title shown, found first by its name.
    AddTitle(world.Db(), {.titolo = u"Recente"_qs, .data = QDateTime(QDate(2019, 1, 1), QTime(0, 0))});
    AddTitle(world.Db(), {.titolo = u"Vecchio"_qs, .data = QDateTime(QDate(2020, 1, 1), QTime(0, 0))});
    // Type 99 matches no known type, which brings up "(sconosciuto)" below. As the third title
    // added it has id 3, and that tells it from the older "Recente" with id 1.
    AddTitle(world.Db(), {.titolo = u"Recente"_qs,
                          .tipo = 99,
                          .quantita = 2,
                          .marcatore = u"M"_qs,
                          .numerazione = u"N"_qs,
                          .data = QDateTime(QDate(2024, 5, 6), QTime(0, 0)),
                          .voto = 7});
    AddTitle(
        world.Db(),
        {.titolo = u"Eliminato"_qs, .data = QDateTime(QDate(2025, 1, 1), QTime(0, 0)), .eliminato = u"Y"_qs});
    world.CloseDb();
    Window w = OpenWindow(world);
    // The list shows one title, the latest by date that is not deleted: the one of 2024, although
    // "Eliminato" is dated 2025.
    QCOMPARE(w.ui.lista->rowCount(), 1);
    QStringList cells;
    for (int c = 0; c < w.ui.lista->columnCount(); ++c) cells.append(w.ui.lista->item(0, c)->text());
    QCOMPARE(cells, (QStringList{u"3"_qs, u"2"_qs, u"N"_qs, u"M"_qs, u"Recente"_qs, u"(sconosciuto)"_qs,
                                 u"06/05/24"_qs, u"7"_qs}));
    w.ui.Copianumerazione1->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), u"N"_qs);
    w.ui.Copiamarcatore1->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), u"M"_qs);
    w.ui.Copiatitolo1->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), u"Recente"_qs);
    // The card opened from the list on the title shown, not its namesake, and the list refreshed
    // after it.
    w.add->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.add.get()));
    QString opened;
    // Set up before the double click, because the card is modal and the click does not return
    // until it is closed.
    WhenModal([&opened](QWidget* card) {
        // The two namesakes differ in their dates, so the date on the card tells which of them was
        // opened.
        opened = card->findChild<QLabel*>(u"dateti"_qs)->text();
        card->findChild<QLineEdit*>(u"txtTitle"_qs)->setText(u"Rinominato"_qs);
        card->findChild<QPushButton*>(u"BitBtn1"_qs)->click();
    });
    const QRect cell = w.ui.lista->visualItemRect(w.ui.lista->item(0, 0));
    // As a hand does it: a first press and release, then the second press of the double click.
    QTest::mouseClick(w.ui.lista->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(w.ui.lista->viewport(), Qt::LeftButton, {}, cell.center());
    // Nothing is still waiting, so the card did open and was answered.
    QVERIFY(!ModalWaitPending());
    QCOMPARE(opened, u"06/05/24"_qs);
    // The new name appears in the list without the window being opened again.
    QCOMPARE(ReportCell(w.ui.lista, 0, u"Titolo cd/dvd"_qs), u"Rinominato"_qs);
}

void MultiAddTest::mainWindowReloads_data() {
    QTest::addColumn<bool>("viaClose");
    QTest::newRow("answered No") << false;
    QTest::newRow("left with Chiudi after adding") << true;
}

// However the window is left after an adding, the main list must show the new titles.
void MultiAddTest::mainWindowReloads() {
    QFETCH(bool, viaClose);
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Vecchio"_qs});
    world.CloseDb();
    auto main = StartMain();
    // The script is handed over before Button7 is clicked, since the click returns only when the
    // modal window has closed.
    WhenModal([&](QWidget* dialog) {
        const MultiAddDriver add(*dialog);
        // Pads the number to two digits, from "Nuovo 01" to "Nuovo 15", which fills every row.
        for (int i = 1; i <= 15; ++i) Fill(add, i, u"Nuovo %1"_qs.arg(i, 2, 10, QChar(u'0')));
        // Yes keeps the window open, so that BitBtn2 is what closes it. Without it the question
        // counts as No and the window closes by itself.
        if (viaClose) world.Dialogs().answers.enqueue(true);
        add.BitBtn1->click();
        if (viaClose) add.BitBtn2->click();
    });
    MainWindowDriver(*main).Button7->click();
    const QStringList titles = ListColumn(*main, u"Titolo cd/dvd"_qs);
    // The fifteen new titles and the old one, which must come after them.
    QCOMPARE(titles.size(), 16);
    QVERIFY(titles.first().startsWith(u"Nuovo"_qs));
    QCOMPARE(titles.last(), u"Vecchio"_qs);
}

QTEST_MAIN(MultiAddTest)
#include "multi_add_test.moc"
