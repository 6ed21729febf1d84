// The column layout: adding at a position, removing, saving, restoring and resetting.
#include <QtTest>

#include "app/main_window.h"
#include "tests/support/fixture.h"
#include "tests/support/main_window_driver.h"

namespace {
// Checks how the list's columns are added, removed, saved, restored and reset, through the same
// menu commands the user has. A test starts the main window, fires column commands and compares
// the captions with kDefault, the layout of a fresh start. The two submenus mirror the layout: ID1
// enables what can be removed, Aggiungicolonna1 what can be added back. Saved layouts live in the
// settings file, so restarts are played by destroying one window before starting the next on the
// same TestWorld.
const QStringList kDefault = {u"ID"_qs,
                              u"Q."_qs,
                              u"Numerazione"_qs,
                              u"Marcatore"_qs,
                              u"Titolo cd/dvd"_qs,
                              u"Tipo di cd/dvd"_qs,
                              u"Data inserimento"_qs,
                              u"Voto"_qs};

// Which items of a submenu are enabled, by caption.
QStringList Enabled(QMenu* menu) {
    // Captions come in menu order, so comparing with a list checks the order too. Greyed items are
    // left out, not missing from the menu.
    QStringList enabled;
    for (QAction* action : menu->actions())
        if (action->isEnabled()) enabled.append(action->text());
    return enabled;
}
}  // namespace

// Tests with a _data slot run once for each row of its table, each time in a new TestWorld with
// new settings.
class ColumnsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void menusFollowTheLayout();
    void addAtPosition_data();
    void addAtPosition();
    void notANumberChangesNothing();
    void removeEveryRemovable();
    void saveRestartReset();
    void brokenLayoutGivesDefault_data();
    void brokenLayoutGivesDefault();
};

void ColumnsTest::menusFollowTheLayout() {
    TestWorld world;
    auto main = StartMain();
    QCOMPARE(main->ColumnCaptions(), kDefault);
    // "Q." and "Titolo cd/dvd" are absent because these two columns cannot be removed.
    QCOMPARE(Enabled(main->ID1), (QStringList{u"ID"_qs, u"Numerazione"_qs, u"Marcatore"_qs,
                                              u"Tipo di cd/dvd"_qs, u"Data inserimento"_qs, u"Voto"_qs}));
    QCOMPARE(Enabled(main->Aggiungicolonna1), QStringList{u"Note e commenti"_qs});
    // The commands are looked up by object name, greyed ones included, since an action exists
    // whether or not it can be used at the moment. On failure the name is printed.
    for (const char* name :
         {"ID2", "Q1", "Titolocddvd1", "Noteecommenti2", "Salvaimpostazioni1", "Resettaimpostazioni1"})
        QVERIFY2(main->findChild<QAction*>(QLatin1StringView(name)), name);
}

// The user counts positions from 1 and the list from 0, so 3 gives index 2. With eight columns
// shown there are nine places: 9 gives index 8, and 40 is brought back to the same. Both 0 and a
// cancelled box give index 0.
void ColumnsTest::addAtPosition_data() {
    QTest::addColumn<QVariant>("answer");  // invalid: the box is cancelled
    QTest::addColumn<int>("index");
    QTest::newRow("0 goes first") << QVariant(u"0"_qs) << 0;
    QTest::newRow("1 goes first") << QVariant(u"1"_qs) << 0;
    QTest::newRow("3 goes third") << QVariant(u"3"_qs) << 2;
    QTest::newRow("n + 1 goes last") << QVariant(u"9"_qs) << 8;
    QTest::newRow("beyond goes last") << QVariant(u"40"_qs) << 8;
    QTest::newRow("cancelled goes first") << QVariant() << 0;
}

