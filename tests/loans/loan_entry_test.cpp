// The loan entry window: choosing the recipient, the number lent, storing one row per title and
// recipient, the address book of recipients and their removal by their own numbers.
#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

#include "loans/loan_entry.h"
#include "loans/openers.h"
#include "tests/support/fake_state.h"
#include "tests/support/fixture.h"
#include "tests/support/loan_entry_driver.h"
#include "tests/support/main_window_driver.h"

namespace {
// Members are destroyed in reverse order, so the window goes before the state it was built on.
// Keep state first. The driver ui points at widgets of the window and is of no use once that is
// gone.
struct Entry {
    std::unique_ptr<FakeState> state;
    std::unique_ptr<TfrmPromAdd> window;
    LoanEntryDriver ui;
};

// The loan entry alone, for a title with so many media free to lend.
Entry Open(TestWorld& world, const QString& title, qint64 titleId, qint64 available) {
    // State and window live on the heap, so moving them into Entry leaves their addresses, and the
    // driver's pointers, valid. The window has no parent; the unique_ptr is its owner.
    auto state = std::make_unique<FakeState>(world);
    auto window = std::make_unique<TfrmPromAdd>(*state, LoanRequest{{titleId, title}, available}, nullptr);
    const LoanEntryDriver ui(*window);
    return Entry{std::move(state), std::move(window), ui};
}

// Selecting the row is the choice, as a click would be. The row is found by the number in column
// 0, since names may be alike.
void ChooseRecipient(const LoanEntryDriver& w, qint64 id) {
    for (int r = 0; r < w.listaDest->rowCount(); ++r)
        if (w.listaDest->item(r, 0)->text() == QString::number(id)) {
            w.listaDest->selectRow(r);
            return;
        }
    // QFAIL records the failure and leaves this helper; by default the calling test goes on.
    QFAIL(qPrintable(u"recipient %1 not listed"_qs.arg(id)));
}

// Stores the loan; the register it then shows is closed and its caption returned.
QString Lend(const LoanEntryDriver& w) {
    QString shown;
    // Must be set up before the click: the click does not return while the register is open, so
    // something has to close it from within. If no register appears, the returned caption is
    // empty.
    WhenModal([&](QWidget* window) {
        shown = window->windowTitle();
        window->close();
    });
    w.BitBtn1->click();
    return shown;
}

// The defaulted comparison covers all five fields, so an expected row also fixes the date and the
// Eliminato mark.
struct LoanRow {
    qint64 materiale, destinatario, quantita;
    QString data, eliminato;
    bool operator==(const LoanRow&) const = default;
};
QList<LoanRow> Loans(Database& db) {
    QList<LoanRow> rows;
    // Ordered by row number, so the last entry is the loan added last. The columns stand in the
    // order of LoanRow's members.
    Query q = db.Prepare(
        u"SELECT Materiale, Destinatario, Quantita, DataInserimento, Eliminato FROM Promemoria ORDER BY IDPromemoria"_qs);
    while (q.Next()) rows.append({q.IntAt(0), q.IntAt(1), q.IntAt(2), q.TextAt(3), q.TextAt(4)});
    return rows;
}

// Found by the test's comparisons through argument-dependent look-up.
[[maybe_unused]] char* toString(const LoanRow& r) {
    // The two texts go into one arg call, so a percent sign in the first is not taken for a
    // placeholder. QTest::toString returns a new buffer, which the test framework deletes.
    return QTest::toString(u"(%1, %2, %3, %4, %5)"_qs.arg(r.materiale)
                               .arg(r.destinatario)
                               .arg(r.quantita)
                               .arg(r.data, r.eliminato));
}
}  // namespace

// The tests share one sequence: add rows through world.Db(), close it with CloseDb, then open the
// window and read results through the state's own cntData().
class LoanEntryTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void opensReady();
    void lendAgainAndToAnother();
    void numberKeptInRange_data();
    void numberKeptInRange();
    void removedRecipientCannotBeChosen();
    void removeAndRestoreByNumber();
    void namesakeTitleGetsTheLoan();
    void failedLoanKeepsWindowOpen();
    void recipientsListed();
    void longTitleKeepsWindowNarrow();
};

