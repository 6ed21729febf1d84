// The cover check: which titles are listed, a new picture and a dropped cover.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include "maintenance/cover_check.h"
#include "tests/support/fake_state.h"
#include "tests/support/fixture.h"
#include "tests/support/main_window_driver.h"
#include "ui/widgets.h"

namespace {
// The parent folders are made first because QFile creates a file but not the folders above it. A
// QVERIFY that fails in here returns from this helper alone: the failure is recorded, and the
// calling test runs on. The destructor closes the file, so its bytes are on disk when the caller
// goes on.
void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Read from the view's model, not from the database, so it gives what the window shows after each
// command. A row becomes "id path", the two columns joined by one space, and the expected texts
// must be built the same way.
QStringList Listed(const TfrmCopertineCheck& w) {
    QStringList rows;
    const QAbstractItemModel* shown = w.lista->model();
    for (int r = 0; r < shown->rowCount(); ++r)
        rows.append(shown->index(r, 0).data().toString() + u' ' + shown->index(r, 1).data().toString());
    return rows;
}

// "?" stands for no title with this number, so a title that has gone cannot pass for one whose
// cover was emptied. The value is trimmed, so blanks stored around the suffix do not matter to the
// comparison.
QString Copertina(TestWorld& world, qint64 id) {
    Query q = world.Db().Prepare(u"SELECT Copertina FROM Materiali WHERE IDMateriale=?"_qs);
    q.Bind(1, id);
    return q.Next() ? q.TextAt(0).trimmed() : u"?"_qs;
}
}  // namespace

class CoverCheckTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void noCovers();
    void analysis();
    void newPictureAndDrop();
    void orphansToTrash();
    void placeKeptAfterMending();
};

// The only title has no cover, so nothing can be missing: the count is 0 and the text tells this
// result from the invitation shown before the first analysis.
void CoverCheckTest::noCovers() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Senza"_qs});
    FakeState state(world);
    TfrmCopertineCheck w(state, nullptr);
    QCOMPARE(w.lblstat->text(), u"Clicca su Analizza per controllare i file mancanti:"_qs);
    w.anali->click();
    QCOMPARE(w.lblstat->text(), u"Tutti i titoli con copertina hanno il file corrispondente."_qs);
    QCOMPARE(w.lblcop->text(), u"0"_qs);
}

// A cover's path is the cover folder, the title's number and the stored suffix, so title 3 with
// ".png" is looked for as "3.png". Of the six titles only two are to be listed: the one with no
// file and the one whose path is a folder.
void CoverCheckTest::analysis() {
    TestWorld world;
    const QString cover = world.Folder() + u"data/cover/"_qs;
    const qint64 withFile = AddTitle(world.Db(), {.titolo = u"Con file"_qs, .copertina = u".jpg"_qs});
    const qint64 blanks = AddTitle(world.Db(), {.titolo = u"Spazi"_qs, .copertina = u".jpg"_qs});
    const qint64 missing = AddTitle(world.Db(), {.titolo = u"Manca"_qs, .copertina = u".png"_qs});
    // No file is written for this one either, yet it is not among the expected rows: deleted
    // titles are left out of the list.
    const qint64 deleted =
        AddTitle(world.Db(), {.titolo = u"Eliminato"_qs, .copertina = u".jpg"_qs, .eliminato = u"Y"_qs});
    const qint64 folder = AddTitle(world.Db(), {.titolo = u"Cartella"_qs, .copertina = u".jpg"_qs});
    AddTitle(world.Db(), {.titolo = u"Nessuna"_qs});
    Write(cover + QString::number(withFile) + u".jpg"_qs, "x");
    Write(cover + QString::number(blanks) + u".jpg"_qs, "x");
    // A folder bearing the cover's exact name exists on disk, but it is no picture, so its title
    // must still be listed as missing.
    QDir().mkpath(cover + QString::number(folder) + u".jpg"_qs);
    Q_UNUSED(deleted);
    FakeState state(world);
    TfrmCopertineCheck w(state, nullptr);
    w.anali->click();
    QCOMPARE(Listed(w),
             (QStringList{QString::number(missing) + u' ' + cover + QString::number(missing) + u".png"_qs,
                          QString::number(folder) + u' ' + cover + QString::number(folder) + u".jpg"_qs}));
    QCOMPARE(w.lblstat->text(), u"Sono stati trovati dei titoli con file di copertina mancante:"_qs);
    QCOMPARE(w.lblcop->text(), u"2"_qs);
    const QAbstractItemModel* shown = w.lista->model();
    QCOMPARE(shown->headerData(0, Qt::Horizontal).toString() + u' ' +
                 shown->headerData(1, Qt::Horizontal).toString(),
             u"ID Titolo File"_qs);
}

