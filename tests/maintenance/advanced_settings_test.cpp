// The advanced settings: the database folder's cases, "Applica", backups, restore and the
// automatic backup at close.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QtTest>

#include "data/backup.h"
#include "data/backup_rotation.h"
#include "data/settings_store.h"
#include "maintenance/advanced_settings.h"
#include "maintenance/automatic_backup.h"
#include "tests/support/fake_state.h"
#include "tests/support/fixture.h"
#include "tests/support/main_window_driver.h"
#include "tests/support/test_files.h"

namespace {
using Kind = ScriptedDialogs::Kind;

// Reads through a new QSettings on the ini file, so a check sees the stored value and not what a
// form or state holds in memory. A key that was never written gives an invalid QVariant, which
// some tests tell apart from an empty string with isValid().
QVariant Setting(TestWorld& world, const QString& name) {
    return QSettings(world.SettingsFile(), QSettings::IniFormat).value(name);
}

// The main window's catalogue with two titles and a cover.
void Fill(TestWorld& world) {
    // The first title is the one with a cover: its ".jpg" extension goes with the file 1.jpg
    // written below.
    AddTitle(world.Db(), {.titolo = u"Uno"_qs, .copertina = u".jpg"_qs});
    AddTitle(world.Db(), {.titolo = u"Due"_qs});
    // The world's own connection is closed here, before a test opens the catalogue through a
    // FakeState or the main window.
    world.CloseDb();
    Write(world.Folder() + u"data/cover/1.jpg"_qs, "copertina uno");
}

// A private trash, so that no test touches the desktop's own.
void PrivateTrash(TestWorld& world) {
    // The folder change moves old files to the desktop trash, which on freedesktop systems lies
    // under XDG_DATA_HOME. Call this before anything is trashed. The variable belongs to the whole
    // process and stays set for the tests that run afterwards.
    qputenv("XDG_DATA_HOME", (world.Folder() + u"xdg"_qs).toUtf8());
}
}  // namespace

// Qt Test runs the private slots in the order of declaration and calls a slot once for each row of
// its "_data" partner. Each test builds its own TestWorld, so catalogue, settings and scripted
// answers do not pass from one test or row to the next. User interaction is scripted: answers are
// queued before a click, and the texts shown are compared after it.
class AdvancedSettingsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void opensFromMainWindow();
    void initialState();
    void folderChoice_data();
    void folderChoice();
    void applyFolderChange_data();
    void applyFolderChange();
    void failedMoveChangesNothing();
    void applyAutomaticBackup_data();
    void applyAutomaticBackup();
    void backupAndRestore();
    void refusedRestore();
    void restoreAsksFirst();
    void automaticBackupAtClose_data();
    void automaticBackupAtClose();
    void automaticCopiesRotate_data();
    void automaticCopiesRotate();
    void languageFromNextStart();
};

void AdvancedSettingsTest::opensFromMainWindow() {
    TestWorld world;
    auto main = StartMain();
    QString caption;
    // The callback has to be set up before the click, because the modal window holds up click()
    // until it is closed. Clicking BitBtn2 inside the callback is what lets the test go on.
    WhenModal([&](QWidget* w) {
        caption = w->windowTitle();
        w->findChild<QPushButton*>(u"BitBtn2"_qs)->click();
    });
    main->boptp->click();
    QCOMPARE(caption, u"Avanzate ..."_qs);
    QVERIFY(main->isVisible() || !main->FEndAtOnce);
}

