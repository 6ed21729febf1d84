// A long job keeps the window drawn and its events flowing, takes no press but its cancel button's,
// refuses to close the window, shows the wait cursor until it ends, and replays nothing afterwards.
#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "tests/support/fixture.h"
#include "ui/window_job.h"

class WindowJobTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void onlyCancelTakenWhileWorking();
};

void WindowJobTest::onlyCancelTakenWhileWorking() {
    TestWorld world;
    QWidget window;
    auto* other = new QPushButton(QStringLiteral("Altro"));
    auto* cancel = new QPushButton(QStringLiteral("Annulla"));
    auto* row = new QHBoxLayout(&window);
    row->addWidget(other);
    row->addWidget(cancel);
    int otherPressed = 0;
    int cancelPressed = 0;
    QObject::connect(other, &QPushButton::clicked, [&] { ++otherPressed; });
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancelPressed; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    std::atomic<bool> ticked = false;
    bool openWhileBusy = false;
    bool waitCursor = false;
    QTimer::singleShot(0, &window, [&] {
        waitCursor =
            QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        QTest::mouseClick(other, Qt::LeftButton);
        other->setFocus();
        QTest::keyClick(other, Qt::Key_Space);
        QTest::mouseClick(cancel, Qt::LeftButton);
        window.close();
        openWhileBusy = window.isVisible();
        ticked = true;
    });
    RunWindowJob(
        &window, world.Db(), AsideAccess::Reads,
        [&](Database&, const SendBack&) {
            for (int waited = 0; !ticked && waited < 5000; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        cancel);
    QVERIFY(ticked);
    QVERIFY(waitCursor);
    QVERIFY(openWhileBusy);
    QCOMPARE(otherPressed, 0);
    QCOMPARE(cancelPressed, 1);
    QVERIFY(!QApplication::overrideCursor());
    // Nothing given meanwhile comes afterwards; the window takes input again.
    QCoreApplication::processEvents();
    QCOMPARE(otherPressed, 0);
    QTest::mouseClick(other, Qt::LeftButton);
    QCOMPARE(otherPressed, 1);
    window.close();
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(WindowJobTest)
#include "window_job_test.moc"
