// The search window: the query and its keys, the loans column, the commands on a found title,
// and input that arrives while a search runs.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

#include "data/titles.h"
#include "search/search_results.h"
#include "search/search_window.h"
#include "tests/support/fake_state.h"
#include "tests/support/fixture.h"
#include "tests/support/main_window_driver.h"
#include "tests/support/plain_labels.h"
#include "tests/support/search_driver.h"

namespace {
// Members are destroyed in reverse order, so the search window goes before the state it was built
// on. Keep state declared first.
struct Window {
    std::unique_ptr<FakeState> state;
    std::unique_ptr<TfrmSearch> search;
    SearchDriver ui;
};

// The window comes back built but not shown. Tests that put titles in the database call CloseDb on
// the world before opening a window here.
Window OpenWindow(TestWorld& world) {
    auto state = std::make_unique<FakeState>(world);
    auto search = std::make_unique<TfrmSearch>(*state, nullptr);
    // Taken before the moves below: moving a unique_ptr leaves the window at the same address, so
    // what the driver found in it still holds.
    const SearchDriver ui(*search);
    return Window{std::move(state), std::move(search), ui};
}

// Cells are in the order of the result rows, and the column is found by its caption, so a test
// does not depend on column positions. An empty result gives an empty list.
QStringList Column(const TfrmSearch& search, const QString& caption) {
    QStringList cells;
    for (int r = 0; r < search.FResults->rowCount(); ++r)
        cells.append(search.FResults->Cell(r, search.FResults->ColumnOf(caption)));
    return cells;
}

// The default sort compares character codes, and expected lists must be written in that order: Il
// "vero" 100% comes before Il mare, because the quote sorts before the letter m.
QStringList SortedTitles(const TfrmSearch& search) {
    QStringList titles = Column(search, u"Titolo cd/dvd"_qs);
    titles.sort();
    return titles;
}

// The row number is looked up in FResults and used as it is in the view, so both must keep the
// same order. A title that is not there gives -1, and the check then reports it by name.
void Select(const Window& w, const QString& title) {
    const int row = static_cast<int>(Column(*w.search, u"Titolo cd/dvd"_qs).indexOf(title));
    QVERIFY2(row >= 0, qPrintable(title));
    w.ui.lvItems->selectRow(row);
}

// The titles every key test runs on.
void AddSearchTitles(Database& db) {
    // The letters "mar" are spread over different fields on purpose: in the title here and in Il
    // mare, in the marker of Luna, in the note of Sole, and in a deleted title. A search that
    // looked in the wrong field would find too many rows.
    AddTitle(db, {.titolo = u"Marmellata"_qs, .numerazione = u"N12"_qs});
    AddTitle(db, {.titolo = u"Il mare"_qs, .numerazione = u"7"_qs});
    AddTitle(db, {.titolo = u"Luna"_qs, .marcatore = u"Marco"_qs});
    // Type 4 is listed as DVD Video. This is the one title here given a type, so the type keys can
    // tell it from the rest.
    AddTitle(db, {.titolo = u"Sole"_qs, .tipo = 4, .nota = u"dal mare"_qs});
    AddTitle(db, {.titolo = u"Mare eliminato"_qs, .eliminato = u"Y"_qs});
    AddTitle(db, {.titolo = u"Il \"vero\" 100%"_qs});
    // A pair for the underscore key: if it stood for any single character, axb would be found
    // along with this one.
    AddTitle(db, {.titolo = u"a_b"_qs});
    AddTitle(db, {.titolo = u"axb"_qs});
    // Found with CITTÀ only if the comparison ignores case beyond the ASCII letters.
    AddTitle(db, {.titolo = u"Città"_qs});
}
}  // namespace