void AdvancedSettingsTest::initialState() {
    TestWorld world;
    FakeState state(world);
    state.FAutoBackup = true;
    // The form splits this path in three: the folder with its final slash, the name without
    // ".mdbbak", and the extension, which is not shown. State must be set before the form is
    // built, since the fields are filled at construction.
    state.FBackupFile = world.Folder() + u"bak/Backup_112025.mdbbak"_qs;
    TfrmAvanzate w(state, nullptr);
    QCOMPARE(w.txtFold->text(), world.Folder() + u"data/"_qs);
    QVERIFY(w.cbAutobak->isChecked());
    QCOMPARE(w.txtautob->text(), world.Folder() + u"bak/"_qs);
    QCOMPARE(w.txtnomefile->text(), u"Backup_112025"_qs);
    QVERIFY(w.txtnomefile->isEnabled());
    QCOMPARE(w.txtcopie->value(), 5);  // automatic copies kept
    // The box starts ticked, so one click unticks it, and the fields that depend on it must be
    // disabled with it.
    w.cbAutobak->click();
    QVERIFY(!w.txtnomefile->isEnabled() && !w.txtautob->isEnabled() && !w.Button4->isEnabled());
    QVERIFY(!w.txtcopie->isEnabled());
    // findChildren searches the whole tree, so the line edit inside the spin box is checked too
    // and needs an accessible name of its own.
    for (QLineEdit* edit : w.findChildren<QLineEdit*>()) QVERIFY(!edit->accessibleName().isEmpty());
}

// An invalid "answer" means that no question is expected after the folder is picked. The last
// three columns are the form's flags after the choice; nothing is applied in this test.
void AdvancedSettingsTest::folderChoice_data() {
    QTest::addColumn<QString>("folder");  // under the world's folder
    QTest::addColumn<bool>("otherCatalogue");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("inFolder");
    QTest::addColumn<bool>("overwrite");
    const QString apply = u"Clicca su \"Applica\" per salvare le impostazioni."_qs;
    // The path is another spelling of the folder in use, so comparing the two texts would take it
    // for a new folder. The choice is turned down with a message and the flags keep their starting
    // values.
    QTest::newRow("folder in use, other form")
        << u"data/../data/"_qs << false << QVariant()
        << u"Questa cartella contiene il database attualmente in uso."_qs << false << true << false;
    // Answering No to an empty folder cancels the choice, so the flag for a database in the folder
    // stays true, as it was for the folder in use.
    QTest::newRow("empty, No") << u"vuota"_qs << false << QVariant(false) << QString() << false << true
                               << false;
    QTest::newRow("empty, Yes") << u"vuota"_qs << false << QVariant(true) << apply << true << false << false;
    QTest::newRow("other, overwrite")
        << u"altra"_qs << true << QVariant(true) << apply << true << true << true;
    // Here No does not cancel: the folder is still changed, but the catalogue already in it is
    // used as it is. Only the overwrite flag differs from the row before.
    QTest::newRow("other, keep it") << u"altra"_qs << true << QVariant(false) << apply << true << true
                                    << false;
}

