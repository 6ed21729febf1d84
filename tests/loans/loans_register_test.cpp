// The loans register: its two views, returns and restores by the loan's own numbers, the reset
// of one view, the recipient panel with its mail link, and the page it writes.
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "data/loans.h"
#include "loans/loans_register.h"
#include "tests/support/fake_state.h"
#include "tests/support/fixture.h"
#include "tests/support/loans_register_driver.h"
#include "tests/support/main_window_driver.h"

namespace {
// Members are destroyed in reverse order, so the window goes before the state it was given by
// reference. Keep state declared first.
struct Register {
    std::unique_ptr<FakeState> state;
    std::unique_ptr<TfrmPromemoria> window;
    LoansRegisterDriver ui;
};

// The state lives on the heap, so moving its pointer into the result leaves the address the window
// was given unchanged. Tests that add rows do so through world.Db() and close it before calling
// this; afterwards they read through state->cntData().
Register Open(TestWorld& world) {
    auto state = std::make_unique<FakeState>(world);
    auto window = std::make_unique<TfrmPromemoria>(*state, nullptr);
    const LoansRegisterDriver ui(*window);
    return Register{std::move(state), std::move(window), ui};
}

// The cells are the displayed texts, in the order loan number, quantity, recipient, title, date.
QList<QStringList> Rows(const LoansRegisterDriver& w) {
    QList<QStringList> rows;
    for (int r = 0; r < w.lista->model()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < w.lista->model()->columnCount(); ++c)
            cells.append(w.lista->model()->index(r, c).data().toString());
        rows.append(cells);
    }
    return rows;
}

// Finds the row by the loan number shown in column 0, so tests do not depend on the sort order.
// QFAIL returns only from this helper: the test is marked as failed but its next lines still run.
void SelectLoan(const LoansRegisterDriver& w, qint64 id) {
    for (int r = 0; r < w.lista->model()->rowCount(); ++r)
        if (w.lista->model()->index(r, 0).data().toString() == QString::number(id)) {
            w.lista->selectRow(r);
            return;
        }
    QFAIL(qPrintable(u"loan %1 not listed"_qs.arg(id)));
}

// Quantita and Eliminato of every loan, by IDPromemoria.
QMap<qint64, QString> Holdings(Database& db) {
    // A loan of three media still out reads "3 N", and one fully returned reads "0 Y". The map is
    // sorted by key, so keys() gives the loan numbers in ascending order.
    QMap<qint64, QString> holdings;
    Query q = db.Prepare(u"SELECT IDPromemoria, Quantita, Eliminato FROM Promemoria"_qs);
    while (q.Next()) holdings.insert(q.IntAt(0), u"%1 %2"_qs.arg(q.IntAt(1)).arg(q.TextAt(2)));
    return holdings;
}

// Recognises the view by what the window shows: Button1 names the other view, Button2 the action
// for this one, and the last column the kind of date. Button4, which writes the page, is enabled
// in this view.
bool ActiveView(const LoansRegisterDriver& w) {
    return w.Button1->text() == u"Visualizza prestiti rimossi"_qs &&
           w.Button2->text() == u"Elimina prestito effettuato"_qs && w.Button4->isEnabled() &&
           w.lista->model()->headerData(4, Qt::Horizontal).toString() == u"Data prestito:"_qs;
}
// The counterpart of ActiveView; here Button4 must be disabled.
bool ReturnedView(const LoansRegisterDriver& w) {
    return w.Button1->text() == u"Visualizza prestiti effettuati"_qs &&
           w.Button2->text() == u"Ripristina prestito cancellato"_qs && !w.Button4->isEnabled() &&
           w.lista->model()->headerData(4, Qt::Horizontal).toString() == u"Data restituzione:"_qs;
}
}  // namespace