// The longest title a catalogue holds wraps: the window keeps a width a screen shows whole.
void LoanEntryTest::longTitleKeepsWindowNarrow() {
    TestWorld world;
    // 51 words of six letters and 50 blanks make 356 characters, of which the first 255 are kept.
    const QString title = QStringList(51, u"Parola"_qs).join(u' ').left(255);
    const qint64 t = AddTitle(world.Db(), {.titolo = title});
    world.CloseDb();
    Entry e = Open(world, title, t, 1);
    // The layout gives the widgets their final sizes when the window is shown, so the measurements
    // have to come after this.
    e.window->show();
    QCOMPARE(e.window->cdsel->text(), title);
    QVERIFY2(e.window->width() < 900, qPrintable(QString::number(e.window->width())));
    // Taller than one line of its font means that the title has wrapped.
    QVERIFY(e.window->cdsel->height() > e.window->cdsel->fontMetrics().height());
}

void LoanEntryTest::opensReady() {
    TestWorld world;
    const qint64 t = AddTitle(world.Db(), {.titolo = u"Blue"_qs, .quantita = 2});
    world.CloseDb();
    Entry e = Open(world, u"Blue"_qs, t, 2);
    QCOMPARE(e.window->windowTitle(), u"Aggiungi CD/DVD al promemoria prestiti"_qs);
    QCOMPARE(e.ui.cdsel->text(), u"Blue"_qs);
    QCOMPARE(e.ui.destsel->text(), u"[ nessuno ]"_qs);
    QCOMPARE(e.ui.jdate->date(), QDate::currentDate());
    QCOMPARE(e.ui.jnum->value(), 1);
    QCOMPARE(e.ui.ndes->text(), u"0"_qs);
    QCOMPARE(e.ui.Label1->text(), u"N. destinatari presenti: "_qs);
    // The window starts with the recipients present. Triggering pop, enabled here, leads to the
    // removed ones.
    QVERIFY(e.ui.pop->isEnabled() && !e.ui.pop2->isEnabled());
    // Without a recipient the loan must be refused with a message and no row stored.
    e.ui.BitBtn1->click();
    QCOMPARE(world.Dialogs().Errors(), QStringList{u"Seleziona un destinatario valido."_qs});
    QVERIFY(Loans(e.state->cntData()).isEmpty());
}

void LoanEntryTest::lendAgainAndToAnother() {
    TestWorld world;
    const qint64 t = AddTitle(world.Db(), {.titolo = u"Blue"_qs, .quantita = 3});
    const qint64 anna = AddRecipient(world.Db(), u"Anna"_qs);
    const qint64 marco = AddRecipient(world.Db(), u"Marco"_qs);
    world.CloseDb();
    {
        // The block ends the first window and its state before the next pair is opened.
        Entry e = Open(world, u"Blue"_qs, t, 3);
        ChooseRecipient(e.ui, anna);
        QCOMPARE(e.ui.destsel->text(), u"Anna"_qs);
        e.ui.jnum->setValue(2);
        e.ui.jdate->setDate(QDate(2024, 3, 1));
        QCOMPARE(Lend(e.ui), u"Promemoria prestiti"_qs);
        QCOMPARE(e.window->result(), int(QDialog::Accepted));
    }
    {
        // One is left of three after lending two.
        Entry e = Open(world, u"Blue"_qs, t, 1);
        ChooseRecipient(e.ui, anna);
        e.ui.jdate->setDate(QDate(2024, 4, 2));
        Lend(e.ui);
        // A second loan to the same recipient adds to the open row: 2 + 1 = 3 in one row, with the
        // later date in place of the first.
        QCOMPARE(Loans(e.state->cntData()),
                 (QList<LoanRow>{{t, anna, 3, u"2024-04-02 00:00:00"_qs, u"N"_qs}}));
    }
    AddLoan(world.Db(), t, anna, 0, u"Y"_qs);  // a returned loan is never added to
    world.CloseDb();
    Entry e = Open(world, u"Blue"_qs, t, 1);
    ChooseRecipient(e.ui, marco);
    e.ui.jdate->setDate(QDate(2024, 4, 3));
    Lend(e.ui);
    // Anna's open loan, her returned one and the new row for Marco.
    QCOMPARE(Loans(e.state->cntData()).size(), 3);
    QCOMPARE(Loans(e.state->cntData()).last(), (LoanRow{t, marco, 1, u"2024-04-03 00:00:00"_qs, u"N"_qs}));
    // All three media are out now: another loan of them is refused before the window opens.
    e.window.reset();
    QCOMPARE(OpenLoanEntry(*e.state, ChosenTitle{t, u"Blue"_qs}, nullptr), LoanOutcome::NotLent);
    QCOMPARE(world.Dialogs().Errors(), QStringList{u"Blue è già stato prestato."_qs});
}