// Each test builds its own TestWorld, so no titles pass from one to the next. The static settings
// of TfrmSearch do outlive a test: lentChoice and inputDuringSearch change one each and put it
// back at the end.
class SearchWindowTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void opens();
    void keys_data();
    void keys();
    void resultCells();
    void refusedAndNotFound();
    void lentChoice();
    void deleteThenRestore();
    void markupShownAsWritten();
    void cardRenameDropsResult();
    void copiesAndRecordedRow();
    void addToLoans();
    void inputDuringSearch();
    void mainWindowRefreshes();
};

void SearchWindowTest::opens() {
    TestWorld world;
    Window w = OpenWindow(world);
    QCOMPARE(w.search->windowTitle(), u"Ricerca titolo"_qs);
    QCOMPARE(ComboEntries(w.search->cboAdd), (QStringList{u"[qualsiasi]"_qs, u"CD Audio"_qs, u"CD Dati"_qs,
                                                          u"CD MP3"_qs, u"DVD Video"_qs, u"DVD Dati"_qs}));
    QVERIFY(w.search->rbAnd->isChecked());
    QCOMPARE(w.search->lblsel->text(), u"[nessuna selezione]"_qs);
    QCOMPARE(w.search->lblnum->text(), u"0"_qs);
    QCOMPARE(SearchResults::Captions(),
             (QStringList{u"ID"_qs, u"Q."_qs, u"Numerazione"_qs, u"Marcatore"_qs, u"Titolo cd/dvd"_qs,
                          u"Tipo di cd/dvd"_qs, u"Data inserimento"_qs, u"Eliminato"_qs, u"Prestato a:"_qs}));
    // These three commands need a selected title. Copying the title stays enabled even without
    // one, and copiesAndRecordedRow shows what it does then.
    for (QAction* a : {w.search->aprom, w.search->Elimina1, w.search->Modifica1}) QVERIFY(!a->isEnabled());
    QVERIFY(w.search->Copiatitolo1->isEnabled());
}

// An empty entry in the keys leaves that field blank. The found titles must be listed as
// SortedTitles orders them.
void SearchWindowTest::keys_data() {
    QTest::addColumn<QStringList>("keys");  // title, marker, numbering, notes
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("useOr");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QStringList>("found");
    const QString any = u"[qualsiasi]"_qs;
    // Luna has the marker Marco and Sole has "mare" in its notes, yet neither counts for a title
    // key. Mare eliminato matches but is deleted, so it stays out.
    QTest::newRow("title, case ignored, not the marker")
        << QStringList{u"mar"_qs, {}, {}, {}} << any << false << false
        << QStringList{u"Il mare"_qs, u"Marmellata"_qs};
    // Several titles contain an "a", but only Marmellata also has 12 in its numbering, N12. The
    // numbering is matched in part, as the title is.
    QTest::newRow("title and numbering with And")
        << QStringList{u"a"_qs, {}, u"12"_qs, {}} << any << false << false << QStringList{u"Marmellata"_qs};
    // Il mare comes in by its title and Luna by its marker. The deleted flag stands outside the
    // Or, or Mare eliminato would be found too. The entry for any type must add no condition here:
    // as one more alternative it would let in every title.
    QTest::newRow("title or marker, present only") << QStringList{u"MARE"_qs, u"marco"_qs, {}, {}} << any
                                                   << true << false << QStringList{u"Il mare"_qs, u"Luna"_qs};
    // Luna is found by title alone and Sole by type alone, so the chosen type counts as one of the
    // alternatives.
    QTest::newRow("title or type") << QStringList{u"luna"_qs, {}, {}, {}} << u"DVD Video"_qs << true << false
                                   << QStringList{u"Luna"_qs, u"Sole"_qs};
    // Marmellata and Il mare also contain an "e"; the type narrows the result to Sole.
    QTest::newRow("title and type") << QStringList{u"e"_qs, {}, {}, {}} << u"DVD Video"_qs << false << false
                                    << QStringList{u"Sole"_qs};
    QTest::newRow("notes") << QStringList{{}, {}, {}, u"MARE"_qs} << any << false << false
                           << QStringList{u"Sole"_qs};
    // The box swaps present titles for deleted ones instead of adding them: Il mare and Marmellata
    // are not in this result.
    QTest::newRow("deleted titles") << QStringList{u"mar"_qs, {}, {}, {}} << any << false << true
                                    << QStringList{u"Mare eliminato"_qs};
    QTest::newRow("double quote literally") << QStringList{u"\"vero\""_qs, {}, {}, {}} << any << false
                                            << false << QStringList{u"Il \"vero\" 100%"_qs};
    QTest::newRow("percent literally")
        << QStringList{u"0%"_qs, {}, {}, {}} << any << false << false << QStringList{u"Il \"vero\" 100%"_qs};
    // Read as a wildcard, this key would match every title that has at least one character.
    QTest::newRow("underscore literally")
        << QStringList{u"_"_qs, {}, {}, {}} << any << false << false << QStringList{u"a_b"_qs};
    QTest::newRow("accented capital")
        << QStringList{u"CITTÀ"_qs, {}, {}, {}} << any << false << false << QStringList{u"Città"_qs};
    // A single blank is neither trimmed away nor refused as empty. It finds the present titles
    // with a space in them; Mare eliminato has one too, but is deleted.
    QTest::newRow("blank keys are keys") << QStringList{u" "_qs, {}, {}, {}} << any << false << false
                                         << QStringList{u"Il \"vero\" 100%"_qs, u"Il mare"_qs};
}