// A function whose name ends in _data fills the table for the test of the same name, which then
// runs once for each row. Each run makes its own TestWorld and window, so no run sees the loans of
// another.
class LoansRegisterTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void listsBothViews();
    void emptyRegister();
    void returnAnswers_data();
    void returnAnswers();
    void restoreAnswers_data();
    void restoreAnswers();
    void namesakesActOnTheirOwnRows();
    void missingTitleAndRecipient();
    void resetRemovesOnlyTheView_data();
    void resetRemovesOnlyTheView();
    void nothingSelected();
    void panelAndMailLink();
    void writesThePage();
    void failedReturnReportedAndNothingStored();
    void everyColumnShowsWhole();
};

void LoansRegisterTest::listsBothViews() {
    TestWorld world;
    Database& db = world.Db();
    const qint64 t = AddTitle(db, {.titolo = u"Kind of Blue"_qs, .quantita = 4});
    const qint64 anna = AddRecipient(db, u"Anna"_qs, u"Y"_qs);  // removed recipients still show their name
    const qint64 a = AddLoan(db, t, anna, 2);
    // Quantity 0 with the mark Y makes this a returned loan, so it must appear in the second view
    // and not in the first.
    const qint64 b = AddLoan(db, t, anna, 0, u"Y"_qs);
    db.Update(u"Promemoria"_qs, u"IDPromemoria"_qs, a,
              {{u"DataInserimento"_qs, QDateTime(QDate(2024, 5, 6), QTime(10, 0))}});
    // Added last but dated 01/02/24, before the 06/05/24 just given to the other loan. It must be
    // listed first, which shows that the order follows the date and not the order of entry.
    const qint64 older = AddLoan(db, t, anna, 1);
    world.CloseDb();
    Register r = Open(world);
    QCOMPARE(r.window->windowTitle(), u"Promemoria prestiti"_qs);
    QVERIFY(ActiveView(r.ui));
    QCOMPARE(
        Rows(r.ui),
        (QList<QStringList>{{QString::number(older), u"1"_qs, u"Anna"_qs, u"Kind of Blue"_qs, u"01/02/24"_qs},
                            {QString::number(a), u"2"_qs, u"Anna"_qs, u"Kind of Blue"_qs, u"06/05/24"_qs}}));
    // Counts loans, not media: the two rows hold 1 and 2 media, and the label says 2.
    QCOMPARE(r.ui.npres->text(), u"2"_qs);
    r.ui.Button1->click();
    QVERIFY(ReturnedView(r.ui));
    QCOMPARE(
        Rows(r.ui),
        (QList<QStringList>{{QString::number(b), u"0"_qs, u"Anna"_qs, u"Kind of Blue"_qs, u"01/02/24"_qs}}));
    QCOMPARE(r.ui.npres->text(), u"1"_qs);
    // The same button leads back, so the switch is tested in both directions.
    r.ui.Button1->click();
    QVERIFY(ActiveView(r.ui));
}

void LoansRegisterTest::emptyRegister() {
    TestWorld world;
    Register r = Open(world);
    QCOMPARE(r.window->lista->model()->rowCount(), 0);
    QCOMPARE(r.window->npres->text(), u"0"_qs);
    // With no loan selected, each label of the recipient panel shows its placeholder.
    for (auto [label, text] : {std::pair{r.window->lnome, u"(nome)"_qs},
                               {r.window->lindirizzo, u"(indirizzo)"_qs},
                               {r.window->lemail, u"(email)"_qs},
                               {r.window->ltelefono, u"(telefono)"_qs},
                               {r.window->lcontatto, u"(contatto)"_qs}})
        QCOMPARE(label->text(), text);
}

