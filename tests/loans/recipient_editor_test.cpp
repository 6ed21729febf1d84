// The recipient editor: adding, bringing back and modifying recipients by their own numbers, and
// the refusals that keep what was typed.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "data/recipients.h"
#include "loans/recipient_editor.h"
#include "tests/support/fake_state.h"
#include "tests/support/fixture.h"
#include "tests/support/main_window_driver.h"
#include "tests/support/recipient_editor_driver.h"
#include "ui/modal_result.h"

namespace {
// The window is built on a reference to the state, so the state is declared first and destroyed
// last. Both sit on the heap, so their addresses stay the same when Open returns the Editor by
// value.
struct Editor {
    std::unique_ptr<FakeState> state;
    std::unique_ptr<TfrmAggiungiDes> window;
    RecipientEditorDriver ui;
};

Editor Open(TestWorld& world) {
    auto state = std::make_unique<FakeState>(world);
    auto window = std::make_unique<TfrmAggiungiDes>(*state, nullptr);
    const RecipientEditorDriver ui(*window);
    return Editor{std::move(state), std::move(window), ui};
}

// One query returns the recipients of one flag, so both flags are read and the lists joined.
// Sorting by id then gives a fixed order; without it a removed recipient would follow the live
// ones whatever its number.
QList<RecipientRecord> All(Database& db) {
    QList<RecipientRecord> all;
    for (const DeletedFlag flag : {DeletedFlag::No, DeletedFlag::Yes})
        for (const RecipientRecord& r : RecipientsWithFlag(db, flag)) all.append(r);
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return all;
}

// Joins name and stored flag, as in "Anna/N", so one comparison checks who is stored, in which
// order, and whether removed.
QStringList Names(Database& db) {
    QStringList names;
    for (const RecipientRecord& r : All(db)) names.append(r.nome + u'/' + StoredFlag(r.eliminato));
    return names;
}
}  // namespace

class RecipientEditorTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void designed();
    void addsEveryField();
    void addWithNameOnly();
    void refusalsKeepWhatWasTyped_data();
    void refusalsKeepWhatWasTyped();
    void removedNamesakeComesBack();
    void modifyByNumber();
    void modifyVanishedRecipient();
    void failedStoreReported();
};

void RecipientEditorTest::designed() {
    TestWorld world;
    Editor e = Open(world);
    QCOMPARE(e.window->windowTitle(), u"Aggiungi destinatario"_qs);
    QCOMPARE(e.window->gb->title(), u"Aggiungi destinatario al database"_qs);
    QCOMPARE(e.window->BitBtn1->text(), u"&Aggiungi"_qs);
    QCOMPARE(e.window->BitBtn2->text(), u"&Annulla"_qs);
    QCOMPARE(ComboEntries(e.window->cbtc),
             (QStringList{u"ICQ"_qs, u"MSN"_qs, u"AIM"_qs, u"IRC"_qs, u"Jabber"_qs, u"Yahoo"_qs, u"Toc"_qs,
                          u"Gadu-Gadu"_qs, u"Skype"_qs}));
    // These limits are what addsEveryField relies on when it fills the phone with 25 characters
    // and the address with 255.
    QCOMPARE(CharactersTaken(e.window->txtName), 50);
    QCOMPARE(CharactersTaken(e.window->txtTel), 25);
    QCOMPARE(CharactersTaken(e.window->txtEmail), 100);
    QCOMPARE(CharactersTaken(e.window->txtAddress), 255);
    QCOMPARE(CharactersTaken(e.window->txtcontatto), 50);
    QCOMPARE(e.window->txtName->accessibleName(), u"Nome"_qs);
    // Cancelling gives mrAbort, not 0, because the tests below read 0 as a window that is still
    // open.
    e.window->BitBtn2->click();
    QCOMPARE(e.window->result(), int(mrAbort));
}