void AdvancedSettingsTest::folderChoice() {
    QFETCH(QString, folder);
    QFETCH(bool, otherCatalogue);
    QFETCH(QVariant, answer);
    QFETCH(QString, message);
    QFETCH(bool, changed);
    QFETCH(bool, inFolder);
    QFETCH(bool, overwrite);
    TestWorld world;
    QDir().mkpath(world.Folder() + folder);
    // A file named Discarium.mdb in the folder is what makes it count as holding another
    // catalogue.
    if (otherCatalogue) QFile::copy(world.CatalogueFile(), world.Folder() + folder + u"/Discarium.mdb"_qs);
    FakeState state(world);
    TfrmAvanzate w(state, nullptr);
    // Answers are taken in the order they were queued: first the folder, then the yes or no.
    world.Dialogs().answers.enqueue(world.Folder() + folder);
    if (answer.isValid()) world.Dialogs().answers.enqueue(answer);
    w.Button1->click();
    // Messages() leaves questions out: in the row "empty, No" a question is answered, yet the
    // expected list is empty.
    QCOMPARE(world.Dialogs().Messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(w.FFolderChanged, changed);
    QCOMPARE(w.FDatabaseInFolder, inFolder);
    QCOMPARE(w.FOverwriteDatabase, overwrite);
    if (!changed) QCOMPARE(w.txtFold->text(), world.Folder() + u"data/"_qs);
}

// The old files go away only in the plain move. They stay when a copy is asked for, when another
// catalogue is overwritten and when the other catalogue is used as it is. In that last case
// nothing is copied, so the program can go on and the new folder counts from the next start.
void AdvancedSettingsTest::applyFolderChange_data() {
    QTest::addColumn<bool>("otherCatalogue");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("oldKept");
    const QString close = u"Premi OK per chiudere il programma."_qs;
    QTest::newRow("move") << false << false << false << close << int(AdvancedOutcome::EndAtOnce) << false;
    QTest::newRow("copy") << false << false << true << close << int(AdvancedOutcome::EndAtOnce) << true;
    QTest::newRow("overwrite other") << true << true << false << close << int(AdvancedOutcome::EndAtOnce)
                                     << true;
    QTest::newRow("use other") << true << false << false
                               << u"Le modifiche avranno effetto alla prossima apertura del programma."_qs
                               << int(AdvancedOutcome::GoOn) << true;
}

void AdvancedSettingsTest::applyFolderChange() {
    QFETCH(bool, otherCatalogue);
    QFETCH(bool, overwrite);
    QFETCH(bool, copy);
    QFETCH(QString, message);
    QFETCH(int, outcome);
    QFETCH(bool, oldKept);
    TestWorld world;
    PrivateTrash(world);
    Fill(world);
    // Spaces, an accented letter and quotes in the path test its handling: a single quote would
    // end an SQL string if the path were pasted in unescaped.
    const QString target = world.Folder() + u"nuova cartella è 'x'"_qs;
    QDir().mkpath(target);
    if (otherCatalogue) {
        auto other = Database::Create(target + u"/Discarium.mdb"_qs);
        other->Exec(
            u"CREATE TABLE Materiali(IDMateriale INTEGER PRIMARY KEY, Titolo); INSERT INTO Materiali(Titolo) VALUES('Altro')"_qs);
        // SQLite looks for a journal under the database's own name, so one belonging to the
        // replaced file must not remain beside the new catalogue. The check after an overwrite
        // wants it gone.
        Write(target + u"/Discarium.mdb-journal"_qs, "vecchio giornale");
    }
    FakeState state(world);
    TfrmAvanzate w(state, nullptr);
    world.Dialogs().answers.enqueue(target);
    // With no catalogue in the target the question is whether to use the folder, so the answer
    // must be true for the change to go ahead. With one, the answer chooses between overwriting
    // and using it.
    world.Dialogs().answers.enqueue(otherCatalogue ? overwrite : true);
    w.Button1->click();
    w.cbspost->setChecked(copy);
    // Choosing the folder has already shown the hint about "Applica". It is dropped so that the
    // list below holds only what applying says.
    world.Dialogs().shown.clear();
    w.BitBtn1->click();
    QCOMPARE(world.Dialogs().Errors(), QStringList());
    QCOMPARE(world.Dialogs().Messages(), QStringList{message});
    QCOMPARE(int(w.FOutcome), outcome);
    QCOMPARE(Setting(world, u"DatabaseFolder"_qs).toString(), target);
    const QString moved = target + u"/Discarium.mdb"_qs;
    // When the other catalogue is used, its single title must survive. In the remaining rows the
    // target must hold both titles and the cover, whatever stood there before.
    if (otherCatalogue && !overwrite) {
        QCOMPARE(FileTitles(moved), QStringList{u"Altro"_qs});
    } else {
        QCOMPARE(FileTitles(moved), (QStringList{u"Uno"_qs, u"Due"_qs}));
        QCOMPARE(Read(target + u"/cover/1.jpg"_qs), QByteArray("copertina uno"));
        QVERIFY(!QFileInfo::exists(moved + u"-journal"_qs));
    }
    QCOMPARE(QFileInfo::exists(world.CatalogueFile()), oldKept);
    QCOMPARE(QFileInfo::exists(world.Folder() + u"data/cover"_qs), oldKept);
    // After a move the old covers are found in the private trash, not deleted outright, and the
    // running state already points to the moved catalogue.
    if (!oldKept) {
        QCOMPARE(Read(world.Folder() + u"xdg/Trash/files/cover/1.jpg"_qs), QByteArray("copertina uno"));
        QCOMPARE(state.FDatabaseFile, moved);
    }
}

void AdvancedSettingsTest::failedMoveChangesNothing() {
    TestWorld world;
    PrivateTrash(world);
    Fill(world);
    const QString target = world.Folder() + u"nuova"_qs;
    // The new cover folder cannot be made: a file stands at its name.
    Write(target + u"/cover"_qs, "un file");
    FakeState state(world);
    TfrmAvanzate w(state, nullptr);
    world.Dialogs().answers.enqueue(target);
    world.Dialogs().answers.enqueue(true);
    w.Button1->click();
    world.Dialogs().shown.clear();
    w.BitBtn1->click();
    QCOMPARE(world.Dialogs().Errors().size(), 1);
    QVERIFY2(world.Dialogs().Errors().first().startsWith(
                 u"Cartella del database non cambiata: errore nella copia delle copertine"_qs),
             qPrintable(world.Dialogs().Errors().first()));
    QCOMPARE(world.Dialogs().Messages(), QStringList());
    QCOMPARE(int(w.FOutcome), int(AdvancedOutcome::GoOn));
    // The setting must be absent, not just unchanged in effect: a folder written before the copy
    // succeeded would send the next start to an incomplete place.
    QVERIFY(!Setting(world, u"DatabaseFolder"_qs).isValid());
    // Hidden entries are listed as well, so a half-made catalogue or temporary file left in the
    // target would show. Only the blocking file may remain.
    QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"cover"_qs});
    QCOMPARE(Read(world.Folder() + u"data/cover/1.jpg"_qs), QByteArray("copertina uno"));
    // The catalogue in use is still open and writable.
    AddTitle(state.cntData(), {.titolo = u"Tre"_qs});
    QCOMPARE(Titles(state.cntData()), (QStringList{u"Uno"_qs, u"Due"_qs, u"Tre"_qs}));
}

