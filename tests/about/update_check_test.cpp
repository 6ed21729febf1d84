// The update check against a site of the test's own on 127.0.0.1: versions, malformed answers,
// failures, the time limit and a window closed while waiting.
#include <QAccessible>
#include <QElapsedTimer>
#include <QLabel>
#include <QNetworkProxy>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "about/about_window.h"
#include "data/settings_store.h"
#include "tests/support/fixture.h"
#include "tests/support/local_site.h"

namespace {
// The update file is plain text.
QByteArray Text(int status, const QByteArray& body, const QByteArray& extraHeaders = {}) {
    // extraHeaders holds complete header lines, each with its own \r\n, as redirectElsewhere()
    // passes them.
    return Http(status, body, extraHeaders, "text/plain");
}

const QString kNew = QStringLiteral("https://www.velmora.example/discarium/nuova.htm");
// Every kind of failure ends in this one status, whether the answer is malformed, refused,
// redirected or late.
const QString kNotSearched = QStringLiteral("Aggiornamenti non cercati");
// Kept apart from a failure: the answer was understood, but its version is not above the running
// 1.0.
const QString kNone = QStringLiteral("Non ci sono aggiornamenti.");

// Members are destroyed in reverse order, so the window goes first, while the site and the world
// it uses still exist.
struct Check {
    TestWorld world;
    LocalSite site;
    std::unique_ptr<TfrmAbout> window;

    Check() {
        SettingsStore store;
        // The check takes its address from this setting, which is how its request reaches the
        // local site. Root() has no closing slash, so one is added.
        store.WriteText(QStringLiteral("SitoWeb"), site.Root() + u'/');
        store.Sync();
        // Built here and not as a plain member, because the setting must be stored first. The
        // pointer also lets closedWhileWaiting() destroy the window early.
        window = std::make_unique<TfrmAbout>(nullptr);
        // Shorter than the 8000 ms that Run() waits, so a silent site ends the check by the
        // window's own limit before the test gives up.
        window->FUpdateTimeLimitMs = 3000;
    }
    // Presses "Controlla ..." and waits for the status it ends with.
    QString Run() {
        window->Button2->click();
        // On failure the macro leaves with a bare return, which a function returning QString
        // cannot contain. The lambda takes that return, and Run() still hands back the text shown.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!window->Checking(), 8000); }();
        return window->lstat->text();
    }
    QStringList Opened() { return world.Dialogs().Texts(ScriptedDialogs::Kind::Open); }
};
}  // namespace

class UpdateCheckTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void answers_data();
    void answers();
    void request();
    void redirectElsewhere();
    void neverAnswers();
    void closedWhileWaiting();
};

// Each reply is the raw bytes sent back. An empty opened column means that no page may be opened,
// even where a new version is announced.
void UpdateCheckTest::answers_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("opened");
    const QByteArray site = kNew.toUtf8();
    const QString announce = QStringLiteral("E' disponibile la versione ");
    QTest::newRow("1.0 running") << Text(200, "1.0|" + site) << kNone << QString();
    QTest::newRow("1.1") << Text(200, "1.1|" + site) << announce + "1.1" << kNew;
    QTest::newRow("2.0") << Text(200, "2.0|" + site) << announce + "2.0" << kNew;
    QTest::newRow("0.9 older") << Text(200, "0.9|" + site) << kNone << QString();
    // The version is announced as written: 1.10 must not turn into 1.1.
    QTest::newRow("1.10") << Text(200, "1.10|" + site) << announce + "1.10" << kNew;
    // Blanks around both parts and a closing line end are dropped before the answer is read.
    QTest::newRow("blanks and line end") << Text(200, " 1.1| " + site + " \r\n") << announce + "1.1" << kNew;
    // In this row and the next three the version is valid and still announced, but the address is
    // not a web address, so nothing is opened.
    QTest::newRow("file address") << Text(200, "2.0|file:///etc/passwd") << announce + "2.0" << QString();
    QTest::newRow("script address") << Text(200, "2.0|javascript:alert(1)") << announce + "2.0" << QString();
    QTest::newRow("ftp address") << Text(200, "2.0|ftp://velmora.example/d.zip") << announce + "2.0"
                                 << QString();
    QTest::newRow("no address") << Text(200, "2.0|") << announce + "2.0" << QString();
    // The body is a valid announcement here and in the next row, so the status code alone must
    // make the check fail.
    QTest::newRow("404") << Text(404, "2.0|" + site) << kNotSearched << QString();
    QTest::newRow("500") << Text(500, "2.0|" + site) << kNotSearched << QString();
    QTest::newRow("garbage") << Text(200, "<html><body>Benvenuti</body></html>") << kNotSearched << QString();
    QTest::newRow("not http") << QByteArray("SSH-2.0-OpenSSH\r\n") << kNotSearched << QString();
    QTest::newRow("empty") << Text(200, "") << kNotSearched << QString();
    QTest::newRow("no dot") << Text(200, "20|" + site) << kNotSearched << QString();
    QTest::newRow("no bar") << Text(200, "2.0 " + site) << kNotSearched << QString();
    QTest::newRow("letters") << Text(200, "due.0|" + site) << kNotSearched << QString();
    // Qt's own number conversion accepts a leading plus, so the version needs a stricter test than
    // that.
    QTest::newRow("sign") << Text(200, "+2.0|" + site) << kNotSearched << QString();
    // The major number is beyond the 2147483647 that a 32-bit int can hold.
    QTest::newRow("too large") << Text(200, "99999999999.0|" + site) << kNotSearched << QString();
    QTest::newRow("empty minor") << Text(200, "2.|" + site) << kNotSearched << QString();
    // Each line would be valid alone, but only a single line is accepted.
    QTest::newRow("two lines") << Text(200, "2.0|" + site + "\n3.0|" + site) << kNotSearched << QString();
    // The 1100 extra letters take an otherwise well-formed answer past 1024 bytes.
    QTest::newRow("over 1 KB") << Text(200, "2.0|" + site + QByteArray(1100, 'a')) << kNotSearched
                               << QString();
    // The byte 0xff cannot occur in UTF-8.
    QTest::newRow("not UTF-8") << Text(200, "2.0|" + site + "\xff") << kNotSearched << QString();
}