void ColumnsTest::addAtPosition() {
    QFETCH(QVariant, answer);
    QFETCH(int, index);
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Uno"_qs, .nota = u"nota"_qs});
    world.CloseDb();
    auto main = StartMain();
    // Leaving the queue empty is how the cancelled box is played.
    if (answer.isValid()) world.Dialogs().answers.enqueue(answer);
    ColumnCommand(*main, "Noteecommenti2");
    QCOMPARE(world.Dialogs().shown.first().caption, u"Definisci posizione"_qs);
    // The upper bound is the present number of columns plus one, here 8 + 1.
    QCOMPARE(world.Dialogs().shown.first().text,
             u"Definisci la posizione dove aggiungere la colonna [1-9]"_qs);
    QStringList expected = kDefault;
    expected.insert(index, u"Note e commenti"_qs);
    QCOMPARE(main->ColumnCaptions(), expected);
    // Looks at the cell as well as the caption: the contents have to move with the column.
    QCOMPARE(ListRows(*main)[0][index], u"nota"_qs);
    // A shown column changes menus: it can no longer be added, but can be removed.
    QVERIFY(!Enabled(main->Aggiungicolonna1).contains(u"Note e commenti"_qs));
    QVERIFY(Enabled(main->ID1).contains(u"Note e commenti"_qs));
}

void ColumnsTest::notANumberChangesNothing() {
    TestWorld world;
    auto main = StartMain();
    world.Dialogs().answers.enqueue(u"primo"_qs);
    ColumnCommand(*main, "Noteecommenti2");
    // Unlike a cancelled box, an answer that is not a number is refused with an error and adds
    // nothing.
    QCOMPARE(world.Dialogs().Errors(), QStringList{u"Devi definire una posizione valida."_qs});
    QCOMPARE(main->ColumnCaptions(), kDefault);
    QCOMPARE(Enabled(main->Aggiungicolonna1), QStringList{u"Note e commenti"_qs});
}

void ColumnsTest::removeEveryRemovable() {
    TestWorld world;
    auto main = StartMain();
    // actions() returns a copy of the list, so it can be walked while the triggers change the
    // menu. Whether an item is enabled is asked just before it is triggered.
    for (QAction* action : main->ID1->actions())
        if (action->isEnabled()) action->trigger();
    QCOMPARE(main->ColumnCaptions(), (QStringList{u"Q."_qs, u"Titolo cd/dvd"_qs}));
    QVERIFY(Enabled(main->ID1).isEmpty());
    // The six columns just removed and "Note e commenti", which was not shown to begin with.
    QCOMPARE(Enabled(main->Aggiungicolonna1).size(), 7);
}

