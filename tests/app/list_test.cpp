// The main list: pages, totals, initials, sorting, types, elements per page and the view.
#include <QtTest>
#include <algorithm>

#include "app/main_window.h"
#include "tests/support/fixture.h"
#include "tests/support/main_window_driver.h"

namespace {
// Drives the main window over small test databases and checks what it shows. A typical test
// creates a TestWorld, adds titles, closes the database, starts the window, then picks entries or
// clicks headings and reads back cells, combo boxes and total labels. Titles must be stored and
// the database closed before StartMain, because the window reads them for itself. The dates matter
// as much as the titles: the list opens with the newest first, so the day given to a title decides
// its row and page.
QDateTime Day(int n) {
    return QDateTime(QDate(2020, 1, 1).addDays(n), QTime(10, 30, 15));
}

// Titles "T000" ... with one day between them, the last one the newest.
void AddNumbered(Database& db, int count, const QString& flag = u"N"_qs, int firstDay = 0) {
    Transaction transaction(db);
    for (int i = 0; i < count; ++i)
        AddTitle(db, {.titolo = u"T%1"_qs.arg(i, 3, 10, QChar(u'0')),
                      .quantita = 2,
                      .data = Day(firstDay + i),
                      .eliminato = flag});
    transaction.Commit();
}
}  // namespace

// Each slot builds its own world and window, so no test relies on another's list, page or sort
// direction. Rows of a _data slot also start afresh.
class ListTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void pagesOf120At50();
    void pageCounts_data();
    void pageCounts();
    void deletedViewAcrossPagesAndKeyFields_data();
    void deletedViewAcrossPagesAndKeyFields();
    void deletedViewHasItsOwnTotals();
    void initials_data();
    void initials();
    void initialFilterIgnoresCase();
    void typeNames();
    void columnClickSortsWithOneSharedDirection();
    void sortByEachColumn_data();
    void sortByEachColumn();
    void notesColumnDoesNotSort();
    void txtnumCorrections_data();
    void txtnumCorrections();
    void enterInShownWindow_data();
    void enterInShownWindow();
    void raisedPerPageWithoutOk();
    void typeFilterShowsPageOneAndKeepsInitials();
    void keyFieldChangeKeepsTheList();
    void cellFormats();
    void selectionFollowsTitleColumn();
    void mediaPerType();
};

// At 50 per page, 120 titles give two full pages and a third with 20 rows.
void ListTest::pagesOf120At50() {
    TestWorld world;
    AddNumbered(world.Db(), 120);
    world.CloseDb();
    auto main = StartMain();
    QCOMPARE(ComboEntries(main->cbPagina), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs}));
    QCOMPARE(main->lvItems->rowCount(), 50);
    QCOMPARE(ListColumn(*main, u"Titolo cd/dvd"_qs).first(), u"T119"_qs);  // newest first
    Choose(main->cbPagina, u"3"_qs);
    QCOMPARE(main->lvItems->rowCount(), 20);
    // The last row of the last page is the oldest title, which shows that the order runs on across
    // the pages.
    QCOMPARE(ListColumn(*main, u"Titolo cd/dvd"_qs).last(), u"T000"_qs);
    QCOMPARE(main->lbltitel->text(), u"120"_qs);
    QCOMPARE(main->lbltotaltitle->text(), u"120"_qs);
    // Counts media, not titles: 120 titles of quantity 2 give 240.
    QCOMPARE(main->lblTotalCount->text(), u"240"_qs);
}

// Pages are the titles that pass the filter divided by 50, rounded up, and at least one: 101 give
// three pages with one row on the last, while none give a single empty page. The filter "------"
// lets every type through.
void ListTest::pageCounts_data() {
    QTest::addColumn<int>("audio");  // titles of type CD Audio
    QTest::addColumn<int>("video");  // titles of type DVD Video
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("lastPageRows");
    const QString every = u"------"_qs;
    QTest::newRow("no titles") << 0 << 0 << every << 1 << 0;
    QTest::newRow("exactly two pages") << 100 << 0 << every << 2 << 50;
    QTest::newRow("exactly one page") << 50 << 0 << every << 1 << 50;
    QTest::newRow("one past two pages") << 101 << 0 << every << 3 << 1;
    QTest::newRow("every type") << 100 << 30 << every << 3 << 30;
    QTest::newRow("CD Audio") << 100 << 30 << u"CD Audio"_qs << 2 << 50;
    QTest::newRow("DVD Video") << 100 << 30 << u"DVD Video"_qs << 1 << 30;
    QTest::newRow("a type without titles") << 100 << 30 << u"CD Dati"_qs << 1 << 0;
}