void UpdateCheckTest::answers() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, status);
    QFETCH(QString, opened);
    Check check;
    check.site.ServeEverywhere({reply});
    QCOMPARE(check.Run(), status);
    // A screen reader reads the status shown.
    QCOMPARE(QAccessible::queryAccessibleInterface(check.window->lstat)->text(QAccessible::Name), status);
    QCOMPARE(check.Opened(), opened.isEmpty() ? QStringList() : QStringList{opened});
}

void UpdateCheckTest::request() {
    Check check;
    check.site.ServeEverywhere({Text(200, "1.0|" + kNew.toUtf8())});
    // A proxy configured for the whole program is not used.
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 1));
    // The proxy set above points to port 1 of this machine, where no site of the test listens. A
    // check that went through it would end in kNotSearched.
    QCOMPARE(check.Run(), kNone);
    // The application proxy belongs to the whole process and would otherwise stay in force for the
    // tests that follow.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    QCOMPARE(check.site.requests.size(), 1);
    const QByteArray sent = check.site.requests.first().text;
    QVERIFY2(sent.startsWith("GET /aggiornamenti/discarium.txt HTTP/1.1\r\n"), sent.constData());
    // The line ends on both sides make this match one whole header line, not part of a longer one.
    QVERIFY2(sent.contains("\r\nAccept: text/html, */*\r\n"), sent.constData());
    QVERIFY2(sent.contains("\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"), sent.constData());
    QCOMPARE(check.window->lstat->text(), kNone);
}

void UpdateCheckTest::redirectElsewhere() {
    Check check;
    LocalSite elsewhere;
    // The other site offers a valid newer version, so following the redirect would show in the
    // status, in the opened page and in this site's requests.
    elsewhere.ServeEverywhere({Text(200, "2.0|" + kNew.toUtf8())});
    check.site.ServeEverywhere(
        {Text(302, "", "Location: " + elsewhere.Root().toUtf8() + "/aggiornamenti/discarium.txt\r\n")});
    QCOMPARE(check.Run(), kNotSearched);
    QVERIFY(elsewhere.requests.isEmpty());
    QVERIFY(check.Opened().isEmpty());
}

void UpdateCheckTest::neverAnswers() {
    Check check;
    // Read from a fresh window, because Check has already replaced the default limit in its own.
    QCOMPARE(TfrmAbout(nullptr).FUpdateTimeLimitMs, 10000);
    check.site.ServeEverywhere({{}, 0, true});
    check.window->FUpdateTimeLimitMs = 300;
    QElapsedTimer waited;
    waited.start();
    check.window->Button2->click();
    // The status changes during the click itself, before any answer could arrive.
    QCOMPARE(check.window->lstat->text(), QStringLiteral("Verifica..."));
    // The window answers while it waits.
    QVERIFY(check.window->Checking());
    // Stands for the pointer moving over the label while the check is pending.
    check.window->lblhowMouseMove();
    // Run() presses the button again during the first check, and the outcome must still be the
    // single failure status.
    QCOMPARE(check.Run(), kNotSearched);
    // Well above the 300 ms set here but below the 3000 ms set by Check, which shows that the new
    // limit was the one applied.
    QVERIFY(waited.elapsed() < 3000);
}

void UpdateCheckTest::closedWhileWaiting() {
    Check check;
    check.site.ServeEverywhere({Text(200, "2.0|" + kNew.toUtf8()), 300});
    check.window->Button2->click();
    // The request must have reached the site before the window goes, or there would be no answer
    // on its way.
    QTRY_COMPARE(check.site.requests.size(), 1);
    check.window.reset();
    // Keeps the event loop running, so that an answer arriving after the window's end would be
    // handled now and any page it opened would be noted.
    QTest::qWait(600);
    QVERIFY(check.Opened().isEmpty());
}

QTEST_MAIN(UpdateCheckTest)
#include "update_check_test.moc"