// Every row starts from a ticked box and a stored "vecchio.mdbbak". A row that expects an error
// has an empty "autoBak" and must leave both stored values as they were.
void AdvancedSettingsTest::applyAutomaticBackup_data() {
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("autoBak");  // as written; empty when nothing is written
    QTest::addColumn<QString>("bakFile");  // under the world's folder, %d for the day
    const QString day = BackupDay(QDate::currentDate());
    // The date mark in the name is replaced when the settings are applied, so the stored path
    // holds the day itself and not the pattern.
    QTest::newRow("date pattern") << true << u"bak dir/"_qs << u"Backup_%DATA%"_qs << QString() << u"1"_qs
                                  << u"bak dir/Backup_"_qs + day + u".mdbbak"_qs;
    // Ticked without a place: said, and nothing changes.
    const QString noPlace = u"Per il backup automatico scegli la cartella e il nome del file."_qs;
    QTest::newRow("no name") << true << u"bak/"_qs << QString() << noPlace << QString()
                             << u"vecchio.mdbbak"_qs;
    QTest::newRow("no folder") << true << QString() << u"x"_qs << noPlace << QString()
                               << u"vecchio.mdbbak"_qs;
    // Unticking writes "0" but leaves the stored path alone, even though the folder and name
    // fields hold other values.
    QTest::newRow("unticked") << false << u"bak/"_qs << u"x"_qs << QString() << u"0"_qs
                              << u"vecchio.mdbbak"_qs;
    // The name is refused because of its slashes, which would turn part of it into folders.
    QTest::newRow("slashes") << true << u"bak/"_qs << u"/%data%/"_qs
                             << u"Il nome del file di backup non può contenere \"/\" o \"\\\"."_qs
                             << QString() << u"vecchio.mdbbak"_qs;
}