// The number kept is the typed one, cut to the number available and then raised to at least 1: 9
// of 5 gives 5, and 0 or -4 gives 1. With nothing available the lower limit wins, so 2 gives 1.
void LoanEntryTest::numberKeptInRange_data() {
    QTest::addColumn<int>("available");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("kept");
    QTest::newRow("within") << 5 << 3 << 3;
    QTest::newRow("above available") << 5 << 9 << 5;
    QTest::newRow("zero") << 5 << 0 << 1;
    QTest::newRow("negative") << 5 << -4 << 1;
    QTest::newRow("nothing available") << 0 << 2 << 1;
}

void LoanEntryTest::numberKeptInRange() {
    QFETCH(int, available);
    QFETCH(int, typed);
    QFETCH(int, kept);
    TestWorld world;
    const qint64 t = AddTitle(world.Db(), {.titolo = u"Blue"_qs, .quantita = available});
    world.CloseDb();
    Entry e = Open(world, u"Blue"_qs, t, available);
    e.window->jnum->setValue(typed);
    QCOMPARE(e.window->jnum->value(), kept);
}

void LoanEntryTest::removedRecipientCannotBeChosen() {
    TestWorld world;
    const qint64 t = AddTitle(world.Db(), {.titolo = u"Blue"_qs});
    const qint64 gone = AddRecipient(world.Db(), u"Via"_qs, u"Y"_qs);
    world.CloseDb();
    Entry e = Open(world, u"Blue"_qs, t, 1);
    // Switches the list to the removed recipients, where Button2 restores instead of removing.
    e.ui.pop->trigger();
    QCOMPARE(e.ui.Label1->text(), u"N. destinatari eliminati:"_qs);
    QCOMPARE(e.ui.Button2->text(), u"Ripristina ..."_qs);
    ChooseRecipient(e.ui, gone);
    // The row is selected, yet it does not count as a choice, so storing fails just as with no
    // selection.
    QCOMPARE(e.ui.destsel->text(), u"[ nessuno ]"_qs);
    e.ui.BitBtn1->click();
    QCOMPARE(world.Dialogs().Errors(), QStringList{u"Seleziona un destinatario valido."_qs});
}

void LoanEntryTest::removeAndRestoreByNumber() {
    TestWorld world;
    const qint64 t = AddTitle(world.Db(), {.titolo = u"Blue"_qs});
    const qint64 first = AddRecipient(world.Db(), u"Anna"_qs);
    // The two names differ in case alone, so removing by name could hit the wrong one.
    const qint64 second = AddRecipient(world.Db(), u"ANNA"_qs);
    world.CloseDb();
    Entry e = Open(world, u"Blue"_qs, t, 1);
    ChooseRecipient(e.ui, second);
    e.ui.Button2->click();  // no question: removed at once
    QVERIFY(world.Dialogs().shown.isEmpty());
    QCOMPARE(e.ui.Button2->text(), u"Ripristina ..."_qs);
    // After the removal the window shows the removed recipients, so the count is 1 and the row
    // must carry the second number.
    QCOMPARE(e.ui.ndes->text(), u"1"_qs);
    QCOMPARE(e.ui.listaDest->item(0, 0)->text(), QString::number(second));
    ChooseRecipient(e.ui, second);
    e.ui.Button2->click();
    // Restoring leads back to the recipients present, both of them again.
    QCOMPARE(e.ui.Button2->text(), u"Elimina ..."_qs);
    QCOMPARE(e.ui.ndes->text(), u"2"_qs);
    Q_UNUSED(first);
}

