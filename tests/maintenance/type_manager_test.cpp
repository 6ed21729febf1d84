// The types manager: add, revive, rename, delete, restore and reorder, found by IDTipo.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "entry/type_manager.h"
#include "maintenance/advanced_settings.h"
#include "tests/support/fake_state.h"
#include "tests/support/fixture.h"
#include "tests/support/main_window_driver.h"

namespace {
// Rows of Tipi as "Descrizione:Ordine:Eliminato".
void SetTypes(TestWorld& world, const QStringList& rows) {
    // The types supplied with the catalogue go first, so that lists and counts depend on the given
    // rows alone.
    world.Db().Exec(u"DELETE FROM Tipi"_qs);
    // The rows are added in the order given, the order Stored reads them back in. The colon
    // divides the fields, so a description must not contain one.
    for (const QString& row : rows)
        AddType(world.Db(), row.section(u':', 0, 0), row.section(u':', 1, 1).toLongLong(),
                row.section(u':', 2, 2));
}

// The entries in the order shown, of whichever view, present or deleted, the window is in.
QStringList Entries(const TfrmTypeManager& w) {
    QStringList entries;
    for (int i = 0; i < w.lbTypes->count(); ++i) entries.append(w.lbTypes->item(i)->text());
    return entries;
}

// Sorted by number and not by Ordine, deleted types included: a moved type shows as a changed
// middle field, not as a row in another place.
QStringList Stored(TestWorld& world) {
    QStringList rows;
    Query q = world.Db().Prepare(u"SELECT Descrizione, Ordine, Eliminato FROM Tipi ORDER BY IDTipo"_qs);
    while (q.Next()) rows.append(q.TextAt(0) + u':' + q.TextAt(1) + u':' + q.TextAt(2));
    return rows;
}

// Asks for the selected item and not for the current one, since a list can have a current row that
// is not selected. -1 means no selection.
int SelectedRow(const TfrmTypeManager& w) {
    const auto selected = w.lbTypes->selectedItems();
    return selected.isEmpty() ? -1 : w.lbTypes->row(selected.first());
}
}  // namespace

class TypeManagerTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void add_data();
    void add();
    void renameById();
    void clickShowsClickedType();
    void moveEqualNeighbours();
    void everyTypeDeleted();
    void deleteSaysTitlesOfType_data();
    void deleteSaysTitlesOfType();
    void mainWindowFollows();
};

void TypeManagerTest::add_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("stored");  // the row of the typed name afterwards
    QTest::addColumn<int>("selected");
    // "a" is refused because "A" is present: the case makes no difference, and the stored row
    // stays as it was.
    QTest::newRow("present in another case") << u"a"_qs << QStringList{u"A"_qs, u"B"_qs, u"D"_qs}
                                             << u"Tipo già presente nel database."_qs << u"A:1:N"_qs << 0;
    // "DVD" finds the deleted "dvd". That row comes back with its own spelling and its Ordine 2,
    // so it stands between A and B again, and no row is selected.
    QTest::newRow("deleted type revived at its place")
        << u"DVD"_qs << QStringList{u"A"_qs, u"dvd"_qs, u"B"_qs, u"D"_qs} << QString() << u"dvd:2:N"_qs << -1;
    // Deleted types keep their rows, so five are stored though only three are listed. The new one
    // gets Ordine 6 and stands last.
    QTest::newRow("new type after five rows")
        << u"Nuovo"_qs << QStringList{u"A"_qs, u"B"_qs, u"D"_qs, u"Nuovo"_qs} << QString() << u"Nuovo:6:N"_qs
        << 0;
}

