// The commands on the selected title and on the view: delete, restore, reset and the loan check.
#include <QApplication>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include "app/main_window.h"
#include "tests/support/fixture.h"
#include "tests/support/main_window_driver.h"

namespace {
// Drives the main window's buttons for deleting, restoring, resetting, editing and lending, then
// checks the database, the list and the dialogs. Titles are added first and the test's connection
// is closed before StartMain; from then on the tests look at the data through the window's own
// connection. SelectTitle picks the row that Button1, Button2 and BitBtn1 act on, while Button6
// switches between present and deleted titles and so changes what Button1 and Button3 do. Whatever
// must act inside a modal window is set up before the click, because the click does not return
// until that window closes. Day gives titles distinct, increasing dates, which fix their order in
// the list.
QDateTime Day(int n) {
    return QDateTime(QDate(2021, 5, 1).addDays(n), QTime(9, 0));
}

// "gone" stands for a row that no longer exists, so a test can tell a title removed for good from
// one merely marked "Y".
QString FlagOf(Database& db, const QString& titolo) {
    Query q = db.Prepare(u"SELECT Eliminato FROM Materiali WHERE Titolo=?"_qs);
    q.Bind(1, titolo);
    return q.Next() ? q.TextAt(0) : u"gone"_qs;
}

// Presses the button; a window it opens is closed at once, and its object name returned.
QString ModalOpenedBy(QPushButton* button) {
    QString opened;
    QTimer closer;  // gone with this call, whether a window opened or not
    // One shot is enough: the timer fires either inside the opened window's event loop or, if none
    // opened, in processEvents below.
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        // With no modal window open the name stays empty, which is what callers expect of a greyed
        // button.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = modal->objectName();
            modal->close();
        }
    });
    // Started before the click, because a modal window would hold the click until something closes
    // it.
    closer.start(0);
    button->click();
    // Lets the timer fire when no window opened, before the closer and the string it writes to go
    // out of scope.
    QCoreApplication::processEvents();
    return opened;
}

// Takes the first row with this title, so it cannot tell two titles of the same name apart;
// namesakesKeptApart chooses by id instead. The selection is checked as well as the row, since the
// commands act on FSelection.
void SelectTitle(TfrmMain& main, const QString& titolo) {
    const int row = static_cast<int>(ListColumn(main, u"Titolo cd/dvd"_qs).indexOf(titolo));
    QVERIFY2(row >= 0, qPrintable(titolo));
    SelectRow(main, row);
    QVERIFY(main.FSelection);
    QCOMPARE(main.FSelection->titolo, titolo);
}
}  // namespace

// Qt Test runs these slots in order, and a test with a _data slot once per row. Each builds its
// own TestWorld, so a deletion in one is not seen by the next.
class CommandsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void deleteOnPageThreeShowsPageOne();
    void restoreReturnsToPresentView();
    void pageListAfterDeleteOrRestoreWithInitial_data();
    void pageListAfterDeleteOrRestoreWithInitial();
    void resetAnsweredNoChangesNothing();
    void resetInDeletedViewRemovesOnlyDeleted();
    void resetInPresentViewRemovesOnlyPresent();
    void editReloadsTheList();
    void loanCheck_data();
    void loanCheck();
    void loanCheckWithoutSelection();
    void greyedButtonsChangeNothing();
    void namesakesKeptApart();
};

void CommandsTest::deleteOnPageThreeShowsPageOne() {
    TestWorld world;
    // The newest title comes first and a page holds 50: T119 to T70, then T69 to T20, then T19 to
    // T0. T5 is therefore on page three.
    for (int i = 0; i < 120; ++i) AddTitle(world.Db(), {.titolo = u"T%1"_qs.arg(i), .data = Day(i)});
    world.CloseDb();
    auto main = StartMain();
    const MainWindowDriver ui(*main);
    // Every title begins with T, so the choice hides nothing, but it shows below that a deletion
    // sets the initial back to "---".
    Choose(ui.cboIniziale, u"T"_qs);
    Choose(ui.cbPagina, u"3"_qs);
    SelectTitle(*main, u"T5"_qs);
    ui.Button1->click();
    // A single deletion asks for no confirmation: the title is marked and can be restored.
    QVERIFY(world.Dialogs().shown.isEmpty());
    QCOMPARE(FlagOf(main->cntData(), u"T5"_qs), u"Y"_qs);
    QCOMPARE(ui.cbPagina->currentText(), u"1"_qs);
    // 119 titles still need three pages, so being back on page one is not due to the list having
    // shrunk.
    QCOMPARE(ComboEntries(ui.cbPagina).size(), 3);
    QCOMPARE(ui.cboIniziale->currentText(), u"---"_qs);
    QCOMPARE(ui.lbltitel->text(), u"119"_qs);
    QCOMPARE(ListColumn(*main, u"Titolo cd/dvd"_qs).first(), u"T119"_qs);
    // The row that was chosen is gone from the list, so no later command may act on it.
    QVERIFY(!main->FSelection);
}