void ListTest::pageCounts() {
    QFETCH(int, audio);
    QFETCH(int, video);
    QFETCH(QString, filter);
    QFETCH(int, pages);
    QFETCH(int, lastPageRows);
    TestWorld world;
    {
        Transaction transaction(world.Db());
        for (int i = 0; i < audio + video; ++i)
            AddTitle(world.Db(), {.titolo = u"T%1"_qs.arg(i), .tipo = i < audio ? 1 : 4, .data = Day(i)});
        transaction.Commit();
    }
    world.CloseDb();
    auto main = StartMain();
    // The filter is set before the pages are read, since it changes their number: 130 titles make
    // three pages, but the 30 of DVD Video only one.
    Choose(main->cboFilter, filter);
    QStringList expected;
    for (int p = 1; p <= pages; ++p) expected.append(QString::number(p));
    QCOMPARE(ComboEntries(main->cbPagina), expected);
    Choose(main->cbPagina, expected.last());
    QCOMPARE(main->lvItems->rowCount(), lastPageRows);
}

// Button6 switches between the present and the deleted titles, and the totals follow the view: 5
// titles at first, then 3 titles with 6 media, then 5 again. Button7 is disabled in the deleted
// view and must come back afterwards.
void ListTest::deletedViewHasItsOwnTotals() {
    TestWorld world;
    AddNumbered(world.Db(), 5);
    AddNumbered(world.Db(), 3, u"Y"_qs);
    world.CloseDb();
    auto main = StartMain();
    const MainWindowDriver ui(*main);
    QCOMPARE(ui.lbltotaltitle->text(), u"5"_qs);
    ui.Button6->click();
    QCOMPARE(ui.Button6->text(), u"Elenco CD/DVD presenti ..."_qs);
    QCOMPARE(ui.Button1->text(), u"Riesuma ..."_qs);
    QVERIFY(!ui.Button7->isEnabled());
    QCOMPARE(ui.lbltotaltitle->text(), u"3"_qs);
    QCOMPARE(ui.lblTotalCount->text(), u"6"_qs);
    QCOMPARE(ui.lvItems->rowCount(), 3);
    ui.Button6->click();
    QCOMPARE(ui.lbltotaltitle->text(), u"5"_qs);
    QVERIFY(ui.Button7->isEnabled());
}

// The key field is the one whose first letters fill the list of initials, so the deleted view is
// tried with each of the three.
void ListTest::deletedViewAcrossPagesAndKeyFields_data() {
    QTest::addColumn<QString>("keyField");
    QTest::newRow("Titolo") << u"Titolo"_qs;
    QTest::newRow("Marcatore") << u"Marcatore"_qs;
    QTest::newRow("Numerazione") << u"Numerazione"_qs;
}