void AdvancedSettingsTest::applyAutomaticBackup() {
    QFETCH(bool, ticked);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, error);
    QFETCH(QString, autoBak);
    QFETCH(QString, bakFile);
    TestWorld world;
    {
        // The inner block destroys this QSettings, which writes its values out before the state
        // and the form read them.
        QSettings ini(world.SettingsFile(), QSettings::IniFormat);
        ini.setValue(u"BakFile"_qs, world.Folder() + u"vecchio.mdbbak"_qs);
        ini.setValue(u"AutoBak"_qs, u"1"_qs);
    }
    FakeState state(world);
    TfrmAvanzate w(state, nullptr);
    // click() toggles, so it is used only when the box differs from the row. Unlike setChecked()
    // it also emits clicked, as a user's click does.
    if (w.cbAutobak->isChecked() != ticked) w.cbAutobak->click();
    // An empty folder must stay empty: with the world's folder put before it, the row "no folder"
    // would have a valid place.
    w.txtautob->setText(folder.isEmpty() ? QString() : world.Folder() + folder);
    w.txtnomefile->setText(name);
    w.txtcopie->setValue(3);
    w.cbprom->setChecked(false);
    w.BitBtn1->click();
    // The count is stored only together with a ticked and accepted backup. With 3 in the spin box,
    // "date pattern" stores "3", while "unticked" and the refused rows store nothing.
    QCOMPARE(Setting(world, kBackupsKeptSetting).toString(), autoBak == u"1" ? u"3"_qs : QString());
    QCOMPARE(world.Dialogs().Errors(), error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(Setting(world, u"AutoBak"_qs).toString(), autoBak.isEmpty() ? u"1"_qs : autoBak);
    QCOMPARE(Setting(world, u"BakFile"_qs).toString(), world.Folder() + bakFile);
    // This setting has nothing to do with backups and is unset at the start. Its absence after a
    // refusal shows that one bad field stops the whole form from being saved.
    QCOMPARE(Setting(world, u"AperturaPromemoria"_qs).isValid(), !autoBak.isEmpty());
    // The state turns false only in the row "unticked". A refusal keeps the true it was loaded
    // with.
    QCOMPARE(state.FAutoBackup, autoBak.isEmpty() || autoBak == u"1");
}

// A full round trip on the real main window, because a restore must also renew the connections and
// the list that the window already holds.
void AdvancedSettingsTest::backupAndRestore() {
    TestWorld world;
    Fill(world);
    auto main = StartMain();
    const QString folder = world.Folder() + u"copie è 'q'"_qs;
    QDir().mkpath(folder);
    const QString backup = folder + u"/"_qs + ManualBackupName(QDate::currentDate());
    {
        TfrmAvanzate w(*main, main.get());
        world.Dialogs().answers.enqueue(folder);
        w.Button2->click();
        QCOMPARE(world.Dialogs().Errors(), QStringList());
        QCOMPARE(world.Dialogs().Messages(), QStringList{u"Backup salvato nella cartella "_qs + folder});
        QCOMPARE(int(w.FOutcome), int(AdvancedOutcome::GoOn));
    }
    QCOMPARE(FileTitles(backup), (QStringList{u"Uno"_qs, u"Due"_qs}));
    // Covers are saved beside the backup file in their own folder, cover_bak, and the restore
    // takes them from there.
    QCOMPARE(Read(folder + u"/cover_bak/1.jpg"_qs), QByteArray("copertina uno"));

    // This title is in the catalogue but not in the backup, so its absence after the restore shows
    // that the content was really replaced.
    AddTitle(main->cntData(), {.titolo = u"Dopo"_qs});
    // Reading now makes sure the second connection is in use on the old file before that file is
    // replaced.
    QCOMPARE(Titles(main->ReadingConnection()).size(), 3);
    // The cover is removed so that finding it again later can only be the work of the restore.
    QFile::remove(world.Folder() + u"data/cover/1.jpg"_qs);
    world.Dialogs().shown.clear();
    TfrmAvanzate w(*main, main.get());
    world.Dialogs().answers.enqueue(backup);
    world.Dialogs().answers.enqueue(true);  // the catalogue in use may be replaced
    w.Button3->click();
    QCOMPARE(world.Dialogs().Errors(), QStringList());
    QCOMPARE(world.Dialogs().Messages(),
             QStringList{u"Backup recuperato con successo. Premere Ok per chiudere il programma."_qs});
    QCOMPARE(int(w.FOutcome), int(AdvancedOutcome::CloseProgram));
    QCOMPARE(Titles(main->cntData()), (QStringList{u"Uno"_qs, u"Due"_qs}));
    // The search's connection reads the restored catalogue too, not the file it replaced.
    QCOMPARE(Titles(main->ReadingConnection()), (QStringList{u"Uno"_qs, u"Due"_qs}));
    // The order of the list is not under test, so the titles are sorted before they are compared.
    QStringList listed = ListColumn(*main, u"Titolo cd/dvd"_qs);
    listed.sort();
    QCOMPARE(listed, (QStringList{u"Due"_qs, u"Uno"_qs}));
    QCOMPARE(Read(world.Folder() + u"data/cover/1.jpg"_qs), QByteArray("copertina uno"));
    // The safety copy holds the catalogue as it was before.
    QCOMPARE(FileTitles(world.Folder() + u"data/"_qs + SafetyCopyName(QDate::currentDate())),
             (QStringList{u"Uno"_qs, u"Due"_qs, u"Dopo"_qs}));
    // The restored catalogue takes writes, through the main window's connection.
    AddTitle(main->cntData(), {.titolo = u"Ancora"_qs});
    // Two restored titles and the new one make three, counted in the file itself and not through
    // the window's connection.
    QCOMPARE(FileTitles(world.CatalogueFile()).size(), 3);
}