void TypeManagerTest::add() {
    QFETCH(QString, typed);
    QFETCH(QStringList, present);
    QFETCH(QString, error);
    QFETCH(QString, stored);
    QFETCH(int, selected);
    TestWorld world;
    // A, B and D are present, dvd and C deleted, so the list starts with three of the five rows.
    SetTypes(world, {u"A:1:N"_qs, u"dvd:2:Y"_qs, u"B:3:N"_qs, u"C:4:Y"_qs, u"D:5:N"_qs});
    FakeState state(world);
    TfrmTypeManager w(state, nullptr);
    QCOMPARE(w.windowTitle(), u"Gestione tipi..."_qs);
    QVERIFY(!w.cmdAdd->isEnabled());
    w.txtValue->setText(typed);
    QVERIFY(w.cmdAdd->isEnabled());
    w.cmdAdd->click();
    QCOMPARE(world.Dialogs().Errors(), error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(Entries(w), present);
    QCOMPARE(w.ntip->text(), QString::number(present.size()));
    QVERIFY(Stored(world).contains(stored));
    // Only a new type adds a row. A revived one uses its old row again and a refused one adds
    // nothing.
    QCOMPARE(Stored(world).size(), stored.startsWith(u"Nuovo") ? 6 : 5);
    // Not compared after a refusal, so the row number given for the first case plays no part.
    if (error.isEmpty()) QCOMPARE(SelectedRow(w), selected);
}

void TypeManagerTest::renameById() {
    TestWorld world;
    // Two types share the name X, so a rename that looked for the name could hit the wrong one.
    // Only the second, the one selected, may change.
    SetTypes(world, {u"X:1:N"_qs, u"X:2:N"_qs, u"B:3:N"_qs, u"Vecchio:4:Y"_qs});
    FakeState state(world);
    TfrmTypeManager w(state, nullptr);
    w.lbTypes->setCurrentRow(1);
    QCOMPARE(w.txtValue->text(), u"X"_qs);
    w.txtValue->setText(u"Y"_qs);
    w.cmdReplace->click();
    QCOMPARE(Stored(world), (QStringList{u"X:1:N"_qs, u"Y:2:N"_qs, u"B:3:N"_qs, u"Vecchio:4:Y"_qs}));
    QCOMPARE(SelectedRow(w), 1);
    // "b" clashes with a present type and "VECCHIO" with a deleted one. Both are refused, so names
    // of deleted types stay taken, whatever the case.
    for (const QString& taken : {u"b"_qs, u"VECCHIO"_qs}) {
        w.txtValue->setText(taken);
        w.cmdReplace->click();
        QCOMPARE(world.Dialogs().Errors().last(), u"Tipo già presente nel database."_qs);
    }
    QCOMPARE(world.Dialogs().Errors().size(), 2);
    // The refused names must not show in the list either.
    QCOMPARE(Entries(w), (QStringList{u"X"_qs, u"Y"_qs, u"B"_qs}));
}

// A mouse press makes the row current before it selects it: the box and the arrows must follow
// the row clicked, not the one selected before.
void TypeManagerTest::clickShowsClickedType() {
    TestWorld world;
    SetTypes(world, {u"CD Audio:1:N"_qs, u"CD MP3:2:N"_qs, u"DVD Dati:3:N"_qs});
    FakeState state(world);
    TfrmTypeManager w(state, nullptr);
    w.show();
    // The clicks below need a window on screen, with its rows laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // What must be seen after a click on the row: the type in the box, and which arrows are
    // enabled. The first row cannot go up, nor the last one down.
    struct Click {
        int row;
        QString shown;
        bool up, down;
    };
    // Each click goes to a row other than the one clicked before, so values left over from the
    // earlier row would show as wrong.
    for (const Click& click :
         {Click{1, u"CD MP3"_qs, true, true}, Click{2, u"DVD Dati"_qs, true, false},
          Click{0, u"CD Audio"_qs, false, true}, Click{2, u"DVD Dati"_qs, true, false}}) {
        const QRect place = w.lbTypes->visualItemRect(w.lbTypes->item(click.row));
        // Sent to the viewport because visualItemRect gives its place in viewport coordinates.
        QTest::mouseClick(w.lbTypes->viewport(), Qt::LeftButton, {}, place.center());
        QCOMPARE(SelectedRow(w), click.row);
        QCOMPARE(w.txtValue->text(), click.shown);
        QCOMPARE(w.cmdUp->isEnabled(), click.up);
        QCOMPARE(w.cmdDown->isEnabled(), click.down);
    }
}

void TypeManagerTest::moveEqualNeighbours() {
    TestWorld world;
    // A and B have the same Ordine, so exchanging the two values would change nothing; the move
    // must still put B before A.
    SetTypes(world, {u"A:1:N"_qs, u"B:1:N"_qs, u"C:2:N"_qs});
    FakeState state(world);
    TfrmTypeManager w(state, nullptr);
    QCOMPARE(Entries(w), (QStringList{u"A"_qs, u"B"_qs, u"C"_qs}));
    // The first row is selected from the start, so only the way down is open.
    QVERIFY(!w.cmdUp->isEnabled() && w.cmdDown->isEnabled());
    w.lbTypes->setCurrentRow(1);
    w.cmdUp->click();
    QCOMPARE(Entries(w), (QStringList{u"B"_qs, u"A"_qs, u"C"_qs}));
    QCOMPARE(SelectedRow(w), 0);
    w.lbTypes->setCurrentRow(2);
    QVERIFY(!w.cmdDown->isEnabled());
    // C goes past A alone, one place at a time, and the selection goes with the moved type, so a
    // further click would move the same one.
    w.cmdUp->click();
    QCOMPARE(Entries(w), (QStringList{u"B"_qs, u"C"_qs, u"A"_qs}));
    QCOMPARE(SelectedRow(w), 1);
}

void TypeManagerTest::everyTypeDeleted() {
    TestWorld world;
    SetTypes(world, {u"A:1:N"_qs, u"B:2:N"_qs});
    AddTitle(world.Db(), {.titolo = u"Di tipo A"_qs, .tipo = 1});
    FakeState state(world);
    TfrmTypeManager w(state, nullptr);
    // No row is selected in between: after A has gone, the button must act on B by itself. Each
    // question needs its own yes, as one without an answer counts as No.
    for (int i = 0; i < 2; ++i) {
        world.Dialogs().answers.enqueue(true);
        w.cmdRemove->click();
    }
    QCOMPARE(Entries(w), QStringList());
    QCOMPARE(w.ntip->text(), u"0"_qs);
    QVERIFY(!w.cmdRemove->isEnabled());
    // Switches to the deleted types, where the remove button restores instead and adding and
    // moving are disabled.
    w.Button1->click();
    QCOMPARE(w.Button1->text(), u"Visualizza presenti ..."_qs);
    QCOMPARE(w.cmdRemove->text(), u"&Ripristina"_qs);
    QCOMPARE(Entries(w), (QStringList{u"A"_qs, u"B"_qs}));
    QVERIFY(!w.cmdAdd->isEnabled() && !w.cmdUp->isEnabled());
    // Restoring follows the selection of this view.
    w.lbTypes->setCurrentRow(1);
    QVERIFY(w.cmdRemove->isEnabled());
    // Selecting a deleted type does not fill the box, unlike in the view of present ones.
    QVERIFY(w.txtValue->text().isEmpty());
    world.Dialogs().answers.enqueue(true);
    w.cmdRemove->click();
    QCOMPARE(world.Dialogs().shown.last().caption, u"Ripristina tipo di CD/DVD"_qs);
    QCOMPARE(Entries(w), QStringList{u"A"_qs});
    // Only B comes back, at the Ordine it had; A stays deleted.
    QCOMPARE(Stored(world), (QStringList{u"A:1:Y"_qs, u"B:2:N"_qs}));
    // Titles keep their type.
    Query q = world.Db().Prepare(u"SELECT Tipo FROM Materiali"_qs);
    QVERIFY(q.Next());
    // The title still has type 1 although that type is deleted: deleting marks the type and leaves
    // the titles alone.
    QCOMPARE(q.IntAt(0), 1);
}

void TypeManagerTest::deleteSaysTitlesOfType_data() {
    QTest::addColumn<int>("present");   // titles of the type; one deleted title of it never counts
    QTest::addColumn<QString>("more");  // after the usual question
    QTest::newRow("unused") << 0 << QString();
    // Verb and noun follow the number, so one title and three need different sentences; with none,
    // nothing is added to the question.
    QTest::newRow("one title") << 1 << u"\n\n1 titolo presente è di questo tipo e lo conserverà."_qs;
    QTest::newRow("three titles") << 3 << u"\n\n3 titoli presenti sono di questo tipo e lo conserveranno."_qs;
}

void TypeManagerTest::deleteSaysTitlesOfType() {
    QFETCH(int, present);
    QFETCH(QString, more);
    TestWorld world;
    SetTypes(world, {u"A:1:N"_qs, u"B:2:N"_qs});
    // The numbers are looked up by name, so the test does not depend on how the catalogue numbers
    // its types.
    const qint64 a = FindTypeByName(world.Db(), u"A"_qs)->id;
    const qint64 b = FindTypeByName(world.Db(), u"B"_qs)->id;
    for (int i = 0; i < present; ++i) AddTitle(world.Db(), {.titolo = u"T%1"_qs.arg(i), .tipo = b});
    // Neither this deleted title nor the one of type A below may enter the count, so the question
    // names exactly the titles made in the loop.
    AddTitle(world.Db(), {.titolo = u"Eliminato"_qs, .tipo = b, .eliminato = u"Y"_qs});
    AddTitle(world.Db(), {.titolo = u"Di tipo A"_qs, .tipo = a});
    FakeState state(world);
    TfrmTypeManager w(state, nullptr);
    w.lbTypes->setCurrentRow(1);
    w.cmdRemove->click();  // answered No
    QCOMPARE(world.Dialogs().Texts(ScriptedDialogs::Kind::YesNo),
             QStringList{u"Sei sicuro di voler eliminare questo tipo di CD/DVD dal database?"_qs + more});
    // A refused question leaves both types present and in their places.
    QCOMPARE(Stored(world), (QStringList{u"A:1:N"_qs, u"B:2:N"_qs}));
}

void TypeManagerTest::mainWindowFollows() {
    TestWorld world;
    // Set before the main window starts, so its filter first knows A alone.
    SetTypes(world, {u"A:1:N"_qs});
    auto main = StartMain();
    TfrmAvanzate w(*main, main.get());
    // Prepared before the click, which returns only when the manager is closed. The callback adds
    // a type as a user would and then closes the window through Button4.
    WhenModal([](QWidget* manager) {
        manager->findChild<QLineEdit*>(u"txtValue"_qs)->setText(u"Nuovo"_qs);
        manager->findChild<QPushButton*>(u"cmdAdd"_qs)->click();
        manager->findChild<QPushButton*>(u"Button4"_qs)->click();
    });
    w.cmdTypesManager->click();
    // The filter shows the new type without a restart of the main window; its first entry is no
    // type.
    QCOMPARE(ComboEntries(main->cboFilter), (QStringList{u"------"_qs, u"A"_qs, u"Nuovo"_qs}));
}

QTEST_MAIN(TypeManagerTest)
#include "type_manager_test.moc"