void LoanEntryTest::namesakeTitleGetsTheLoan() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Doppio"_qs, .quantita = 1});
    // Same name but for the case, and a second number: the loan must go to the number handed over,
    // not to the first title found by name.
    const qint64 second = AddTitle(world.Db(), {.titolo = u"doppio"_qs, .quantita = 2});
    const qint64 anna = AddRecipient(world.Db(), u"Anna"_qs);
    world.CloseDb();
    Entry e = Open(world, u"doppio"_qs, second, 2);
    ChooseRecipient(e.ui, anna);
    Lend(e.ui);
    // value(0) gives a zeroed row if nothing was stored, so the comparison fails without an access
    // past the end.
    QCOMPARE(Loans(e.state->cntData()).value(0).materiale, second);
}

void LoanEntryTest::failedLoanKeepsWindowOpen() {
    TestWorld world;
    const qint64 t = AddTitle(world.Db(), {.titolo = u"Blue"_qs});
    const qint64 anna = AddRecipient(world.Db(), u"Anna"_qs);
    world.CloseDb();
    Entry e = Open(world, u"Blue"_qs, t, 1);
    // The trigger makes each insert into Promemoria fail with a known text, which must reach the
    // error dialog unchanged.
    e.state->cntData().Exec(
        u"CREATE TRIGGER NoLoan BEFORE INSERT ON Promemoria BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"_qs);
    ChooseRecipient(e.ui, anna);
    e.ui.BitBtn1->click();  // no register opens: the test would stop on it
    QCOMPARE(world.Dialogs().Errors(), QStringList{u"disco pieno"_qs});
    // The result is still 0 and the recipient still chosen, so the user can try again from the
    // same window.
    QCOMPARE(e.window->result(), 0);
    QCOMPARE(e.ui.destsel->text(), u"Anna"_qs);
    QVERIFY(Loans(e.state->cntData()).isEmpty());
}

void LoanEntryTest::recipientsListed() {
    TestWorld world;
    const qint64 t = AddTitle(world.Db(), {.titolo = u"Blue"_qs});
    // Quotes, percent sign, underscore and a character outside the basic plane must all come
    // through; the percent sign and underscore are wildcards in an SQL LIKE.
    const qint64 a = AddRecipient(world.Db(), u"Zoë \"Z\" 100%_😀"_qs);
    world.Db().Update(
        u"Destinatari"_qs, u"IDDestinatario"_qs, a,
        {{u"Telefono"_qs, u"+39 0"_qs}, {u"TipoContatto"_qs, u"ICQ"_qs}, {u"Contatto"_qs, u"12:34"_qs}});
    const qint64 b = AddRecipient(world.Db(), u"Bea"_qs);
    world.Db().Update(u"Destinatari"_qs, u"IDDestinatario"_qs, b, {{u"Contatto"_qs, u"bea"_qs}});
    AddRecipient(world.Db(), u"Via"_qs, u"Y"_qs);
    world.CloseDb();
    Entry e = Open(world, u"Blue"_qs, t, 1);
    // Via is marked as removed and not counted.
    QCOMPARE(e.window->ndes->text(), u"2"_qs);
    QList<QStringList> rows;
    for (int r = 0; r < e.window->listaDest->rowCount(); ++r) {
        QStringList cells;
        // item() returns null for a cell that was never filled, so empty fields need an item with
        // empty text.
        for (int c = 0; c < 6; ++c) cells.append(e.window->listaDest->item(r, c)->text());
        rows.append(cells);
    }
    // Rows come by number, not by name: Zoë before Bea. The last cell joins kind and contact as
    // "ICQ: 12:34"; with no kind stored, the contact stands alone.
    QCOMPARE(rows, (QList<QStringList>{{QString::number(a), u"Zoë \"Z\" 100%_😀"_qs, u"+39 0"_qs, u""_qs,
                                        u""_qs, u"ICQ: 12:34"_qs},
                                       {QString::number(b), u"Bea"_qs, u""_qs, u""_qs, u""_qs, u"bea"_qs}}));
}

// Widgets need a QApplication, which QTEST_MAIN creates when the program is built with Qt Widgets.
QTEST_MAIN(LoanEntryTest)
#include "loan_entry_test.moc"