void LoansRegisterTest::returnAnswers_data() {
    QTest::addColumn<int>("held");
    QTest::addColumn<QVariant>("answer");  // null: Cancel
    QTest::addColumn<QString>("after");    // Quantita and Eliminato
    QTest::addColumn<bool>("returnedViewShown");
    QTest::addColumn<QStringList>("errors");
    const QStringList none;
    const QStringList invalid{u"Devi inserire un numero valido."_qs};
    // A single medium leaves nothing to ask, so the queued answer stays unused and the loan is
    // closed at once.
    QTest::newRow("one medium, no question") << 1 << QVariant(u"unused"_qs) << u"0 Y"_qs << true << none;
    QTest::newRow("2 of 5") << 5 << QVariant(u"2"_qs) << u"3 N"_qs << false << none;
    QTest::newRow("all 5") << 5 << QVariant(u"5"_qs) << u"0 Y"_qs << true << none;
    // An answer above the number held is cut down to it: 9 becomes 5, and 5 - 5 leaves 0, which
    // closes the loan.
    QTest::newRow("more than held") << 5 << QVariant(u"9"_qs) << u"0 Y"_qs << true << none;
    // Zero and negative answers are raised to 1, so 5 - 1 leaves 4 and the loan stays open.
    QTest::newRow("0 returns 1") << 5 << QVariant(u"0"_qs) << u"4 N"_qs << false << none;
    QTest::newRow("-5 returns 1") << 5 << QVariant(u"-5"_qs) << u"4 N"_qs << false << none;
    QTest::newRow("Cancel changes nothing") << 5 << QVariant() << u"5 N"_qs << false << none;
    // Empty text is not the same as Cancel: it is reported as an invalid number, while Cancel ends
    // without a message.
    QTest::newRow("empty") << 5 << QVariant(u""_qs) << u"5 N"_qs << false << invalid;
    QTest::newRow("abc") << 5 << QVariant(u"abc"_qs) << u"5 N"_qs << false << invalid;
    // Only plain whole numbers count; exponent notation is refused, not read as 1000.
    QTest::newRow("1e3") << 5 << QVariant(u"1e3"_qs) << u"5 N"_qs << false << invalid;
    // 99999999999 does not fit a 32-bit int, whose largest value is 2147483647. It is refused as
    // invalid, not cut down to the number held as 9 is.
    QTest::newRow("beyond whole numbers")
        << 5 << QVariant(u"99999999999"_qs) << u"5 N"_qs << false << invalid;
}

void LoansRegisterTest::returnAnswers() {
    QFETCH(int, held);
    QFETCH(QVariant, answer);
    QFETCH(QString, after);
    QFETCH(bool, returnedViewShown);
    QFETCH(QStringList, errors);
    TestWorld world;
    const qint64 t = AddTitle(world.Db(), {.titolo = u"Blue"_qs, .quantita = 5});
    const qint64 loan = AddLoan(world.Db(), t, AddRecipient(world.Db(), u"Anna"_qs), held);
    world.CloseDb();
    Register r = Open(world);
    SelectLoan(r.ui, loan);
    // Must be queued before the click, because the dialog takes its answer while the click is
    // being handled.
    world.Dialogs().answers.enqueue(answer);
    r.ui.Button2->click();
    QCOMPARE(Holdings(r.state->cntData()).value(loan), after);
    QCOMPARE(world.Dialogs().Errors(), errors);
    // The question names both title and recipient, and appears only when more than one medium is
    // held.
    if (held > 1) {
        const auto input = world.Dialogs().shown.first();
        QCOMPARE(input.caption, u"Numero restituzioni"_qs);
        QCOMPARE(input.text, u"N. supporti di Blue restituiti da Anna :"_qs);
    } else {
        QVERIFY(world.Dialogs().shown.isEmpty());
    }
    // A full return switches the window to the returned loans; a partial, cancelled or refused one
    // stays where it was.
    QVERIFY(returnedViewShown ? ReturnedView(r.ui) : ActiveView(r.ui));
    // After a completed return the selection is gone and the panel shows its placeholders. Cancel
    // and invalid answers are left out of this check.
    if (errors.isEmpty() && answer.isValid()) QCOMPARE(r.ui.lnome->text(), u"(nome)"_qs);
}