// Checks that changing page, key field and initial keeps to the deleted titles. Both groups have
// 60 titles, so the page count alone could not tell them apart; the names "Via" and "Qui" do.
void ListTest::deletedViewAcrossPagesAndKeyFields() {
    QFETCH(QString, keyField);
    TestWorld world;
    {
        // The present titles are the newest: a page of the wrong view shows them first.
        Transaction transaction(world.Db());
        for (int i = 0; i < 60; ++i)
            AddTitle(world.Db(), {.titolo = u"Via %1"_qs.arg(i),
                                  .marcatore = u"via"_qs,
                                  .numerazione = u"v%1"_qs.arg(i),
                                  .data = Day(i),
                                  .eliminato = u"Y"_qs});
        for (int i = 0; i < 60; ++i)
            AddTitle(world.Db(), {.titolo = u"Qui %1"_qs.arg(i),
                                  .marcatore = u"qui"_qs,
                                  .numerazione = u"q%1"_qs.arg(i),
                                  .data = Day(100 + i)});
        transaction.Commit();
    }
    world.CloseDb();
    auto main = StartMain();
    const MainWindowDriver ui(*main);
    ui.Button6->click();
    QCOMPARE(ComboEntries(ui.cbPagina), (QStringList{u"1"_qs, u"2"_qs}));
    Choose(ui.cbPagina, u"2"_qs);
    QStringList titles = ListColumn(*main, u"Titolo cd/dvd"_qs);
    // 60 titles leave 10 for page two. The size shows that the page is right, and the filtered
    // size below that no present title is among them.
    QCOMPARE(titles.size(), 10);
    QCOMPARE(titles.filter(u"Via "_qs).size(), 10);
    Choose(ui.cbKi, keyField);
    const QString initial = u"V"_qs;  // every key of the deleted titles begins with a v
    // The present titles begin with q in every key field, so a Q here would mean that the initials
    // were taken from the wrong view.
    QCOMPARE(ComboEntries(ui.cboIniziale), (QStringList{u"---"_qs, initial}));
    Choose(ui.cboIniziale, initial);
    QCOMPARE(ComboEntries(ui.cbPagina), (QStringList{u"1"_qs, u"2"_qs}));
    Choose(ui.cbPagina, u"2"_qs);
    titles = ListColumn(*main, u"Titolo cd/dvd"_qs);
    QCOMPARE(titles.size(), 10);
    QCOMPARE(titles.filter(u"Via "_qs).size(), 10);
    QCOMPARE(ui.lbltitel->text(), u"60"_qs);
}

// The first entry is "---", for no initial. Plain letters are shown as capitals, and the expected
// lists fix the order as well as the content.
void ListTest::initials_data() {
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("initials");
    QTest::newRow("case folds together")
        << QStringList{u"abba"_qs, u"ABBA"_qs, u"Beta"_qs} << QStringList{u"---"_qs, u"A"_qs, u"B"_qs};
    // The two spellings of the accented a share one entry, here the capital. In the next row a
    // lone "é" stays small and stands just before E.
    QTest::newRow("accented small stays small, one entry")
        << QStringList{u"àrea"_qs, u"Àncora"_qs, u"zeta"_qs} << QStringList{u"---"_qs, u"À"_qs, u"Z"_qs};
    QTest::newRow("accents beside their letter")
        << QStringList{u"bravo"_qs, u"ébano"_qs, u"alfa"_qs, u"eco"_qs}
        << QStringList{u"---"_qs, u"A"_qs, u"B"_qs, u"é"_qs, u"E"_qs};
    // An empty title gives an empty entry. The note sign takes two UTF-16 units, so the initial
    // must hold both: a single QChar would be half a character.
    QTest::newRow("empty, digits, symbols")
        << QStringList{u""_qs, u"9 canzoni"_qs, u"\"Live\""_qs, u"🎵 suoni"_qs}
        << QStringList{u"---"_qs, u""_qs, u"\""_qs, u"9"_qs, u"🎵"_qs};
}

void ListTest::initials() {
    QFETCH(QStringList, titles);
    QFETCH(QStringList, initials);
    TestWorld world;
    for (const QString& t : titles) AddTitle(world.Db(), {.titolo = t});
    // A deleted title must not add its X to the initials of the present ones.
    AddTitle(world.Db(), {.titolo = u"Xdeleted"_qs, .eliminato = u"Y"_qs});
    world.CloseDb();
    auto main = StartMain();
    QCOMPARE(ComboEntries(main->cboIniziale), initials);
}

