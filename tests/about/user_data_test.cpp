// Where the user's files live: beside a program run from its build folder, in the user's data
// folder once installed, filled from the shipped templates without replacing the user's own.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "common/app_folder.h"
#include "data/settings_store.h"
#include "export/style_editor.h"
#include "tests/support/fixture.h"
#include "tests/support/main_window_driver.h"

namespace {
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
}  // namespace

class UserDataTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void besideTheProgram();
    void installed();
};

void UserDataTest::besideTheProgram() {
    TestWorld world;
    QVERIFY(!RunsInstalled());
    QCOMPARE(UserDataFolder(), world.Folder());
    QCOMPARE(DefaultDatabaseFolder(), world.Folder() + "data");
    QCOMPARE(StyleSheetFile(), world.Folder() + "style.css");
    QCOMPARE(DefaultStyleSheetFile(), world.Folder() + "style.bak");
    QVERIFY(PrepareUserDataFolder());
    auto main = StartMain();
    QVERIFY(main->Started());
    QCOMPARE(main->FDatabaseFile, world.CatalogueFile());
}

void UserDataTest::installed() {
    TestWorld world;
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    Write(world.Folder() + kInstalledMarker, "installed\n");
    const QString mine = home.path() + "/Velmora/Discarium/";

    QVERIFY(RunsInstalled());
    QCOMPARE(UserDataFolder(), mine);
    QCOMPARE(DefaultDatabaseFolder(), mine + "data");
    QCOMPARE(StyleSheetFile(), mine + "style.css");
    // The default sheet and the pages stay with the program.
    QCOMPARE(DefaultStyleSheetFile(), world.Folder() + "style.bak");
    {
        auto main = StartMain();
        QVERIFY(main->Started());
        QCOMPARE(main->FDatabaseFile, mine + "data/Discarium.mdb");
        QCOMPARE(Contents(mine + "style.css"), Contents(world.Folder() + "style.css"));
        AddTitle(main->cntData(), {.titolo = QStringLiteral("Mio")});
    }
    // The user's own files are never replaced by the templates.
    Write(mine + "style.css", "body { color: red; }");
    {
        auto main = StartMain();
        QVERIFY(main->Started());
        QCOMPARE(main->lvItems->rowCount(), 1);
    }
    QCOMPARE(Contents(mine + "style.css"), QByteArray("body { color: red; }"));
    // The shipped catalogue is untouched.
    world.CloseDb();
    Query titles = world.Db().Prepare(QStringLiteral("SELECT COUNT(*) FROM Materiali"));
    QVERIFY(titles.Next());
    QCOMPARE(titles.IntAt(0), 0);
    qputenv("XDG_DATA_HOME", oldHome);
}

QTEST_MAIN(UserDataTest)
#include "user_data_test.moc"