void LoansRegisterTest::restoreAnswers_data() {
    QTest::addColumn<int>("quantity");
    QTest::addColumn<int>("lentElsewhere");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("errors");
    const QStringList none;
    QTest::newRow("default restores 1") << 3 << 0 << QVariant(u"1"_qs) << u"1 N"_qs << none;
    // Of 3 media 1 is lent to someone else, so 3 - 1 = 2 are free and the answer 7 is cut down to
    // 2.
    QTest::newRow("capped at available") << 3 << 1 << QVariant(u"7"_qs) << u"2 N"_qs << none;
    // As with returns, an answer below 1 counts as 1.
    QTest::newRow("0 restores 1") << 3 << 0 << QVariant(u"0"_qs) << u"1 N"_qs << none;
    QTest::newRow("Cancel changes nothing") << 3 << 0 << QVariant() << u"0 Y"_qs << none;
    QTest::newRow("not a number") << 3 << 0 << QVariant(u"due"_qs) << u"0 Y"_qs
                                  << QStringList{u"Devi inserire un numero valido."_qs};
    // Both media are out on the other loan, so 2 - 2 = 0 are free. The restore is refused and the
    // loan keeps its mark Y.
    QTest::newRow("none available")
        << 2 << 2 << QVariant(u"1"_qs) << u"0 Y"_qs
        << QStringList{
               u"Impossibile ripristinare il prestito. Sono già stati prestati tutti i "
               u"supporti di Blue ."_qs};
}

void LoansRegisterTest::restoreAnswers() {
    QFETCH(int, quantity);
    QFETCH(int, lentElsewhere);
    QFETCH(QVariant, answer);
    QFETCH(QString, after);
    QFETCH(QStringList, errors);
    TestWorld world;
    const qint64 t = AddTitle(world.Db(), {.titolo = u"Blue"_qs, .quantita = quantity});
    const qint64 anna = AddRecipient(world.Db(), u"Anna"_qs);
    const qint64 loan = AddLoan(world.Db(), t, anna, 0, u"Y"_qs);
    // The second loan goes to another recipient, so free media must be worked out over all loans
    // of the title and not just Anna's.
    if (lentElsewhere > 0) AddLoan(world.Db(), t, AddRecipient(world.Db(), u"Marco"_qs), lentElsewhere);
    world.CloseDb();
    Register r = Open(world);
    // The window opens on the active loans, where this one is not listed, so the view must be
    // switched before selecting.
    r.ui.Button1->click();
    SelectLoan(r.ui, loan);
    world.Dialogs().answers.enqueue(answer);
    r.ui.Button2->click();
    QCOMPARE(Holdings(r.state->cntData()).value(loan), after);
    QCOMPARE(world.Dialogs().Errors(), errors);
    // The stored mark tells whether the restore took place: only then does the window go back to
    // the active loans.
    const bool restored = after.endsWith(u'N');
    QVERIFY(restored ? ActiveView(r.ui) : ReturnedView(r.ui));
    // This includes Cancel, where the question is shown but nothing changes. In the refused cases
    // only the error is checked.
    if (errors.isEmpty()) {
        QCOMPARE(world.Dialogs().shown.first().caption, u"Numero prestiti"_qs);
        QCOMPARE(world.Dialogs().shown.first().text, u"N. supporti di Blue riprestati a Anna :"_qs);
    }
}