// "A" finds "abba" and "ABBA gold" but not "àrea", which has an initial of its own. The label
// lbltitel follows the filter with 2, while lbltotaltitle stays at 4.
void ListTest::initialFilterIgnoresCase() {
    TestWorld world;
    for (const QString& t : {u"abba"_qs, u"ABBA gold"_qs, u"àrea"_qs, u"Beta"_qs})
        AddTitle(world.Db(), {.titolo = t});
    world.CloseDb();
    auto main = StartMain();
    Choose(main->cboIniziale, u"A"_qs);
    QCOMPARE(ListColumn(*main, u"Titolo cd/dvd"_qs).size(), 2);
    QCOMPARE(main->lbltitel->text(), u"2"_qs);
    QCOMPARE(main->lbltotaltitle->text(), u"4"_qs);
    Choose(main->cboIniziale, u"à"_qs);
    QCOMPARE(ListColumn(*main, u"Titolo cd/dvd"_qs), QStringList{u"àrea"_qs});
}

// A deleted type still names the titles that use it but is no longer offered as a filter. A type
// number without a record, here 999, is shown as "(sconosciuto)".
void ListTest::typeNames() {
    TestWorld world;
    const qint64 gone = AddType(world.Db(), u"Vinile"_qs, 9, u"Y"_qs);
    // The later day puts this title in the first row, which the expected order below relies on.
    AddTitle(world.Db(), {.titolo = u"deleted type"_qs, .tipo = gone, .data = Day(2)});
    AddTitle(world.Db(), {.titolo = u"missing type"_qs, .tipo = 999, .data = Day(1)});
    world.CloseDb();
    auto main = StartMain();
    QCOMPARE(ListColumn(*main, u"Tipo di cd/dvd"_qs), (QStringList{u"Vinile"_qs, u"(sconosciuto)"_qs}));
    QVERIFY(!ComboEntries(main->cboFilter).contains(u"Vinile"_qs));
}

void ListTest::columnClickSortsWithOneSharedDirection() {
    TestWorld world;
    AddNumbered(world.Db(), 60);
    world.CloseDb();
    auto main = StartMain();
    // The column is looked up by its caption, so the test does not depend on its position.
    const int title = static_cast<int>(main->ColumnCaptions().indexOf(u"Titolo cd/dvd"_qs));
    Choose(main->cbPagina, u"2"_qs);
    ClickHeading(*main, title);
    // Sorting returns to page one, because the page shown before has no meaning in the new order.
    QCOMPARE(main->cbPagina->currentText(), u"1"_qs);
    // T059 shows that the whole list is sorted and not just the page on show, which held T009 to
    // T000.
    QCOMPARE(ListColumn(*main, u"Titolo cd/dvd"_qs).first(), u"T059"_qs);  // descending
    ClickHeading(*main, title);
    QCOMPARE(ListColumn(*main, u"Titolo cd/dvd"_qs).first(), u"T000"_qs);  // ascending
    QCOMPARE(ListColumn(*main, u"Titolo cd/dvd"_qs).size(), 50);
    // Choosing a page drops the column order. Still sorted by ascending title, page two would
    // begin with T050.
    Choose(main->cbPagina, u"2"_qs);  // newest first again
    QCOMPARE(ListColumn(*main, u"Titolo cd/dvd"_qs),
             (QStringList{u"T009"_qs, u"T008"_qs, u"T007"_qs, u"T006"_qs, u"T005"_qs, u"T004"_qs, u"T003"_qs,
                          u"T002"_qs, u"T001"_qs, u"T000"_qs}));
    // The direction is one for all columns: the next click on another column is descending.
    ClickHeading(*main, static_cast<int>(main->ColumnCaptions().indexOf(u"ID"_qs)));
    // The IDs sort as numbers: as text in descending order, 9 would come before 60.
    QCOMPARE(ListColumn(*main, u"ID"_qs).first(), u"60"_qs);
}