void AdvancedSettingsTest::refusedRestore() {
    TestWorld world;
    Fill(world);
    FakeState state(world);
    const QString chosen = world.Folder() + u"finto.mdbbak"_qs;
    // The file has the right extension but only the letter x as content, so it must be recognised
    // as no database by what it holds.
    Write(chosen, QByteArray(8192, 'x'));
    const QByteArray before = Read(world.CatalogueFile());
    TfrmAvanzate w(state, nullptr);
    world.Dialogs().answers.enqueue(chosen);
    w.Button3->click();
    QCOMPARE(world.Dialogs().Errors(),
             QStringList{u"Il file \""_qs + chosen + u"\" non è un database di Discarium"_qs});
    QCOMPARE(world.Dialogs().Messages(), QStringList());
    QCOMPARE(int(w.FOutcome), int(AdvancedOutcome::GoOn));
    QCOMPARE(Read(world.CatalogueFile()), before);
    // No safety copy may exist: the chosen file is checked before anything is written next to the
    // catalogue.
    QVERIFY(!QFileInfo::exists(world.Folder() + u"data/"_qs + SafetyCopyName(QDate::currentDate())));
    QCOMPARE(Titles(state.cntData()).size(), 2);
}

void AdvancedSettingsTest::restoreAsksFirst() {
    TestWorld world;
    Fill(world);
    FakeState state(world);
    const QString folder = world.Folder() + u"copie"_qs;
    QDir().mkpath(folder);
    const QString backup = folder + u"/"_qs + ManualBackupName(QDate::currentDate());
    // The backup is made directly, without the form, so the dialogs record only the restore.
    BackupCatalogue(state.cntData(), backup);
    AddTitle(state.cntData(), {.titolo = u"Dopo"_qs});
    // The bytes are taken after the third title is added, so the comparison below covers that
    // title too.
    const QByteArray before = Read(world.CatalogueFile());
    TfrmAvanzate w(state, nullptr);
    world.Dialogs().answers.enqueue(backup);
    world.Dialogs().answers.enqueue(false);
    w.Button3->click();
    const QString safety = world.Folder() + u"data/"_qs + SafetyCopyName(QDate::currentDate());
    // The question must name both files, the backup that comes in and the safety copy that will
    // keep the present catalogue, so the user knows what is replaced and where it goes.
    QCOMPARE(
        world.Dialogs().Texts(Kind::YesNo),
        QStringList{u"Il database in uso sarà sostituito dal backup \""_qs + backup +
                    u"\"; una copia di quello attuale resterà in \""_qs + safety + u"\". Continuare?"_qs});
    QCOMPARE(world.Dialogs().Messages(), QStringList());
    QCOMPARE(int(w.FOutcome), int(AdvancedOutcome::GoOn));
    QCOMPARE(Read(world.CatalogueFile()), before);
    QVERIFY(!QFileInfo::exists(safety));
    QCOMPARE(Titles(state.cntData()).size(), 3);
}

void AdvancedSettingsTest::automaticBackupAtClose_data() {
    QTest::addColumn<bool>("covers");
    QTest::addColumn<bool>("blocked");
    QTest::newRow("with covers") << true << false;
    QTest::newRow("without a cover folder") << false << false;
    QTest::newRow("folder cannot be made") << true << true;
}