void ColumnsTest::saveRestartReset() {
    TestWorld world;
    int notesWidth = 0;
    {
        // The braces end the window's life before the next start, as closing the program would.
        auto main = StartMain();
        const MainWindowDriver ui(*main);
        // In these names the ending 1 removes a column and 2 adds it. Two of eight columns go,
        // then the notes enter at position 2, index 1, which leaves seven.
        ColumnCommand(*main, "Voto1");
        ColumnCommand(*main, "Marcatore1");
        world.Dialogs().answers.enqueue(u"2"_qs);
        ColumnCommand(*main, "Noteecommenti2");
        ui.lvItems->horizontalHeader()->resizeSection(0, 77);
        // The width the notes were given on being added is remembered, not fixed in the test, so
        // it can be compared after the restart.
        notesWidth = ui.lvItems->horizontalHeader()->sectionSize(1);
        ui.Salvaimpostazioni1->trigger();
        // Comes after the save, so "Marcatore" must be missing again at the next start.
        ColumnCommand(*main, "Marcatore2");  // not saved
    }
    QStringList saved = {u"ID"_qs,
                         u"Note e commenti"_qs,
                         u"Q."_qs,
                         u"Numerazione"_qs,
                         u"Titolo cd/dvd"_qs,
                         u"Tipo di cd/dvd"_qs,
                         u"Data inserimento"_qs};
    {
        auto main = StartMain();
        const MainWindowDriver ui(*main);
        QCOMPARE(main->ColumnCaptions(), saved);
        QCOMPARE(ui.lvItems->horizontalHeader()->sectionSize(0), 77);
        QCOMPARE(ui.lvItems->horizontalHeader()->sectionSize(1), notesWidth);
        QCOMPARE(Enabled(ui.Aggiungicolonna1), (QStringList{u"Marcatore"_qs, u"Voto"_qs}));
        QVERIFY(Enabled(ui.ID1).contains(u"Note e commenti"_qs));
        // Saving fewer columns leaves nothing stale behind.
        ColumnCommand(*main, "Noteecommenti1");
        ColumnCommand(*main, "Numerazione1");
        ui.Salvaimpostazioni1->trigger();
    }
    QSettings ini(world.SettingsFile(), QSettings::IniFormat);
    ini.beginGroup(u"Memory/Colonne/Caption"_qs);
    // Seven captions were saved before and two columns were removed since. Keys left over from the
    // longer layout would make this seven.
    QCOMPARE(ini.childKeys().size(), 5);
    ini.endGroup();
    {
        auto main = StartMain();
        const MainWindowDriver ui(*main);
        QCOMPARE(main->ColumnCaptions().size(), 5);
        // The layout is reset without a save; the start that follows shows that the reset itself
        // is remembered.
        ui.Resettaimpostazioni1->trigger();
        QCOMPARE(main->ColumnCaptions(), kDefault);
    }
    auto main = StartMain();
    const MainWindowDriver ui(*main);
    QCOMPARE(main->ColumnCaptions(), kDefault);
    QCOMPARE(Enabled(ui.Aggiungicolonna1), QStringList{u"Note e commenti"_qs});
}

// Each row spoils one thing in a layout of two columns. Captions and widths are matched by
// position, so a shorter list of widths leaves the last column without one.
void ColumnsTest::brokenLayoutGivesDefault_data() {
    QTest::addColumn<QStringList>("captions");  // by position; empty: not saved
    QTest::addColumn<QStringList>("widths");
    const QStringList two = {u"Voto"_qs, u"Titolo cd/dvd"_qs};
    QTest::newRow("width not a number") << two << QStringList{u"60"_qs, u"largo"_qs};
    QTest::newRow("width missing") << two << QStringList{u"60"_qs};
    QTest::newRow("negative width") << two << QStringList{u"-1"_qs, u"60"_qs};
    QTest::newRow("width too large") << two << QStringList{u"60"_qs, u"10001"_qs};
    QTest::newRow("first caption missing")
        << QStringList{QString(), u"Voto"_qs} << QStringList{u"60"_qs, u"60"_qs};
}

void ColumnsTest::brokenLayoutGivesDefault() {
    QFETCH(QStringList, captions);
    QFETCH(QStringList, widths);
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Uno"_qs});
    world.CloseDb();
    {
        // The block destroys the QSettings object, which writes its values to the file before the
        // window reads them.
        QSettings ini(world.SettingsFile(), QSettings::IniFormat);
        // Keys carry the position, as in Caption/0 and Caption/1. An empty caption is skipped, so
        // its key is absent rather than blank.
        for (int i = 0; i < captions.size(); ++i)
            if (!captions[i].isEmpty()) ini.setValue(u"Memory/Colonne/Caption/%1"_qs.arg(i), captions[i]);
        for (int i = 0; i < widths.size(); ++i) ini.setValue(u"Memory/Colonne/Width/%1"_qs.arg(i), widths[i]);
    }
    auto main = StartMain();
    // One bad value drops the saved layout as a whole: the result is the full default, not the
    // columns that could still be read.
    QCOMPARE(main->ColumnCaptions(), kDefault);
    QCOMPARE(ListColumn(*main, u"Titolo cd/dvd"_qs), QStringList{u"Uno"_qs});
    QCOMPARE(Enabled(main->Aggiungicolonna1), QStringList{u"Note e commenti"_qs});
}

QTEST_MAIN(ColumnsTest)
#include "columns_test.moc"