// Rows list the titles from lowest to highest value, using the three records set up in the test.
// No column has equal values, so each order is the only possible one.
void ListTest::sortByEachColumn_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("ascending");  // the titles, in the order of the column
    const QString blu = u"Il mare blu"_qs, mare = u"Il mare"_qs, alba = u"Alba"_qs;
    QTest::newRow("ID") << u"ID"_qs << QStringList{blu, mare, alba};
    QTest::newRow("Q.") << u"Q."_qs << QStringList{mare, alba, blu};
    QTest::newRow("Numerazione") << u"Numerazione"_qs << QStringList{mare, alba, blu};
    QTest::newRow("Marcatore") << u"Marcatore"_qs << QStringList{alba, blu, mare};
    // "Il mare" is the beginning of "Il mare blu" and must come before it.
    QTest::newRow("Titolo, one beginning another") << u"Titolo cd/dvd"_qs << QStringList{alba, mare, blu};
    // By number the order is 1, 4, then the type added last. By name it would be Amiga, CD Audio,
    // DVD Video, which puts "Il mare" first.
    QTest::newRow("Tipo by number, not by name") << u"Tipo di cd/dvd"_qs << QStringList{alba, blu, mare};
    QTest::newRow("Data inserimento") << u"Data inserimento"_qs << QStringList{alba, blu, mare};
    QTest::newRow("Voto") << u"Voto"_qs << QStringList{blu, alba, mare};
}

void ListTest::sortByEachColumn() {
    QFETCH(QString, caption);
    QFETCH(QStringList, ascending);
    TestWorld world;
    // A type added last: first by name, last by number.
    const qint64 amiga = AddType(world.Db(), u"Amiga"_qs, 9);
    AddTitle(world.Db(), {.titolo = u"Il mare blu"_qs,
                          .tipo = 4,
                          .quantita = 3,
                          .marcatore = u"b"_qs,
                          .numerazione = u"c"_qs,
                          .data = Day(2),
                          .voto = 5});
    AddTitle(world.Db(), {.titolo = u"Il mare"_qs,
                          .tipo = amiga,
                          .quantita = 1,
                          .marcatore = u"c"_qs,
                          .numerazione = u"a"_qs,
                          .data = Day(3),
                          .voto = 9});
    AddTitle(world.Db(), {.titolo = u"Alba"_qs,
                          .tipo = 1,
                          .quantita = 2,
                          .marcatore = u"a"_qs,
                          .numerazione = u"b"_qs,
                          .data = Day(1),
                          .voto = 7});
    world.CloseDb();
    auto main = StartMain();
    const int column = static_cast<int>(main->ColumnCaptions().indexOf(caption));
    // indexOf gives -1 for a missing caption, which must not reach the click on the heading.
    QVERIFY(column >= 0);
    // The first click in a new window sorts descending, so the reverse is expected first and the
    // listed order after the second click.
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    ClickHeading(*main, column);
    QCOMPARE(ListColumn(*main, u"Titolo cd/dvd"_qs), descending);
    ClickHeading(*main, column);
    QCOMPARE(ListColumn(*main, u"Titolo cd/dvd"_qs), ascending);
}

// A click on the notes heading still sets the page box to 1 and turns the shared direction, but
// leaves the rows as they were, here those of page two.
void ListTest::notesColumnDoesNotSort() {
    TestWorld world;
    AddNumbered(world.Db(), 60);
    world.CloseDb();
    auto main = StartMain();
    // Answers the question about the column's position and must be queued before the command that
    // asks it.
    world.Dialogs().answers.enqueue(u"9"_qs);
    ColumnCommand(*main, "Noteecommenti2");
    const int notes = static_cast<int>(main->ColumnCaptions().indexOf(u"Note e commenti"_qs));
    // Eight columns are there already, at 0 to 7, so the asked position 9 becomes 8, the next free
    // one.
    QCOMPARE(notes, 8);
    Choose(main->cbPagina, u"2"_qs);
    const QList<QStringList> before = ListRows(*main);
    const bool direction = main->FSortDescending;
    ClickHeading(*main, notes);
    QCOMPARE(main->cbPagina->currentText(), u"1"_qs);
    QCOMPARE(main->FSortDescending, !direction);
    QCOMPARE(ListRows(*main), before);
}