void SearchWindowTest::keys() {
    QFETCH(QStringList, keys);
    QFETCH(QString, type);
    QFETCH(bool, useOr);
    QFETCH(bool, deleted);
    QFETCH(QStringList, found);
    TestWorld world;
    AddSearchTitles(world.Db());
    world.CloseDb();
    Window w = OpenWindow(world);
    // The four fields are filled by position, in the order in which keys_data lists them.
    w.ui.txtSearch->setText(keys[0]);
    w.ui.txtMarcatore->setText(keys[1]);
    w.ui.txtNumeratore->setText(keys[2]);
    w.ui.txtnote->setText(keys[3]);
    Choose(w.ui.cboAdd, type);
    (useOr ? w.ui.rbor : w.ui.rbAnd)->setChecked(true);
    w.ui.cbelim->setChecked(deleted);
    w.ui.Button1->click();
    QCOMPARE(SortedTitles(*w.search), found);
    QCOMPARE(w.ui.lblnum->text(), QString::number(found.size()));
    QCOMPARE(w.ui.lblsel->text(), u"Ricerca terminata."_qs);
    QVERIFY(world.Dialogs().Errors().isEmpty());
    // This list repeats one value for each title found, so the order of the rows does not matter.
    QCOMPARE(Column(*w.search, u"Eliminato"_qs), QStringList(found.size(), deleted ? u"Si"_qs : u"No"_qs));
}

void SearchWindowTest::resultCells() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"disco uno"_qs,
                          .tipo = 4,
                          .quantita = 3,
                          .data = QDateTime(QDate(2024, 3, 9), QTime(0, 0))});
    // No type has the number 999, so the type cell must fall back to the text for an unknown one.
    // The time of day is not midnight and must therefore be shown.
    AddTitle(world.Db(), {.titolo = u"disco due"_qs,
                          .tipo = 999,
                          .quantita = 2,
                          .data = QDateTime(QDate(2024, 3, 10), QTime(14, 5, 9))});
    world.CloseDb();
    Window w = OpenWindow(world);
    w.ui.txtSearch->setText(u"disco"_qs);
    w.ui.Button1->click();
    const QStringList titles = Column(*w.search, u"Titolo cd/dvd"_qs);
    QCOMPARE(titles.size(), 2);
    // The order of the two rows is not assumed: each is located by title, and both must be found
    // before their numbers are used as indexes below.
    const int uno = static_cast<int>(titles.indexOf(u"disco uno"_qs));
    const int due = static_cast<int>(titles.indexOf(u"disco due"_qs));
    QVERIFY(uno >= 0 && due >= 0);
    const struct {
        QString caption;
        QString uno;
        QString due;
    } expected[] = {
        {u"Q."_qs, u"3"_qs, u"2"_qs},
        {u"Tipo di cd/dvd"_qs, u"DVD Video"_qs, u"(sconosciuto)"_qs},
        {u"Data inserimento"_qs, u"09/03/24"_qs, u"10/03/24 14:05:09"_qs},  // midnight: the date alone
    };
    for (const auto& e : expected) {
        const QStringList cells = Column(*w.search, e.caption);
        QCOMPARE(cells.size(), 2);
        QCOMPARE(cells[uno], e.uno);
        QCOMPARE(cells[due], e.due);
    }
}