// Rows must be tied to the loan's own title and recipient numbers; a lookup by name could reach
// the wrong one of each pair.
void LoansRegisterTest::namesakesActOnTheirOwnRows() {
    TestWorld world;
    Database& db = world.Db();
    // Two titles and two recipients of one name: the second title has media free, the first not.
    const qint64 first = AddTitle(db, {.titolo = u"Doppio"_qs, .quantita = 1});
    const qint64 second = AddTitle(db, {.titolo = u"Doppio"_qs, .quantita = 3});
    const qint64 anna1 = AddRecipient(db, u"Anna"_qs);
    // Differs from the first recipient only in case, so a search that ignores case would match
    // both.
    const qint64 anna2 = AddRecipient(db, u"anna"_qs);
    db.Update(u"Destinatari"_qs, u"IDDestinatario"_qs, anna1, {{u"Email"_qs, u"prima@example.org"_qs}});
    db.Update(u"Destinatari"_qs, u"IDDestinatario"_qs, anna2, {{u"Email"_qs, u"seconda@example.org"_qs}});
    // Takes the only medium of the first title. A restore that looked up "Doppio" and found this
    // title would be refused.
    AddLoan(db, first, anna1, 1);
    const qint64 returned = AddLoan(db, second, anna2, 0, u"Y"_qs);
    world.CloseDb();
    Register r = Open(world);
    r.ui.Button1->click();
    SelectLoan(r.ui, returned);
    // The two recipients have different addresses, so this shows which one the panel has read.
    QCOMPARE(r.ui.lemail->text(), u"seconda@example.org"_qs);
    // The second title has 3 media, all free, so 2 are granted in full.
    world.Dialogs().answers.enqueue(u"2"_qs);
    r.ui.Button2->click();
    QVERIFY(world.Dialogs().Errors().isEmpty());
    QCOMPARE(Holdings(r.state->cntData()).value(returned), u"2 N"_qs);
    QCOMPARE(TitleActiveLoans(r.state->cntData(), second).quantity, 2);
}

void LoansRegisterTest::missingTitleAndRecipient() {
    TestWorld world;
    // No title 99 or recipient 77 exists, so the loan points at nothing on either side.
    const qint64 loan = AddLoan(world.Db(), 99, 77, 2);
    world.CloseDb();
    Register r = Open(world);
    // The slice leaves out the loan number and the date. If no row is listed, value(0) gives an
    // empty list and the comparison fails without indexing out of range.
    QCOMPARE(Rows(r.ui).value(0).mid(1, 3),
             (QStringList{u"2"_qs, u"(sconosciuto)"_qs, u"(non definito)"_qs}));
    SelectLoan(r.ui, loan);
    QCOMPARE(r.ui.lnome->text(), u"(sconosciuto)"_qs);
    QCOMPARE(r.ui.lcontatto->text(), u"(nessuno)"_qs);
    world.Dialogs().answers.enqueue(u"2"_qs);
    // Such a loan can still be returned: both media come back, 2 - 2 = 0, and it is marked Y.
    r.ui.Button2->click();
    QCOMPARE(Holdings(r.state->cntData()).value(loan), u"0 Y"_qs);
    QVERIFY(ReturnedView(r.ui));
}

void LoansRegisterTest::resetRemovesOnlyTheView_data() {
    QTest::addColumn<bool>("activeView");
    QTest::addColumn<bool>("yes");
    QTest::newRow("active, yes") << true << true;
    QTest::newRow("returned, yes") << false << true;
    QTest::newRow("active, no") << true << false;
}

void LoansRegisterTest::resetRemovesOnlyTheView() {
    QFETCH(bool, activeView);
    QFETCH(bool, yes);
    TestWorld world;
    const qint64 t = AddTitle(world.Db(), {.quantita = 5});
    const qint64 anna = AddRecipient(world.Db(), u"Anna"_qs);
    const qint64 active = AddLoan(world.Db(), t, anna, 1);
    // One loan of each kind is stored, so the one outside the view shown can be seen to survive.
    const qint64 returned = AddLoan(world.Db(), t, anna, 0, u"Y"_qs);
    world.CloseDb();
    Register r = Open(world);
    if (!activeView) r.ui.Button1->click();
    world.Dialogs().answers.enqueue(yes);
    r.ui.Button3->click();
    // If no dialog was shown, value(0) gives a default entry, and the checks below fail instead of
    // reading past the list.
    const auto question = world.Dialogs().shown.value(0);
    QCOMPARE(question.kind, ScriptedDialogs::Kind::YesNo);
    QVERIFY(question.byDefault == DefaultAnswer::No);  // nothing brings the loans back
    QCOMPARE(question.caption,
             activeView ? u"Elimina prestiti effettuati"_qs : u"Elimina prestiti restituiti"_qs);
    QCOMPARE(question.text,
             u"Sei sicuro di voler cancellare tutti i prestiti %1 ancora presenti nel database? "
             u"ATTENZIONE! Questa operazione è irreversibile."_qs.arg(activeView ? u"non restituiti"_qs
                                                                                 : u"restituiti"_qs));
    // The keys come sorted, and the active loan was added first, so {active, returned} is the
    // expected order after a No.
    const QList<qint64> left = Holdings(r.state->cntData()).keys();
    if (!yes)
        QCOMPARE(left, (QList<qint64>{active, returned}));
    else
        QCOMPARE(left, QList<qint64>{activeView ? returned : active});
    // After a Yes the view shown is empty, although the loan of the other kind is still stored.
    QCOMPARE(r.ui.lista->model()->rowCount(), yes ? 0 : 1);
}