void CommandsTest::restoreReturnsToPresentView() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Tornato"_qs, .eliminato = u"Y"_qs});
    AddTitle(world.Db(), {.titolo = u"Presente"_qs});
    world.CloseDb();
    auto main = StartMain();
    const MainWindowDriver ui(*main);
    // Shows the deleted titles, where Button1 restores instead of deleting.
    ui.Button6->click();
    SelectTitle(*main, u"Tornato"_qs);
    ui.Button1->click();
    QCOMPARE(FlagOf(main->cntData(), u"Tornato"_qs), u"N"_qs);
    // The captions tell which view is shown: each names what its button would do now, so these are
    // the present view's.
    QCOMPARE(ui.Button6->text(), u"Elenco CD/DVD eliminati ..."_qs);
    QCOMPARE(ui.Button1->text(), u"Elimina ..."_qs);
    QVERIFY(ui.Button7->isEnabled());
    // Both titles count as present again.
    QCOMPARE(ui.lbltotaltitle->text(), u"2"_qs);
}

void CommandsTest::pageListAfterDeleteOrRestoreWithInitial_data() {
    QTest::addColumn<bool>("restore");
    QTest::newRow("delete") << false;
    QTest::newRow("restore") << true;
}

void CommandsTest::pageListAfterDeleteOrRestoreWithInitial() {
    QFETCH(bool, restore);
    TestWorld world;
    {
        // One transaction around the 121 inserts saves a commit for each. It must be committed and
        // gone before the connection is closed.
        Transaction transaction(world.Db());
        for (int i = 0; i < 100; ++i) AddTitle(world.Db(), {.titolo = u"A%1"_qs.arg(i), .data = Day(i)});
        for (int i = 0; i < 20; ++i) AddTitle(world.Db(), {.titolo = u"B%1"_qs.arg(i), .data = Day(100 + i)});
        AddTitle(world.Db(), {.titolo = u"Bdel"_qs, .eliminato = u"Y"_qs});
        transaction.Commit();
    }
    world.CloseDb();
    auto main = StartMain();
    const MainWindowDriver ui(*main);
    if (restore) ui.Button6->click();
    // Narrows the list to 20 present titles or to the single deleted one, so the page list shrinks
    // to one entry. A page list not rebuilt afterwards would keep that single entry.
    Choose(ui.cboIniziale, u"B"_qs);
    QCOMPARE(ComboEntries(ui.cbPagina).size(), 1);  // one page of B titles
    SelectTitle(*main, restore ? u"Bdel"_qs : u"B3"_qs);
    ui.Button1->click();
    // Back to every present title: the page list offers every page of the list.
    const int listed = ui.lbltitel->text().toInt();
    // 100 + 20 present titles: one more after the restore, one fewer after the deletion.
    QCOMPARE(listed, restore ? 121 : 119);
    QCOMPARE(ui.cboIniziale->currentText(), u"---"_qs);
    QCOMPARE(ComboEntries(ui.cbPagina), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs}));
    Choose(ui.cbPagina, u"3"_qs);
    // The last page holds what is left after two pages of 50: 21 rows after the restore, 19 after
    // the deletion.
    QCOMPARE(ui.lvItems->rowCount(), listed - 100);
}