void SearchWindowTest::refusedAndNotFound() {
    TestWorld world;
    AddSearchTitles(world.Db());
    world.CloseDb();
    Window w = OpenWindow(world);
    // A type on its own is not a search key: with every text field blank the search is refused
    // with an error.
    Choose(w.ui.cboAdd, u"CD Audio"_qs);
    w.ui.Button1->click();
    QCOMPARE(world.Dialogs().Errors(), QStringList{u"Inserisci una chiave di ricerca valida."_qs});
    w.ui.txtSearch->setText(u"mar"_qs);
    w.ui.Button1->click();
    // CD Audio is still chosen here, and both Marmellata and Il mare are of that type.
    QCOMPARE(w.search->FResults->rowCount(), 2);
    w.ui.txtSearch->setText(u"nessuno"_qs);
    w.ui.Button1->click();
    QCOMPARE(world.Dialogs().Errors().last(),
             u"Non è stato trovato nessun titolo corrispondente a questo criterio."_qs);
    // A search that finds nothing also clears the two rows of the one before, and the label goes
    // back to its starting text instead of announcing the end of the search.
    QCOMPARE(w.search->FResults->rowCount(), 0);
    QCOMPARE(w.ui.lblsel->text(), u"[nessuna selezione]"_qs);
    QCOMPARE(w.ui.lblnum->text(), u"0"_qs);
}

void SearchWindowTest::lentChoice() {
    TestWorld world;
    Database& db = world.Db();
    const qint64 twice = AddTitle(db, {.titolo = u"Prestato due volte"_qs, .quantita = 3});
    const qint64 once = AddTitle(db, {.titolo = u"Prestato una volta"_qs});
    const qint64 returned = AddTitle(db, {.titolo = u"Prestato e reso"_qs});
    AddTitle(db, {.titolo = u"Mai prestato"_qs});
    const qint64 anna = AddRecipient(db, u"Anna"_qs);
    const qint64 marco = AddRecipient(db, u"Marco"_qs, u"Y"_qs);  // a deleted recipient keeps its name
    // Two active loans of one title, 1 disc and 2 discs, make a single cell with both names and
    // the sum: "Anna,Marco (3)".
    AddLoan(db, twice, anna, 1);
    AddLoan(db, twice, marco, 2);
    AddLoan(db, once, anna, 1);
    // This loan is marked as returned, so its title must be listed among those not lent.
    AddLoan(db, returned, anna, 1, u"Y"_qs);
    world.CloseDb();
    Window w = OpenWindow(world);
    // Loans looked up title by title, and all read at once past the first title.
    for (const int oneByOne : {2048, 1}) {
        // The search finds four titles by name, well under 2048 but past a limit of 1, so the two
        // rounds take different ways to the loans and must show the same result.
        TfrmSearch::LoansLookedUpOneByOne = oneByOne;
        w.ui.txtSearch->setText(u"prestato"_qs);
        w.ui.cbPrestato->setChecked(true);
        w.ui.Button1->click();
        QCOMPARE(SortedTitles(*w.search), (QStringList{u"Prestato due volte"_qs, u"Prestato una volta"_qs}));
        QStringList lent = Column(*w.search, u"Prestato a:"_qs);
        // Sorted apart from the titles, so this checks which cells there are, not their rows. The
        // blank after Anna sorts before the comma, which puts "Anna (1)" first.
        lent.sort();
        QCOMPARE(lent, (QStringList{u"Anna (1)"_qs, u"Anna,Marco (3)"_qs}));
        w.ui.cbPrestato->setChecked(false);
        // Unchecked, the box asks for titles not out on loan; it does not lift the condition.
        w.ui.Button1->click();
        QCOMPARE(SortedTitles(*w.search), (QStringList{u"Mai prestato"_qs, u"Prestato e reso"_qs}));
        QCOMPARE(Column(*w.search, u"Prestato a:"_qs), (QStringList{u"-"_qs, u"-"_qs}));
    }
    // The setting is static and would otherwise stay at 1 for the tests that run after this one.
    TfrmSearch::LoansLookedUpOneByOne = 2048;
}