void AdvancedSettingsTest::automaticBackupAtClose() {
    QFETCH(bool, covers);
    QFETCH(bool, blocked);
    TestWorld world;
    Fill(world);
    // A cover in a subfolder must not reach the backup: the listing at the end expects 1.jpg
    // alone.
    Write(world.Folder() + u"data/cover/sotto/2.jpg"_qs, "in una sottocartella");
    if (!covers) QDir(world.Folder() + u"data/cover"_qs).removeRecursively();
    // A plain file named "auto" stops the folder of that name from being made.
    if (blocked) Write(world.Folder() + u"auto"_qs, "un file dove andrebbe la cartella");
    auto main = StartMain();
    main->FAutoBackup = true;
    // None of these folders exists yet, so the backup has to create both levels, one with a space
    // and accents in its name.
    main->FBackupFile = world.Folder() + u"auto/più giù/Discarium_auto.mdbbak"_qs;
    const AboutWindowsClosed about;
    main->show();
    main->BitBtn2->click();
    // Checked before the rows part ways: the window must close even when the backup fails.
    QVERIFY(!main->isVisible());
    const QString cover = world.Folder() + u"auto/più giù/cover_bak"_qs;
    if (blocked) {
        QCOMPARE(world.Dialogs().Errors().size(), 1);
        QVERIFY(world.Dialogs().Errors().first().startsWith(u"Errore nel backup automatico del database"_qs));
        return;
    }
    QCOMPARE(world.Dialogs().Errors(), QStringList());
    // The configured path is only the base of the name. The copy written carries the moment as
    // well, so it has to be looked up.
    const QStringList copies = RotatedBackups(main->FBackupFile);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(FileTitles(copies.first()), (QStringList{u"Uno"_qs, u"Due"_qs}));
    QCOMPARE(QFileInfo::exists(cover), covers);
    if (covers)
        QCOMPARE(QDir(cover).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{u"1.jpg"_qs});
}

void AdvancedSettingsTest::automaticCopiesRotate_data() {
    QTest::addColumn<QString>("stem");      // the backup's name without ".mdbbak"
    QTest::addColumn<int>("kept");          // the setting; -1 when never written
    QTest::addColumn<bool>("blocked");      // the new copy cannot be written
    QTest::addColumn<QStringList>("left");  // the days of the copies left
    const QStringList old = {u"01"_qs, u"02"_qs, u"03"_qs, u"04"_qs, u"05"_qs, u"06"_qs};
    const QString stem = u"Discarium_auto"_qs;
    // Six old copies and the new one make seven. Keeping five removes the two oldest, 01 and 02.
    QTest::newRow("five by default") << stem << -1 << false
                                     << QStringList{u"03"_qs, u"04"_qs, u"05"_qs, u"06"_qs, u"new"_qs};
    QTest::newRow("two") << stem << 2 << false << QStringList{u"06"_qs, u"new"_qs};
    // Zero means no limit and not "keep none", so all seven copies remain.
    QTest::newRow("all") << stem << 0 << false << old + QStringList{u"new"_qs};
    // With a limit of 2 the old copies would be cut to one, but all six stay: copies are removed
    // only once the new one has been written.
    QTest::newRow("new copy fails") << stem << 2 << true << old;
    QTest::newRow("a name a pattern reads specially")
        << u"Backup (1)+"_qs << 2 << false << QStringList{u"06"_qs, u"new"_qs};
}