void CoverCheckTest::newPictureAndDrop() {
    TestWorld world;
    const QString cover = world.Folder() + u"data/cover/"_qs;
    const qint64 a = AddTitle(world.Db(), {.titolo = u"A"_qs, .copertina = u".jpg"_qs});
    const qint64 b = AddTitle(world.Db(), {.titolo = u"B"_qs, .copertina = u".jpg"_qs});
    // The blanks in the folder name and the capitals in the suffix are both deliberate input: the
    // suffix must be stored and used for the copy as ".JPG", in the case it was chosen with.
    const QString picture = world.Folder() + u"scelta con spazi/Foto.JPG"_qs;
    Write(picture, "immagine");
    FakeState state(world);
    TfrmCopertineCheck w(state, nullptr);
    w.anali->click();
    // Nothing selected: the commands do nothing.
    w.Eliminacopertina1->trigger();
    QCOMPARE(w.lblcop->text(), u"2"_qs);
    // Selecting a row is what fills FSelectedId, the number of the title both commands act on.
    w.lista->selectRow(0);
    QCOMPARE(w.FSelectedId, QString::number(a));
    // The answer has to be queued before the command is triggered, since the file question is
    // asked and answered inside trigger().
    world.Dialogs().answers.enqueue(picture);
    w.Assegnanuovacopertina1->trigger();
    QCOMPARE(world.Dialogs().Errors(), QStringList());
    QCOMPARE(Copertina(world, a), u".JPG"_qs);
    QFile copied(cover + QString::number(a) + u".JPG"_qs);
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), QByteArray("immagine"));
    // The mended title leaves the list and the selection is emptied with it. Row 0 is therefore b
    // from here on, and it has to be selected anew before the next command.
    QCOMPARE(Listed(w).size(), 1);
    QVERIFY(w.FSelectedId.isEmpty());
    w.lista->selectRow(0);
    w.Eliminacopertina1->trigger();
    QCOMPARE(Copertina(world, b), QString());
    QCOMPARE(w.lblcop->text(), u"0"_qs);
    // No file was ever written for b, so dropping its cover only empties the stored suffix; an
    // empty and a null QString compare equal above.
    QVERIFY(!QFileInfo::exists(cover + QString::number(b) + u".jpg"_qs));
}