void SearchWindowTest::deleteThenRestore() {
    TestWorld world;
    AddSearchTitles(world.Db());
    world.CloseDb();
    Window w = OpenWindow(world);
    w.ui.txtSearch->setText(u"mar"_qs);
    w.ui.Button1->click();
    Select(w, u"Il mare"_qs);
    QCOMPARE(w.ui.lblsel->text(), u"Titolo selezionato: Il mare"_qs);
    QCOMPARE(w.search->FFoundTitle, u"Il mare"_qs);
    // The command's text follows the selected title: delete for a present one, restore for a
    // deleted one, as seen further down.
    QCOMPARE(w.ui.Elimina1->text(), u"Elimina ..."_qs);
    w.ui.Elimina1->trigger();
    QCOMPARE(SortedTitles(*w.search), QStringList{u"Marmellata"_qs});
    QCOMPARE(w.ui.lblnum->text(), u"2"_qs);  // the counter stays
    QCOMPARE(LoadTitleRecord(w.state->cntData(), u"Il mare"_qs)->eliminato, DeletedFlag::Yes);
    // No other row becomes the selection: a second press deletes nothing.
    QVERIFY(w.ui.lvItems->selectionModel()->selectedRows().isEmpty());
    QVERIFY(w.search->FFoundTitle.isEmpty());
    QCOMPARE(w.ui.lblsel->text(), u"[nessuna selezione]"_qs);
    for (QAction* a : {w.ui.aprom, w.ui.Elimina1, w.ui.Modifica1}) QVERIFY(!a->isEnabled());
    w.ui.Elimina1->trigger();
    // Marmellata is the row that moved up into view; it must have kept its flag after the second
    // press.
    QCOMPARE(LoadTitleRecord(w.state->cntData(), u"Marmellata"_qs)->eliminato, DeletedFlag::No);

    w.ui.cbelim->setChecked(true);
    w.ui.Button1->click();
    // The title just deleted now stands beside the one that was deleted from the start.
    QCOMPARE(SortedTitles(*w.search), (QStringList{u"Il mare"_qs, u"Mare eliminato"_qs}));
    Select(w, u"Il mare"_qs);
    QCOMPARE(w.ui.Elimina1->text(), u"Ripristina ..."_qs);
    w.ui.Elimina1->trigger();
    // Once restored, the title no longer fits a list of deleted ones and its row goes, just as the
    // deletion removed it from the list of present ones.
    QCOMPARE(SortedTitles(*w.search), QStringList{u"Mare eliminato"_qs});
    QCOMPARE(LoadTitleRecord(w.state->cntData(), u"Il mare"_qs)->eliminato, DeletedFlag::No);
    QVERIFY(world.Dialogs().Messages().isEmpty());
}