void RecipientEditorTest::addsEveryField() {
    TestWorld world;
    Editor e = Open(world);
    // Quotes, percent sign and underscore mean something in SQL text or LIKE patterns, and the
    // emoji takes two UTF-16 units; the name must still come back unchanged.
    const QString name = u"Zoë \"Z\" 100%_😀"_qs + QString(50 - 16, u'x');
    e.ui.txtName->setText(name);
    e.ui.txtTel->setText(QString(25, u'9'));
    e.ui.txtEmail->setText(u"zoe@example.org"_qs);
    // Each "à" takes two bytes in UTF-8, so a limit counted in bytes instead of characters would
    // cut this address.
    e.ui.txtAddress->setText(QString(255, u'à'));
    e.ui.txtcontatto->setText(u" 12:34 "_qs);
    e.ui.cbtc->setEditText(u"Mastodon"_qs);  // typed, not in the list
    e.ui.BitBtn1->click();
    QCOMPARE(world.Dialogs().Messages(), QStringList{u"Destinatario aggiunto"_qs});
    QCOMPARE(e.window->result(), int(mrOk));
    const QList<RecipientRecord> all = All(e.state->cntData());
    QCOMPARE(all.size(), 1);
    QCOMPARE(all[0].nome, name);
    QCOMPARE(all[0].telefono, QString(25, u'9'));
    QCOMPARE(all[0].email, u"zoe@example.org"_qs);
    QCOMPARE(all[0].indirizzo, QString(255, u'à'));
    QCOMPARE(all[0].contatto, u" 12:34"_qs);  // as typed; the column's padding is not kept
    QCOMPARE(all[0].tipoContatto, u"Mastodon"_qs);
    QCOMPARE(all[0].eliminato, DeletedFlag::No);
}

void RecipientEditorTest::addWithNameOnly() {
    TestWorld world;
    Editor e = Open(world);
    e.ui.txtName->setText(u"Anna"_qs);
    e.ui.BitBtn1->click();
    // On an empty list value(0) gives a default record, so an add that stored nothing shows up as
    // a wrong name, not as an access out of range.
    const RecipientRecord r = All(e.state->cntData()).value(0);
    // QString compares null and empty as equal, so this accepts either for the boxes left blank.
    QCOMPARE((QStringList{r.nome, r.telefono, r.email, r.indirizzo, r.contatto, r.tipoContatto}),
             (QStringList{u"Anna"_qs, u""_qs, u""_qs, u""_qs, u""_qs, u""_qs}));
}

void RecipientEditorTest::refusalsKeepWhatWasTyped_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << u""_qs << u"Devi inserire il nome del destinatario."_qs;
    QTest::newRow("blank") << u"   "_qs << u"Devi inserire il nome del destinatario."_qs;
    QTest::newRow("present, other case") << u"ANNA"_qs << u"Esiste già un destinatario di nome ANNA."_qs;
}

// Two namesakes are stored, one live and one removed, and the phone is typed as well to show that
// a refusal clears no other box.
void RecipientEditorTest::refusalsKeepWhatWasTyped() {
    QFETCH(QString, name);
    QFETCH(QString, error);
    TestWorld world;
    AddRecipient(world.Db(), u"Anna"_qs);
    AddRecipient(world.Db(), u"anna"_qs, u"Y"_qs);  // a removed namesake does not make it free
    world.CloseDb();
    Editor e = Open(world);
    e.ui.txtName->setText(name);
    e.ui.txtTel->setText(u"0123"_qs);
    e.ui.BitBtn1->click();
    // Comparing the whole list also proves that the refusal was told exactly once.
    QCOMPARE(world.Dialogs().Errors(), QStringList{error});
    QVERIFY(world.Dialogs().Messages().isEmpty());
    QCOMPARE(e.window->result(), 0);  // still open
    QCOMPARE(e.ui.txtName->text(), name);
    QCOMPARE(e.ui.txtTel->text(), u"0123"_qs);
    // "ANNA" matches both stored names when case is ignored. The live one must win: nothing is
    // added, and the removed "anna" stays removed.
    QCOMPARE(Names(e.state->cntData()), (QStringList{u"Anna/N"_qs, u"anna/Y"_qs}));
}