// Files no title names, deleted titles included, are listed apart; the chosen ones go to the trash.
void CoverCheckTest::orphansToTrash() {
    TestWorld world;
    // Sends the desktop trash into the test's own folder, where the moved file is looked for
    // below; without it the file would land in the trash of whoever runs the test. It must be set
    // before the move, and it holds for the whole process.
    qputenv("XDG_DATA_HOME", (world.Folder() + u"xdg"_qs).toUtf8());
    const QString cover = world.Folder() + u"data/cover/"_qs;
    const QString present =
        QString::number(AddTitle(world.Db(), {.titolo = u"P"_qs, .copertina = u".jpg"_qs}));
    const QString deleted = QString::number(
        AddTitle(world.Db(), {.titolo = u"E"_qs, .copertina = u".jpg"_qs, .eliminato = u"Y"_qs}));
    // Each file holds its own name as content, so the one found in the trash can be told by its
    // bytes. The .bmp bears a present title's number but not its stored suffix, so it counts as an
    // orphan; the deleted title's .jpg does not.
    for (const QString& name :
         {present + u".jpg"_qs, deleted + u".jpg"_qs, present + u".bmp"_qs, u"99.jpg"_qs})
        Write(cover + name, name.toUtf8());
    // A subfolder of the cover folder must not show up among the orphan files.
    QDir().mkpath(cover + u"sotto"_qs);
    FakeState state(world);
    TfrmCopertineCheck w(state, nullptr);
    w.anali->click();
    // Reads the list anew at each call, so the same helper serves before and after the move.
    const auto orphans = [&w] {
        QStringList names;
        for (int i = 0; i < w.lstOrfane->count(); ++i) names.append(w.lstOrfane->item(i)->text());
        return names;
    };
    QCOMPARE(orphans(), (QStringList{present + u".bmp"_qs, u"99.jpg"_qs}));
    QVERIFY(!w.cmdCestino->isEnabled());
    w.lstOrfane->item(1)->setSelected(true);
    QVERIFY(w.cmdCestino->isEnabled());
    w.cmdCestino->click();  // answered No
    QVERIFY(QFile::exists(cover + u"99.jpg"_qs));
    // Yes for the second click only; the first one found no answer queued and counted as No.
    world.Dialogs().answers.enqueue(true);
    // Selecting a row that is already selected changes nothing, so this holds whether or not the
    // refusal kept the selection.
    w.lstOrfane->item(1)->setSelected(true);
    w.cmdCestino->click();
    QCOMPARE(world.Dialogs().Texts(ScriptedDialogs::Kind::YesNo).last(),
             u"Spostare nel cestino 1 file di copertina senza titolo?"_qs);
    QCOMPARE(world.Dialogs().Errors(), QStringList());
    QCOMPARE(orphans(), QStringList{present + u".bmp"_qs});
    QVERIFY(!QFile::exists(cover + u"99.jpg"_qs));
    QFile inTrash(world.Folder() + u"xdg/Trash/files/99.jpg"_qs);
    QVERIFY(inTrash.open(QIODevice::ReadOnly));
    QCOMPARE(inTrash.readAll(), QByteArray("99.jpg"));
    // Only the chosen file may go: both titles' covers stay, and so does the other orphan, which
    // was listed but not selected.
    for (const QString& name : {present + u".jpg"_qs, deleted + u".jpg"_qs, present + u".bmp"_qs})
        QVERIFY2(QFile::exists(cover + name), qPrintable(name));
}

// Among many titles the list stays where the mended one stood, and its menu opens on rows only.
void CoverCheckTest::placeKeptAfterMending() {
    TestWorld world;
    QList<qint64> ids;
    // No cover file is written, so all 200 titles are missing theirs and the list is far longer
    // than the window is high.
    for (int i = 0; i < 200; ++i)
        ids.append(AddTitle(world.Db(), {.titolo = u"T"_qs + QString::number(i), .copertina = u".jpg"_qs}));
    FakeState state(world);
    TfrmCopertineCheck w(state, nullptr);
    w.resize(440, 440);
    w.show();
    w.anali->click();
    QCoreApplication::processEvents();  // laid out as the user sees it
    QScrollBar* bar = w.lista->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    const int position = bar->value();
    // Guards the comparison further down: with a list that could not scroll, position would be 0
    // and a jump back to the top would go unnoticed.
    QVERIFY(position > 0);
    // rowAt takes viewport coordinates, so half the height gives a row in plain view, and
    // selecting it does not scroll the list. The rows stand in the order of entry, which is why
    // the row number also serves as index into ids.
    const int row = w.lista->rowAt(w.lista->viewport()->height() / 2);
    w.lista->selectRow(row);
    w.Eliminacopertina1->trigger();
    QCOMPARE(w.lblcop->text(), u"199"_qs);
    QCOMPARE(Copertina(world, ids[row]), QString());
    QCOMPARE(bar->value(), position);
    // An empty list has nothing for the menu's commands to act on.
    TfrmCopertineCheck before(state, nullptr);
    // This second window was never analysed, so its list is empty. The request is emitted
    // directly, without a mouse, and aboutToShow tells whether a menu came up.
    QSignalSpy emptyShown(before.pop, &QMenu::aboutToShow);
    emit before.lista->customContextMenuRequested(QPoint(5, 5));
    QCOMPARE(emptyShown.count(), 0);
    QSignalSpy shown(w.pop, &QMenu::aboutToShow);
    emit w.lista->customContextMenuRequested(QPoint(5, 5));
    QCOMPARE(shown.count(), 1);
    // The menu opened by the request is closed before the windows go out of scope.
    w.pop->close();
}

QTEST_MAIN(CoverCheckTest)
#include "cover_check_test.moc"