// Accepted values run from 1 to 500, and text that is no number ends as 50. Comma and point both
// mark decimals, and halves go to the even neighbour: 7,5 gives 8 but 2,5 gives 2.
void ListTest::txtnumCorrections_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("zero") << u"0"_qs << u"1"_qs;
    QTest::newRow("negative") << u"-4"_qs << u"1"_qs;
    QTest::newRow("too many") << u"501"_qs << u"500"_qs;
    QTest::newRow("letters") << u"abc"_qs << u"50"_qs;
    QTest::newRow("empty") << QString() << u"50"_qs;
    QTest::newRow("comma half up to even") << u"7,5"_qs << u"8"_qs;
    QTest::newRow("comma half down to even") << u"2,5"_qs << u"2"_qs;
    QTest::newRow("fraction") << u"3,2"_qs << u"3"_qs;
    QTest::newRow("plain") << u"120"_qs << u"120"_qs;
    // Rounding to even gives 0 first, which the lower limit then raises to 1.
    QTest::newRow("half below one") << u"0,5"_qs << u"1"_qs;
    QTest::newRow("not a number") << u"nan"_qs << u"50"_qs;
    QTest::newRow("point half up to even") << u"7.5"_qs << u"8"_qs;
    // Read as 1.0, hence 1. As a thousand it would have been cut to 500.
    QTest::newRow("point is no thousands separator") << u"1.000"_qs << u"1"_qs;
    // With both marks present the text cannot be read as one number, so it is treated like
    // letters.
    QTest::newRow("two marks") << u"1.000,5"_qs << u"50"_qs;
}

void ListTest::txtnumCorrections() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TestWorld world;
    auto main = StartMain();
    main->txtnum->clear();
    QTest::keyClicks(main->txtnum, typed);  // key by key: nothing is corrected while typing
    QCOMPARE(main->txtnum->text(), typed);
    // Return is what triggers the correction; the comparison before it shows that the typed text
    // was still untouched.
    QTest::keyClick(main->txtnum, Qt::Key_Return);
    QCOMPARE(main->txtnum->text(), shown);
}

// The focus column holds an object name, with " open" added when the drop-down list is to be open.
// The opened column is the object name of the expected modal window, empty when none may appear.
void ListTest::enterInShownWindow_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("perPage");
    QTest::addColumn<QString>("opened");
    // In this box Return corrects 0 to 1 and must not reach the default button, so no window
    // opens.
    QTest::newRow("elements per page") << u"txtnum"_qs << u"0"_qs << u"1"_qs << QString();
    // The list does not use Return itself, so the default button gets it and frmFastadd opens.
    QTest::newRow("list") << u"lvItems"_qs << u"50"_qs << u"50"_qs << u"frmFastadd"_qs;
    QTest::newRow("closed page list") << u"cbPagina"_qs << u"50"_qs << u"50"_qs << u"frmFastadd"_qs;
    // A button in focus is pressed itself: "Esporta ..." opens its window.
    QTest::newRow("button in focus") << u"Button8"_qs << u"50"_qs << u"50"_qs << u"frmEsporta"_qs;
    // Enter in an open drop-down list only picks its entry.
    QTest::newRow("open page list") << u"cbPagina open"_qs << u"50"_qs << u"50"_qs << QString();
    QTest::newRow("open initials") << u"cboIniziale open"_qs << u"50"_qs << u"50"_qs << QString();
}

// Only a shown window has its Enter key taken by the default button.
void ListTest::enterInShownWindow() {
    QFETCH(QString, focus);
    QFETCH(QString, typed);
    QFETCH(QString, perPage);
    QFETCH(QString, opened);
    TestWorld world;
    auto main = StartMain();
    const AboutWindowsClosed about;
    main->show();
    // Key handling depends on the active window, so the test waits until the window system has
    // activated it.
    QVERIFY(QTest::qWaitForWindowActive(main.get()));
    main->txtnum->setText(typed);
    // Takes the part before the blank: "cbPagina open" gives "cbPagina".
    QWidget* focused = main->findChild<QWidget*>(focus.section(u' ', 0, 0));
    focused->setFocus();
    if (auto* list = qobject_cast<QComboBox*>(focused); list && focus.endsWith(u" open"_qs)) {
        list->showPopup();
        // While the list is open the keys go to its view, so the key press must be sent there and
        // not to the combo box.
        focused = list->view();
    }
    QString seen;
    // Queued before the key press, because a modal window opened by Return keeps keyClick from
    // returning. The timer then fires inside that window's event loop, notes its name and closes
    // it.
    QTimer::singleShot(0, [&seen] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            seen = modal->objectName();
            modal->close();
        }
    });
    QTest::keyClick(focused, Qt::Key_Return);
    // When no window opened, the timer is still waiting. It has to run here, while the captured
    // variable exists, and leaves the name empty.
    QCoreApplication::processEvents();
    QCOMPARE(seen, opened);
    QCOMPARE(main->txtnum->text(), perPage);
}