void LoansRegisterTest::nothingSelected() {
    TestWorld world;
    AddLoan(world.Db(), AddTitle(world.Db(), {}), AddRecipient(world.Db(), u"Anna"_qs), 1);
    world.CloseDb();
    Register r = Open(world);
    // No row has been selected, so the click must end in the message, with the loan still at 1
    // medium and marked N.
    r.ui.Button2->click();
    QCOMPARE(world.Dialogs().Messages(), QStringList{u"Seleziona un titolo prestato."_qs});
    QCOMPARE(Holdings(r.state->cntData()).first(), u"1 N"_qs);
}

void LoansRegisterTest::panelAndMailLink() {
    TestWorld world;
    Database& db = world.Db();
    const qint64 anna = AddRecipient(db, u"Anna"_qs);
    // The address carries what would be a copy recipient and a body if a mail program read its
    // question mark as the start of the header fields.
    db.Update(u"Destinatari"_qs, u"IDDestinatario"_qs, anna,
              {{u"Email"_qs, u"anna@example.org?cc=altri@example.org&body=x"_qs},
               {u"Indirizzo"_qs, u"Via Roma 1"_qs},
               {u"Telefono"_qs, u"0123"_qs},
               {u"TipoContatto"_qs, u"ICQ"_qs},
               {u"Contatto"_qs, u"12345"_qs}});
    const qint64 loan = AddLoan(db, AddTitle(db, {}), anna, 1);
    world.CloseDb();
    Register r = Open(world);
    SelectLoan(r.ui, loan);
    QCOMPARE(r.ui.lnome->text(), u"Anna"_qs);
    QCOMPARE(r.ui.lindirizzo->text(), u"Via Roma 1"_qs);
    QCOMPARE(r.ui.ltelefono->text(), u"0123"_qs);
    QCOMPARE(r.ui.lcontatto->text(), u"ICQ: 12345"_qs);
    // The question mark arrives as %3F, so the "&" and "=" after it remain part of the address.
    QTest::mouseClick(r.ui.lemail, Qt::LeftButton);
    // The stored text stays one address: it cannot add a copy or a body to the mail.
    QCOMPARE(world.Dialogs().Texts(ScriptedDialogs::Kind::Open),
             QStringList{u"mailto:anna@example.org%3Fcc=altri@example.org&body=x"_qs});
    // Without a selection the panel returns to its placeholders, and the click below must open
    // nothing: the count of opened links stays at 1.
    r.ui.lista->clearSelection();
    QCOMPARE(r.ui.lemail->text(), u"(email)"_qs);
    QCOMPARE(r.ui.lcontatto->text(), u"(contatto)"_qs);
    QTest::mouseClick(r.ui.lemail, Qt::LeftButton);
    QCOMPARE(world.Dialogs().Texts(ScriptedDialogs::Kind::Open).size(), 1);
}