void AdvancedSettingsTest::automaticCopiesRotate() {
    QFETCH(QString, stem);
    QFETCH(int, kept);
    QFETCH(bool, blocked);
    QFETCH(QStringList, left);
    TestWorld world;
    Fill(world);
    if (kept >= 0) {
        SettingsStore store;
        store.WriteInt(kBackupsKeptSetting, kept);
        QVERIFY(store.Sync());
    }
    const QString folder = world.Folder() + u"auto/"_qs;
    const QString moment = u"2025-02-01_08-30-00"_qs;
    // arg() applies to the last literal alone, before the joining, so the stem is never searched
    // for place marks. Days are padded to two digits, giving 2025-01-01 to 2025-01-06.
    for (int day = 1; day <= 6; ++day)
        Write(folder + stem + u"_2025-01-%1_23-00-00.mdbbak"_qs.arg(day, 2, 10, QChar(u'0')), "vecchia");
    // Never copies of this backup: a manual backup, the old single file, names that only look alike
    // (to a pattern too).
    QStringList others = {u"Discarium_112025.mdbbak"_qs, stem + u".mdbbak"_qs, stem + u"_nota.mdbbak"_qs,
                          u"Altro_2024-01-01_00-00-00.mdbbak"_qs};
    // Read as a regular expression, "Backup (1)+" matches "Backup 1" and not itself. This builds
    // that lookalike name, with a valid date, to prove the stem is taken literally. The other stem
    // has none of these characters and adds nothing.
    const QString plain = QString(stem).remove(u'(').remove(u')').remove(u'+');
    if (plain != stem) others.append(plain + u"_2025-01-07_23-00-00.mdbbak"_qs);
    for (const QString& name : others) Write(folder + name, "altro");
    // Writing a file beneath the new copy's name makes a folder of that name, so the copy cannot
    // be written there. The folder must not be listed as a copy either.
    if (blocked) Write(folder + stem + u"_"_qs + moment + u".mdbbak/dentro"_qs, "una cartella al suo posto");
    FakeState state(world);
    state.FBackupFile = folder + stem + u".mdbbak"_qs;
    ::RunAutomaticBackup(state, QDateTime::fromString(moment, u"yyyy-MM-dd_HH-mm-ss"_qs));
    QCOMPARE(world.Dialogs().Errors().size(), blocked ? 1 : 0);
    QStringList days;
    for (const QString& copy : RotatedBackups(state.FBackupFile)) {
        if (copy.contains(moment)) {
            QCOMPARE(FileTitles(copy), (QStringList{u"Uno"_qs, u"Due"_qs}));
            days.append(u"new"_qs);
        } else {
            // After the stem come "_" (1), "2025-" (5) and "01-" (3), so the day starts 9
            // characters on. For "Discarium_auto", 14 long, that is position 23.
            days.append(QFileInfo(copy).fileName().mid(stem.size() + 9, 2));
        }
    }
    // The order counts too: copies are expected from the oldest to the newest.
    QCOMPARE(days, left);
    for (const QString& name : others) QCOMPARE(Read(folder + name), QByteArray("altro"));
}

// The language is kept for the next start, and the user is told so only when it changed.
void AdvancedSettingsTest::languageFromNextStart() {
    TestWorld world;
    auto main = StartMain();
    {
        TfrmAvanzate w(*main, main.get());
        QCOMPARE(w.cboLingua->currentText(), u"Come il sistema"_qs);
        QCOMPARE(ComboEntries(w.cboLingua),
                 (QStringList{u"Come il sistema"_qs, u"Italiano"_qs, u"English"_qs}));
        // Applying with the language untouched must show no message and leave the choice on the
        // system's language.
        w.BitBtn1->click();
        QCOMPARE(world.Dialogs().Messages(), QStringList());
        QCOMPARE(ReadLanguageChoice(), LanguageChoice::System);
    }
    {
        TfrmAvanzate w(*main, main.get());
        // The entry is found by its text, so this step does not depend on its place in the list.
        w.cboLingua->setCurrentIndex(w.cboLingua->findText(u"English"_qs));
        w.BitBtn1->click();
        // The list was not cleared after the first block, so a single message also shows that the
        // first apply added none.
        QCOMPARE(world.Dialogs().Messages(),
                 QStringList{u"La lingua cambierà alla prossima apertura del programma."_qs});
        // The language's code is stored, not the name shown in the box.
        QCOMPARE(Setting(world, kLanguageSetting).toString(), u"en"_qs);
    }
    // A new form has to read the choice back from the settings, as it would at the next start.
    TfrmAvanzate w(*main, main.get());
    QCOMPARE(w.cboLingua->currentText(), u"English"_qs);
}

// This macro supplies main() with a QApplication, which the widgets need. The include below must
// stay, since the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AdvancedSettingsTest)
#include "advanced_settings_test.moc"
