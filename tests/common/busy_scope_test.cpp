// A long statement under a busy scope keeps the window's events flowing, refuses to close it and
// to start another statement on its connection, and shows the wait cursor until it ends.
#include <QApplication>
#include <QTimer>
#include <QtTest>

#include "common/app_error.h"
#include "tests/support/fixture.h"
#include "ui/busy_scope.h"

class BusyScopeTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void longStatementKeepsWindowOpenAndAlive();
};

void BusyScopeTest::longStatementKeepsWindowOpenAndAlive() {
    TestWorld world;
    QWidget window;
    window.show();
    bool ticked = false, openWhileBusy = false, refused = false;
    QTimer::singleShot(0, &window, [&] {
        ticked = true;
        window.close();
        openWhileBusy = window.isVisible();
        // The connection is inside the running statement: another one must wait.
        try {
            world.Db().Prepare(QStringLiteral("SELECT 1")).Next();
        } catch (const AppError&) {
            refused = true;
        }
    });
    {
        const BusyScope busy(&window, world.Db());
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        Query q = world.Db().Prepare(QStringLiteral(
            "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 2000000) "
            "SELECT COUNT(*) FROM c"));
        QVERIFY(q.Next());
    }
    QVERIFY(ticked);
    QVERIFY(openWhileBusy);
    QVERIFY(refused);
    QVERIFY(world.Db().Prepare(QStringLiteral("SELECT 1")).Next());
    QVERIFY(!QApplication::overrideCursor());
    window.close();
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(BusyScopeTest)
#include "busy_scope_test.moc"