// The typed number takes effect for the page size at once, but the list of pages is rebuilt only
// by SpeedButton2. Until then the box still offers the three pages counted at 50.
void ListTest::raisedPerPageWithoutOk() {
    TestWorld world;
    AddNumbered(world.Db(), 120);
    world.CloseDb();
    auto main = StartMain();
    const MainWindowDriver ui(*main);
    ui.txtnum->setText(u"100"_qs);
    QCOMPARE(ComboEntries(ui.cbPagina).size(), 3);
    Choose(ui.cbPagina, u"3"_qs);  // past the last filled page at 100 per page
    // Page three at 100 per page would start after 200 titles, and there are 120, so the list is
    // empty while the total stays.
    QCOMPARE(ui.lvItems->rowCount(), 0);
    QCOMPARE(ui.lbltitel->text(), u"120"_qs);
    ui.SpeedButton2->click();
    QCOMPARE(ComboEntries(ui.cbPagina), (QStringList{u"1"_qs, u"2"_qs}));
    QCOMPARE(ui.lvItems->rowCount(), 100);
}

// Of 70 titles, the first 60 are Blu-ray, and odd numbers are "Alfa", even ones "Beta". Blu-ray
// alone leaves 60, with initial A 30, and A without the type 35.
void ListTest::typeFilterShowsPageOneAndKeepsInitials() {
    TestWorld world;
    const qint64 dvd = AddType(world.Db(), u"Blu-ray"_qs, 6);
    for (int i = 0; i < 70; ++i)
        AddTitle(world.Db(), {.titolo = (i % 2 ? u"Alfa %1"_qs : u"Beta %1"_qs).arg(i),
                              .tipo = i < 60 ? dvd : 1,
                              .data = Day(i)});
    world.CloseDb();
    auto main = StartMain();
    const QStringList initials = ComboEntries(main->cboIniziale);
    Choose(main->cbPagina, u"2"_qs);
    Choose(main->cboFilter, u"Blu-ray"_qs);
    QCOMPARE(main->FTypeFilterId, dvd);
    QCOMPARE(ComboEntries(main->cbPagina), (QStringList{u"1"_qs, u"2"_qs}));
    QCOMPARE(main->lvItems->rowCount(), 50);
    QCOMPARE(main->lbltitel->text(), u"60"_qs);
    // The initials are those of the whole view, so choosing a type must not change them.
    QCOMPARE(ComboEntries(main->cboIniziale), initials);
    Choose(main->cboIniziale, u"A"_qs);  // type and initial together
    QCOMPARE(main->lbltitel->text(), u"30"_qs);
    QCOMPARE(ComboEntries(main->cbPagina), QStringList{u"1"_qs});
    // Lifting the type filter keeps the initial: 35 and not 70.
    Choose(main->cboFilter, u"------"_qs);
    QCOMPARE(main->lbltitel->text(), u"35"_qs);
}

// Changing the key field refills the initials and sets them to "---", but the rows remain as
// filtered before. Only choosing an initial reads the list again, now by Marcatore.
void ListTest::keyFieldChangeKeepsTheList() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Alfa"_qs, .marcatore = u"zeta"_qs});
    AddTitle(world.Db(), {.titolo = u"Beta"_qs, .marcatore = u"ypsilon"_qs});
    world.CloseDb();
    auto main = StartMain();
    Choose(main->cboIniziale, u"A"_qs);
    Choose(main->cbKi, u"Marcatore"_qs);
    QCOMPARE(ComboEntries(main->cboIniziale), (QStringList{u"---"_qs, u"Y"_qs, u"Z"_qs}));
    QCOMPARE(main->cboIniziale->currentText(), u"---"_qs);
    QCOMPARE(ListColumn(*main, u"Titolo cd/dvd"_qs), QStringList{u"Alfa"_qs});
    Choose(main->cboIniziale, u"Y"_qs);
    QCOMPARE(ListColumn(*main, u"Titolo cd/dvd"_qs), QStringList{u"Beta"_qs});
}

