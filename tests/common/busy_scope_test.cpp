// Work run aside under a busy scope keeps the window's events flowing, refuses to close it, and
// shows the wait cursor until it ends.
#include <QApplication>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "data/work_aside.h"
#include "tests/support/fixture.h"
#include "ui/busy_scope.h"

// Starts a job through RunAside while a zero-delay timer waits in the event queue to try closing
// the window. The job ends early only when the timer sets the atomic flag, so the test passes only
// if events are handled while the job is still running.
class BusyScopeTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void longWorkKeepsWindowOpenAndAlive();
};

void BusyScopeTest::longWorkKeepsWindowOpenAndAlive() {
    TestWorld world;
    QWidget window;
    window.show();
    std::atomic<bool> ticked = false;
    bool openWhileBusy = false;
    QTimer::singleShot(0, &window, [&] {
        window.close();
        openWhileBusy = window.isVisible();
        ticked = true;
    });
    {
        // The inner block ends this scope before the last checks, which need the cursor restored
        // and the window free to close.
        const BusyScope busy(&window);
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        RunAside(world.Db(), AsideAccess::Reads, QEventLoop::ExcludeUserInputEvents,
                 [&](Database&, const SendBack&) {
                     // The wait gives up after 5000 naps of at least 1 ms, so a loop that delivers
                     // no events ends in a failed check, not a hang.
                     for (int waited = 0; !ticked && waited < 5000; ++waited)
                         std::this_thread::sleep_for(std::chrono::milliseconds(1));
                 });
    }
    QVERIFY(ticked);
    QVERIFY(openWhileBusy);
    QVERIFY(!QApplication::overrideCursor());
    window.close();
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(BusyScopeTest)
#include "busy_scope_test.moc"