void SearchWindowTest::markupShownAsWritten() {
    TestWorld world;
    // The tag, the ampersand and the quotes are characters a Qt label may interpret instead of
    // showing: text that looks like HTML is rendered by default.
    const QString title = u"<b>Rock & Roll</b> \"x\""_qs;
    AddTitle(world.Db(), {.titolo = title});
    world.CloseDb();
    Window w = OpenWindow(world);
    w.ui.txtSearch->setText(u"rock"_qs);
    w.ui.Button1->click();
    Select(w, title);
    QCOMPARE(w.ui.lblsel->text(), u"Titolo selezionato: "_qs + title);
    // The helper answers with a description of what is wrong, so an empty string means the title
    // is shown as written.
    const QString wrong = ValueShownAsWritten(w.search.get(), title);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void SearchWindowTest::cardRenameDropsResult() {
    TestWorld world;
    AddSearchTitles(world.Db());
    world.CloseDb();
    Window w = OpenWindow(world);
    w.ui.txtSearch->setText(u"mar"_qs);
    w.ui.Button1->click();
    Select(w, u"Marmellata"_qs);
    // Set up before the trigger below, which opens the card as a modal window and comes back only
    // when that is closed. The new title has no "mar" in it, so it no longer fits the search.
    WhenModal([](QWidget* card) {
        card->findChild<QLineEdit*>(u"txtTitle"_qs)->setText(u"Confettura"_qs);
        card->findChild<QPushButton*>(u"BitBtn1"_qs)->click();
    });
    w.ui.Modifica1->trigger();
    QCOMPARE(SortedTitles(*w.search), QStringList{u"Il mare"_qs});
    QVERIFY(LoadTitleRecord(w.state->cntData(), u"Confettura"_qs).has_value());
}

void SearchWindowTest::copiesAndRecordedRow() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Marmellata"_qs, .marcatore = u"Scaffale"_qs, .numerazione = u"N12"_qs});
    AddTitle(world.Db(), {.titolo = u"Il mare"_qs});
    world.CloseDb();
    Window w = OpenWindow(world);
    // A known text goes in first, so that copying without a selection can be seen to empty the
    // clipboard and not just leave it alone.
    QGuiApplication::clipboard()->setText(u"prima"_qs);
    w.ui.Copiatitolo1->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    w.ui.txtSearch->setText(u"mar"_qs);
    w.ui.Button1->click();
    Select(w, u"Marmellata"_qs);
    // The three fields of the selected title hold different texts, so a command that copied the
    // wrong one would show.
    w.ui.CopiaNumeratore1->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), u"N12"_qs);
    w.ui.Copiamarcatore1->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), u"Scaffale"_qs);
    w.ui.Copiatitolo1->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), u"Marmellata"_qs);
    // A new search forgets the row: its commands wait for a new selection.
    w.ui.Button1->click();
    QVERIFY(w.search->FFoundTitle.isEmpty());
    for (QAction* a : {w.ui.aprom, w.ui.Elimina1, w.ui.Modifica1}) QVERIFY(!a->isEnabled());
    w.ui.Elimina1->trigger();  // no row chosen here: it deletes nothing
    QCOMPARE(w.search->FResults->rowCount(), 2);
    QCOMPARE(LoadTitleRecord(w.state->cntData(), u"Il mare"_qs)->eliminato, DeletedFlag::No);
    QCOMPARE(LoadTitleRecord(w.state->cntData(), u"Marmellata"_qs)->eliminato, DeletedFlag::No);
}

void SearchWindowTest::addToLoans() {
    TestWorld world;
    const qint64 id = AddTitle(world.Db(), {.titolo = u"Marmellata"_qs, .quantita = 3});
    AddLoan(world.Db(), id, AddRecipient(world.Db(), u"Anna"_qs), 1);
    world.CloseDb();
    Window w = OpenWindow(world);
    w.ui.txtSearch->setText(u"marm"_qs);
    w.ui.cbPrestato->setChecked(true);
    w.ui.Button1->click();
    Select(w, u"Marmellata"_qs);
    QString lent;
    // A value no spin box of discs would give: it stays if the loan window never opens.
    int mostLendable = -1;
    WhenModal([&](QWidget* window) {
        lent = window->findChild<QLabel*>(u"cdsel"_qs)->text();
        auto* number = window->findChild<QSpinBox*>(u"jnum"_qs);
        // QSpinBox clamps a value to its range, so asking for 1000 reads back the maximum: 3 discs
        // less the 1 Anna has, which is 2.
        number->setValue(1000);
        mostLendable = number->value();
        window->close();
    });
    w.ui.aprom->trigger();
    QVERIFY(world.Dialogs().Errors().isEmpty());
    QCOMPARE(mostLendable, 2);
    QCOMPARE(lent, u"Marmellata"_qs);
}

