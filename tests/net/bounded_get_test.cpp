// The size-capped GET against a site of the test's own on 127.0.0.1 that sends part of a body and
// then holds the connection open: the cap must end the exchange as the bytes arrive, not once the
// whole answer has been read.
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <optional>

#include "net/bounded_get.h"

namespace {
constexpr qint64 kCap = 64 * 1024;

// Answers every request with head and the given number of body bytes, then closes or waits.
class TricklingSite : public QObject {
  public:
    TricklingSite(QByteArray head, qint64 bodyBytes, bool close)
        : FHead(std::move(head)), FBodyBytes(bodyBytes), FClose(close) {
        if (!FServer.listen(QHostAddress::LocalHost)) qFatal("cannot listen");
        connect(&FServer, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = FServer.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    FRequest += socket->readAll();
                    if (!FRequest.contains("\r\n\r\n")) return;
                    socket->write(FHead + "\r\n" + QByteArray(FBodyBytes, 'x'));
                    if (FClose) socket->disconnectFromHost();
                });
            }
        });
    }
    QUrl Url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/dati").arg(FServer.serverPort())); }

  private:
    QTcpServer FServer;
    QByteArray FHead;
    qint64 FBodyBytes;
    bool FClose;
    QByteArray FRequest;
};
}  // namespace

class BoundedGetTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void capHeldWhileArriving_data();
    void capHeldWhileArriving();
};

void BoundedGetTest::capHeldWhileArriving_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<qint64>("bodyBytes");
    QTest::addColumn<bool>("close");
    QTest::addColumn<bool>("tooLarge");
    const QByteArray ok = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
    QTest::newRow("the cap whole") << ok + "Content-Length: " + QByteArray::number(kCap) + "\r\n"
                                   << kCap << true << false;
    QTest::newRow("past the cap, more announced") << ok + "Content-Length: 100000000\r\n"
                                                  << kCap + 4096 << false << true;
    QTest::newRow("past the cap, no length, not ended") << ok + "Connection: close\r\n"
                                                        << kCap + 4096 << false << true;
    QTest::newRow("one byte past the cap, not ended")
        << ok + "Content-Length: " + QByteArray::number(kCap + 2) + "\r\n"
        << kCap + 1 << false << true;
}

void BoundedGetTest::capHeldWhileArriving() {
    QFETCH(QByteArray, head);
    QFETCH(qint64, bodyBytes);
    QFETCH(bool, close);
    QFETCH(bool, tooLarge);
    TricklingSite site(head, bodyBytes, close);
    BoundedGet get;
    std::optional<WebAnswer> got;
    QElapsedTimer waited;
    waited.start();
    get.Start(QNetworkRequest(site.Url()), 20000, kCap, [&got](const WebAnswer& answer) { got = answer; });
    QTRY_VERIFY_WITH_TIMEOUT(got.has_value(), 25000);
    // Well inside the time limit: the answer was judged as it came, the rest never awaited.
    QVERIFY2(waited.elapsed() < 5000, qPrintable(QString::number(waited.elapsed())));
    QCOMPARE(got->cut, tooLarge ? WebAnswer::Cut::TooLarge : WebAnswer::Cut::No);
    QCOMPARE(got->body.size(), tooLarge ? 0 : bodyBytes);
    QCOMPARE(got->status, 200);
    QVERIFY(!get.Running());
}

QTEST_MAIN(BoundedGetTest)
#include "bounded_get_test.moc"