void RecipientEditorTest::removedNamesakeComesBack() {
    TestWorld world;
    const qint64 id = AddRecipient(world.Db(), u"Anna"_qs, u"Y"_qs);
    // The stored phone differs from the one typed below, so the test can tell which of the two
    // survives.
    world.Db().Update(u"Destinatari"_qs, u"IDDestinatario"_qs, id, {{u"Telefono"_qs, u"111"_qs}});
    world.CloseDb();
    Editor e = Open(world);
    e.ui.txtName->setText(u"anna"_qs);
    e.ui.txtTel->setText(u"222"_qs);
    e.ui.BitBtn1->click();
    QCOMPARE(world.Dialogs().Messages(), QStringList{u"Destinatario aggiunto"_qs});
    const QList<RecipientRecord> all = All(e.state->cntData());
    QCOMPARE(all.size(), 1);
    // Only the flag changes: the record returns with its own spelling and phone, and the typed
    // "anna" and "222" are dropped.
    QCOMPARE(all[0].nome, u"Anna"_qs);
    QCOMPARE(all[0].telefono, u"111"_qs);
    QCOMPARE(all[0].eliminato, DeletedFlag::No);
}

void RecipientEditorTest::modifyByNumber() {
    TestWorld world;
    AddRecipient(world.Db(), u"Anna"_qs);
    // Two recipients share the name and differ by number and flag, so a change made by name could
    // land on the wrong one.
    const qint64 second = AddRecipient(world.Db(), u"Anna"_qs, u"Y"_qs);
    world.Db().Update(u"Destinatari"_qs, u"IDDestinatario"_qs, second,
                      {{u"TipoContatto"_qs, u"icq"_qs}, {u"Contatto"_qs, u"42"_qs}});
    world.CloseDb();
    Editor e = Open(world);
    e.window->EditRecipient(*LoadRecipient(e.state->cntData(), second));
    QCOMPARE(e.window->windowTitle(), u"Modifica destinatario"_qs);
    QCOMPARE(e.ui.BitBtn1->text(), u"&Modifica"_qs);
    QCOMPARE(e.ui.cbtc->currentIndex(), 0);  // "ICQ", letter case aside
    QCOMPARE(e.ui.txtcontatto->text(), u"42"_qs);
    e.ui.txtName->setText(u"Anna Bianchi"_qs);
    e.ui.BitBtn1->click();
    QCOMPARE(world.Dialogs().Messages(), QStringList{u"Destinatario modificato correttamente."_qs});
    // Saving renames the second record and also turns its flag from Y to N, while the first Anna
    // stays as it was.
    QCOMPARE(Names(e.state->cntData()), (QStringList{u"Anna/N"_qs, u"Anna Bianchi/N"_qs}));
}

void RecipientEditorTest::modifyVanishedRecipient() {
    TestWorld world;
    const qint64 id = AddRecipient(world.Db(), u"Anna"_qs);
    world.CloseDb();
    Editor e = Open(world);
    e.window->EditRecipient(*LoadRecipient(e.state->cntData(), id));
    // The row goes after the form was filled, so the save holds a number that no longer exists.
    e.state->cntData().Exec(u"DELETE FROM Destinatari"_qs);
    e.ui.BitBtn1->click();
    QCOMPARE(world.Dialogs().Errors(), QStringList{u"Non hai scelto un destinatario valido."_qs});
    // The table stays empty, so a failed change does not turn into an add.
    QVERIFY(All(e.state->cntData()).isEmpty());
}

void RecipientEditorTest::failedStoreReported() {
    TestWorld world;
    Editor e = Open(world);
    // The trigger makes every insert abort with a known text, which must then reach the user word
    // for word.
    e.state->cntData().Exec(
        u"CREATE TRIGGER NoAdd BEFORE INSERT ON Destinatari BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"_qs);
    e.ui.txtName->setText(u"Anna"_qs);
    e.ui.BitBtn1->click();
    QCOMPARE(world.Dialogs().Errors(), QStringList{u"disco pieno"_qs});
    QVERIFY(world.Dialogs().Messages().isEmpty());
    // With the window open and the name still in its box, the user can try again without retyping.
    QCOMPARE(e.window->result(), 0);
    QCOMPARE(e.ui.txtName->text(), u"Anna"_qs);
}

// The moc include has to follow in this source, because the Q_OBJECT class is defined here and not
// in a header.
QTEST_MAIN(RecipientEditorTest)
#include "recipient_editor_test.moc"