void CommandsTest::resetAnsweredNoChangesNothing() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Uno"_qs});
    world.CloseDb();
    auto main = StartMain();
    const MainWindowDriver ui(*main);
    // Queued before the click, which asks the question and takes the answer at once.
    world.Dialogs().answers.enqueue(false);
    ui.Button3->click();
    QCOMPARE(world.Dialogs().shown.size(), 1);
    QCOMPARE(world.Dialogs().shown.first().caption, u"Elimina tutti i CD/DVD ancora presenti"_qs);
    QCOMPARE(FlagOf(main->cntData(), u"Uno"_qs), u"N"_qs);
    QCOMPARE(ui.lvItems->rowCount(), 1);
}

void CommandsTest::resetInDeletedViewRemovesOnlyDeleted() {
    TestWorld world;
    // The id is kept because both the loan and the cover's file name refer to the title by it.
    const qint64 gone =
        AddTitle(world.Db(), {.titolo = u"Via"_qs, .copertina = u".jpg"_qs, .eliminato = u"Y"_qs});
    AddTitle(world.Db(), {.titolo = u"Resta"_qs});
    AddLoan(world.Db(), gone, AddRecipient(world.Db(), u"Anna"_qs), 1);
    world.CloseDb();
    QDir().mkpath(world.Folder() + u"data/cover"_qs);
    const QString cover = world.Folder() + u"data/cover/%1.jpg"_qs.arg(gone);
    // Creates an empty cover picture; its being there is all that is checked.
    QFile(cover).open(QIODevice::WriteOnly);
    auto main = StartMain();
    const MainWindowDriver ui(*main);
    // Button3 acts on the view shown, so the view has to be switched before the reset.
    ui.Button6->click();
    world.Dialogs().answers.enqueue(true);
    ui.Button3->click();
    QCOMPARE(world.Dialogs().shown.last().caption, u"Elimina CD/DVD eliminati"_qs);
    // Nothing brings the titles back: a stray Enter must not answer Yes.
    QVERIFY(world.Dialogs().shown.last().byDefault == DefaultAnswer::No);
    QCOMPARE(world.Dialogs().shown.last().text,
             u"Sei sicuro di voler cancellare tutti i record marcati come \"Eliminati\" ancora presenti nel "
             "database? ATTENZIONE! Questa operazione è irreversibile."_qs);
    QCOMPARE(FlagOf(main->cntData(), u"Via"_qs), u"gone"_qs);
    QCOMPARE(FlagOf(main->cntData(), u"Resta"_qs), u"N"_qs);
    QCOMPARE(ui.lvItems->rowCount(), 0);
    QCOMPARE(ui.lbltotaltitle->text(), u"0"_qs);
    // The loan outlives its title: the reset removes neither the loan's row nor the cover's file.
    QCOMPARE(main->cntData().Prepare(u"SELECT * FROM Promemoria"_qs).RowCount(), 1);
    QVERIFY(QFile::exists(cover));
}

void CommandsTest::resetInPresentViewRemovesOnlyPresent() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Via"_qs});
    AddTitle(world.Db(), {.titolo = u"Resta"_qs, .eliminato = u"Y"_qs});
    world.CloseDb();
    auto main = StartMain();
    const MainWindowDriver ui(*main);
    // The mirror of the previous test: without switching the view, Button3 removes the present
    // titles and leaves the deleted ones.
    world.Dialogs().answers.enqueue(true);
    ui.Button3->click();
    QCOMPARE(world.Dialogs().shown.size(), 1);
    QCOMPARE(world.Dialogs().shown.first().caption, u"Elimina tutti i CD/DVD ancora presenti"_qs);
    QVERIFY(world.Dialogs().shown.first().byDefault == DefaultAnswer::No);
    QCOMPARE(world.Dialogs().shown.first().text,
             u"Sei sicuro di voler cancellare tutti i record presenti (non marcati come \"Eliminati\") nel "
             "database? ATTENZIONE! Questa operazione è irreversibile."_qs);
    QCOMPARE(FlagOf(main->cntData(), u"Via"_qs), u"gone"_qs);
    QCOMPARE(FlagOf(main->cntData(), u"Resta"_qs), u"Y"_qs);
    QCOMPARE(ui.lvItems->rowCount(), 0);
    QCOMPARE(ui.lbltotaltitle->text(), u"0"_qs);
    // The deleted title is still listed in its own view, not merely left in the table.
    ui.Button6->click();
    QCOMPARE(ListColumn(*main, u"Titolo cd/dvd"_qs), QStringList{u"Resta"_qs});
}