void LoansRegisterTest::writesThePage() {
    TestWorld world;
    const qint64 t = AddTitle(world.Db(), {.titolo = u"Rock & <Roll>"_qs, .quantita = 2});
    AddLoan(world.Db(), t, AddRecipient(world.Db(), u"Anna"_qs), 2);
    world.CloseDb();
    Register r = Open(world);
    const QString path = world.Folder() + u"prestiti.htm"_qs;
    // Answers are used in the order they are queued: first the path for the save dialog, then the
    // OK to viewing the file.
    world.Dialogs().answers.enqueue(path);
    world.Dialogs().answers.enqueue(true);
    r.ui.Button4->click();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray page = file.readAll();
    QVERIFY(page.contains("<div class=\"testo\">Rock &amp; &lt;Roll&gt;</div></td>\r\n"));
    // One loan of 2 media counts as 1.
    QVERIFY(page.contains("N. titoli prestati: <b>1</b>"));
    // Entry 0 is the save dialog, so the question about the new file is entry 1.
    const auto question = world.Dialogs().shown.at(1);
    QCOMPARE(question.kind, ScriptedDialogs::Kind::OkCancel);
    QCOMPARE(question.caption, u"File creato"_qs);
    QCOMPARE(question.text,
             u"Elenco titoli prestati salvato in %1 . Vuoi visualizzare il file ora?"_qs.arg(path));
    QCOMPARE(world.Dialogs().Texts(ScriptedDialogs::Kind::Open), QStringList{path});

    // Cancelled save dialog: nothing written, nothing asked.
    world.Dialogs().shown.clear();
    // The first page is removed so that a file found at this path afterwards could only come from
    // the second click. No answer is queued for it, which stands for Cancel.
    QFile::remove(path);
    r.ui.Button4->click();
    QCOMPARE(world.Dialogs().shown.size(), 1);
    QVERIFY(!QFile::exists(path));
}

void LoansRegisterTest::failedReturnReportedAndNothingStored() {
    TestWorld world;
    const qint64 loan =
        AddLoan(world.Db(), AddTitle(world.Db(), {.quantita = 3}), AddRecipient(world.Db(), u"Anna"_qs), 3);
    world.CloseDb();
    Register r = Open(world);
    // Set up after the window is open and on the database it uses. It blocks only updates of
    // Promemoria, so the list can still be read, and the text given to RAISE is the message the
    // user must see.
    r.state->cntData().Exec(
        u"CREATE TRIGGER NoReturn BEFORE UPDATE ON Promemoria BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"_qs);
    SelectLoan(r.ui, loan);
    world.Dialogs().answers.enqueue(u"1"_qs);
    r.ui.Button2->click();
    QCOMPARE(world.Dialogs().Errors(), QStringList{u"disco pieno"_qs});
    // With 1 of 3 returned the loan would read "2 N"; "3 N" shows that the failed update left no
    // trace.
    QCOMPARE(Holdings(r.state->cntData()).value(loan), u"3 N"_qs);
    // The window must not behave as after a completed return: same view, loan still listed.
    QVERIFY(ActiveView(r.ui));
    QCOMPARE(r.ui.lista->model()->rowCount(), 1);
}

void LoansRegisterTest::everyColumnShowsWhole() {
    TestWorld world;
    Register r = Open(world);
    r.window->show();
    // The columns get their real widths only once the window has been laid out on screen, so they
    // are measured after it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(r.window.get()));
    const QHeaderView* header = r.window->lista->horizontalHeader();
    // The columns together must fit the visible width, otherwise the table would need scrolling
    // sideways.
    QVERIFY2(header->length() <= r.window->lista->viewport()->width(),
             qPrintable(u"%1 > %2"_qs.arg(header->length()).arg(r.window->lista->viewport()->width())));
    // The title stretches: it gets at least its own design width.
    QVERIFY(header->sectionSize(3) >= header->sectionSize(2));
}

// Defines main() for this file, which makes it a separate test program with its own application
// object.
QTEST_MAIN(LoansRegisterTest)
#include "loans_register_test.moc"