void SearchWindowTest::inputDuringSearch() {
    TestWorld world;
    {
        // One transaction around all the rows, so that the 2000 inserts are not committed one by
        // one.
        Transaction t(world.Db());
        for (int i = 0; i < 2000; ++i) AddTitle(world.Db(), {.titolo = u"Titolo %1"_qs.arg(i)});
        t.Commit();
    }
    world.CloseDb();
    Window w = OpenWindow(world);
    w.search->show();
    w.ui.txtSearch->setText(u"titolo"_qs);
    bool duringSearch = false;
    // Input is taken after every row, so the commands below arrive in the middle of the search.
    TfrmSearch::RepaintIntervalMs = 0;
    // Queued before the search begins, the timer fires when the search first lets events through.
    QTimer::singleShot(0, w.search.get(), [&] {
        // Only noted here and checked after the search: a failed check inside the lambda would
        // leave the lambda, not the test.
        duringSearch = w.search->Searching();
        // With a row selected, the delete and edit commands have a title they could act on if the
        // search did not hold them off.
        if (w.search->FResults->rowCount() > 0) w.ui.lvItems->selectRow(0);
        w.ui.Button1->click();  // a second search
        w.ui.Elimina1->trigger();
        w.ui.Modifica1->trigger();
        w.ui.Button2->click();  // close
        QVERIFY(w.search->isVisible());
    });
    // This click returns when the search is over, so the lambda above has run by the next line if
    // the search took any input.
    w.ui.Button1->click();
    TfrmSearch::RepaintIntervalMs = 40;
    QVERIFY2(duringSearch, "the search ended before it took any input");
    // Exactly the 2000 titles: the second press neither cut the search short nor added its rows
    // again.
    QCOMPARE(w.search->FResults->rowCount(), 2000);
    QCOMPARE(w.ui.lblnum->text(), u"2000"_qs);
    QCOMPARE(w.ui.lblsel->text(), u"Ricerca terminata."_qs);
    QVERIFY(world.Dialogs().shown.isEmpty());
    // Counted in the database, since a deletion in the middle of the search might not show in the
    // result.
    QCOMPARE(TitleQueries(w.state->cntData()).ViewTotals(DeletedFlag::No).titles, qint64(2000));
    QVERIFY(!w.search->isVisible());  // the close waited for the end of the search
}

void SearchWindowTest::mainWindowRefreshes() {
    TestWorld world;
    AddSearchTitles(world.Db());
    world.CloseDb();
    auto main = StartMain();
    QVERIFY(ListColumn(*main, u"Titolo cd/dvd"_qs).contains(u"Luna"_qs));
    // The handler must be in place before Button5 is clicked, because that click stays inside the
    // search window until Button2 closes it. "luna" matches one title, so row 0 is the one
    // deleted.
    WhenModal([](QWidget* dialog) {
        const SearchDriver search(*dialog);
        search.txtSearch->setText(u"luna"_qs);
        search.Button1->click();
        search.lvItems->selectRow(0);
        search.Elimina1->trigger();
        search.Button2->click();
    });
    MainWindowDriver(*main).Button5->click();
    // The main list must drop the title once the search window closes, with no further command.
    QVERIFY(!ListColumn(*main, u"Titolo cd/dvd"_qs).contains(u"Luna"_qs));
}

QTEST_MAIN(SearchWindowTest)
#include "search_window_test.moc"