void CommandsTest::editReloadsTheList() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Vecchio"_qs, .data = Day(1)});
    AddTitle(world.Db(), {.titolo = u"Altro"_qs, .data = Day(0)});
    world.CloseDb();
    auto main = StartMain();
    const MainWindowDriver ui(*main);
    SelectTitle(*main, u"Vecchio"_qs);
    // Set at the end of the callback, so a card that never opened or lacked its controls fails the
    // test.
    bool edited = false;
    WhenModal([&](QWidget* card) {
        auto* title = card->findChild<QLineEdit*>(u"txtTitle"_qs);
        QPushButton* save = nullptr;
        // The save button is found by its caption; the ampersand marks the shortcut key and is
        // part of the text.
        for (QPushButton* button : card->findChildren<QPushButton*>())
            if (button->text() == u"&Modifica"_qs) save = button;
        // The card must be closed on this path too, or the click that opened it would never
        // return.
        if (!title || !save) {
            card->close();
            return;
        }
        title->setText(u"Nuovo"_qs);
        save->click();
        edited = true;
    });
    ui.Button2->click();
    QVERIFY(edited);
    QCOMPARE(world.Dialogs().Messages(), QStringList{u"Titolo modificato con successo."_qs});
    // Day(1) is later than Day(0), so the edited title stays first: the new name changes its text,
    // not its place.
    QCOMPARE(ListColumn(*main, u"Titolo cd/dvd"_qs), (QStringList{u"Nuovo"_qs, u"Altro"_qs}));
}

// What is free is the quantity less the sum of the open loans: 2 - 1 = 1, while 3 - (1 + 2) = 0 is
// refused. The last row has nothing free either, but without a loan the window still opens.
void CommandsTest::loanCheck_data() {
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QList<int>>("loans");
    QTest::addColumn<int>("available");  // -1: refused
    QTest::newRow("all lent") << 2 << QList<int>{2} << -1;
    QTest::newRow("one of two lent") << 2 << QList<int>{1} << 1;
    QTest::newRow("lent in two loans") << 3 << QList<int>{1, 2} << -1;
    QTest::newRow("no loans") << 2 << QList<int>{} << 2;
    QTest::newRow("no loans, quantity 0") << 0 << QList<int>{} << 0;
}

void CommandsTest::loanCheck() {
    QFETCH(int, quantity);
    QFETCH(QList<int>, loans);
    QFETCH(int, available);
    TestWorld world;
    const qint64 title = AddTitle(world.Db(), {.titolo = u"Prestato"_qs, .quantita = quantity});
    const qint64 anna = AddRecipient(world.Db(), u"Anna"_qs);
    for (int lent : loans) AddLoan(world.Db(), title, anna, lent);
    AddLoan(world.Db(), title, anna, 5, u"Y"_qs);  // returned: does not count
    world.CloseDb();
    auto main = StartMain();
    const MainWindowDriver ui(*main);
    SelectTitle(*main, u"Prestato"_qs);
    QString opened;
    int mostLendable = -1;
    // The callback is set up just when a window is expected; in the refused rows opened stays
    // empty.
    if (available >= 0)
        WhenModal([&](QWidget* window) {
            opened = window->windowTitle();
            // The number lent is held within the media free to lend.
            auto* number = window->findChild<QSpinBox*>(u"jnum"_qs);
            // A spin box cuts a value down to its maximum, so asking for 1000 and reading it back
            // gives the most that can be lent.
            number->setValue(1000);
            mostLendable = number->value();
            window->close();
        });
    ui.BitBtn1->click();
    if (available < 0) {
        QCOMPARE(world.Dialogs().Errors(), QStringList{u"Prestato è già stato prestato."_qs});
        QVERIFY(opened.isEmpty());
    } else {
        QVERIFY(world.Dialogs().Errors().isEmpty());
        // With quantity 0 the expected value is max(0, 1) = 1.
        QCOMPARE(mostLendable, std::max(available, 1));  // the box never shows fewer than one
        QCOMPARE(opened, u"Aggiungi CD/DVD al promemoria prestiti"_qs);
    }
}