// Fixes the text of each column's cell and the order of the captions. Row 0 is "Later" and row 1
// "Midnight", since the newer date comes first.
void ListTest::cellFormats() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Midnight"_qs,
                          .quantita = 3,
                          .marcatore = u"M"_qs,
                          .numerazione = u"N1"_qs,
                          .data = QDateTime(QDate(2024, 3, 9), QTime(0, 0)),
                          .voto = 7});
    AddTitle(world.Db(), {.titolo = u"Later"_qs, .data = QDateTime(QDate(2024, 3, 10), QTime(14, 5, 9))});
    world.CloseDb();
    auto main = StartMain();
    const QList<QStringList> rows = ListRows(*main);
    QCOMPARE(main->ColumnCaptions(),
             (QStringList{u"ID"_qs, u"Q."_qs, u"Numerazione"_qs, u"Marcatore"_qs, u"Titolo cd/dvd"_qs,
                          u"Tipo di cd/dvd"_qs, u"Data inserimento"_qs, u"Voto"_qs}));
    QCOMPARE(rows[1][1], u"3"_qs);
    QCOMPARE(rows[1][2], u"N1"_qs);                     // trimmed when not first
    // One letter and 99 blanks make up the full width of 100 characters.
    QCOMPARE(rows[1][3], u"M"_qs + QString(99, u' '));  // as read
    QCOMPARE(rows[1][5], u"CD Audio"_qs);
    QCOMPARE(rows[1][6], u"09/03/24"_qs);  // midnight: the date alone
    QCOMPARE(rows[0][6], u"10/03/24 14:05:09"_qs);
    QCOMPARE(rows[1][7], u"7"_qs);
    QCOMPARE(rows[0][7], u"0"_qs);  // no rating, stored as -0.01
    // Numerazione as the first column keeps its blanks.
    ColumnCommand(*main, "ID2");
    world.Dialogs().answers.enqueue(u"1"_qs);
    ColumnCommand(*main, "Numerazione1");
    ColumnCommand(*main, "Numerazione2");
    // Again 100 characters, two typed and 98 blanks, where the same cell was trimmed in its former
    // place.
    QCOMPARE(ListRows(*main)[1][0], u"N1"_qs + QString(98, u' '));
}

// With the notes put first, the title is no longer in its usual column. The selection must still
// hold the title "Solo" and not the note, so it cannot rely on a fixed position.
void ListTest::selectionFollowsTitleColumn() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Solo"_qs, .nota = u"una nota"_qs});
    world.CloseDb();
    auto main = StartMain();
    world.Dialogs().answers.enqueue(u"0"_qs);
    ColumnCommand(*main, "Noteecommenti2");
    QCOMPARE(main->ColumnCaptions().first(), u"Note e commenti"_qs);
    QCOMPARE(ListRows(*main)[0][0], u"una nota"_qs);
    SelectRow(*main, 0);
    QCOMPARE(main->FSelection->titolo, u"Solo"_qs);
    QVERIFY(main->Button1->isEnabled() && main->Button2->isEnabled() && main->BitBtn1->isEnabled());
    main->lvItems->clearSelection();
    // An empty selection means no title is chosen, and Button1 must be disabled with it.
    QVERIFY(!main->FSelection);
    QVERIFY(!main->Button1->isEnabled());
}

// The label shows the media divided by the number of types, with four decimals: 25 over 5 gives
// 5.0000.
void ListTest::mediaPerType() {
    TestWorld world;
    AddTitle(world.Db(), {.quantita = 25});  // 25 media over the 5 supplied types
    world.CloseDb();
    auto main = StartMain();
    QCOMPARE(main->lblmedia->text(), u"5.0000"_qs);
}

QTEST_MAIN(ListTest)
#include "list_test.moc"