// Without a chosen title the loan check cannot be asked for: "&Aggiungi al promemoria" is greyed,
// and pressing it neither opens the loan window nor says anything.
void CommandsTest::loanCheckWithoutSelection() {
    TestWorld world;
    auto main = StartMain();
    const MainWindowDriver ui(*main);
    QVERIFY(!ui.BitBtn1->isEnabled());
    // Qt ignores click() on a disabled button, so the empty name shows that no window came up.
    const QString opened = ModalOpenedBy(ui.BitBtn1);
    QCOMPARE(opened, QString());
    QVERIFY(world.Dialogs().shown.isEmpty());
}

// A greyed button pressed changes nothing: no window, no message, no title touched; once a row is
// chosen the same press acts.
void CommandsTest::greyedButtonsChangeNothing() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Presente"_qs});
    AddTitle(world.Db(), {.titolo = u"Eliminato"_qs, .eliminato = u"Y"_qs});
    world.CloseDb();
    auto main = StartMain();
    const MainWindowDriver ui(*main);
    // Nothing has been selected yet, so the commands that need a title are greyed.
    for (QPushButton* button : {ui.Button1, ui.Button2, ui.BitBtn1}) {
        QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
        QCOMPARE(ModalOpenedBy(button), QString());
    }
    ui.Button6->click();  // the deleted titles, where "Aggiungi ..." is greyed too
    for (QPushButton* button : {ui.Button7, ui.Button1, ui.Button2, ui.BitBtn1}) {
        QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
        QCOMPARE(ModalOpenedBy(button), QString());
    }
    // Covers all seven presses at once, since the recorded dialogs are not cleared in between.
    QVERIFY(world.Dialogs().shown.isEmpty());
    QCOMPARE(FlagOf(main->cntData(), u"Presente"_qs), u"N"_qs);
    QCOMPARE(FlagOf(main->cntData(), u"Eliminato"_qs), u"Y"_qs);
    QCOMPARE(ListColumn(*main, u"Titolo cd/dvd"_qs), QStringList{u"Eliminato"_qs});
    // The same button now restores the title, so it was the missing selection that held it back.
    SelectTitle(*main, u"Eliminato"_qs);
    ui.Button1->click();
    QCOMPARE(FlagOf(main->cntData(), u"Eliminato"_qs), u"N"_qs);
}

// Two titles of the same name: the card, the loan and the deletion act on the row chosen, never
// on the first of that name.
void CommandsTest::namesakesKeptApart() {
    TestWorld world;
    const qint64 first = AddTitle(world.Db(), {.titolo = u"Gemello"_qs, .quantita = 1, .data = Day(1)});
    const qint64 second = AddTitle(world.Db(), {.titolo = u"Gemello"_qs, .quantita = 3, .data = Day(2)});
    world.CloseDb();
    auto main = StartMain();
    const MainWindowDriver ui(*main);
    // Tries the rows one by one until the selection carries the wanted id, because the title shown
    // is the same in both. It returns false if that row is not in the list.
    const auto chooseSecond = [&] {
        for (int row = 0; row < ui.lvItems->rowCount(); ++row) {
            SelectRow(*main, row);
            if (main->FSelection && main->FSelection->id == second) return true;
        }
        return false;
    };
    QVERIFY(chooseSecond());
    QString shownId;
    // The card shows the id in a label, the one thing that tells which of the two was opened.
    WhenModal([&](QWidget* window) {
        shownId = window->findChild<QLabel*>(u"lid"_qs)->text();
        window->close();
    });
    ui.Button2->click();
    QCOMPARE(shownId, QString::number(second));
    QVERIFY(chooseSecond());  // the list was read again after the card
    int mostLendable = -1;
    WhenModal([&](QWidget* window) {
        auto* number = window->findChild<QSpinBox*>(u"jnum"_qs);
        number->setValue(1000);
        mostLendable = number->value();
        window->close();
    });
    ui.BitBtn1->click();
    // The second title has 3 discs and the first has 1, so the limit reveals whose quantity was
    // used.
    QCOMPARE(mostLendable, 3);
    // Selected again after the loan window, for the deletion that follows.
    QVERIFY(chooseSecond());
    ui.Button1->click();
    // Read by id, as a search by title could return either row.
    QCOMPARE(LoadTitleById(main->cntData(), second)->eliminato, DeletedFlag::Yes);
    QCOMPARE(LoadTitleById(main->cntData(), first)->eliminato, DeletedFlag::No);
}

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
