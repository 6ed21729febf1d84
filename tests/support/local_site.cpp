/*
 * Serves canned HTTP answers over a loopback socket. Each connection gathers bytes until the blank
 * line that ends the headers, then the request is recorded, an answer is picked by path and
 * written after its delay. This all happens on the event loop, so a test must keep that loop
 * running while it waits.
 */
#include "tests/support/local_site.h"

#include <QTcpSocket>
#include <QTimer>
#include <memory>

LocalSite::LocalSite() : FOtherwise{Http(404, R"({"error": "Not Found"})")} {
    FClock.start();
    if (!FServer.listen(QHostAddress::LocalHost)) qFatal("cannot listen");
    connect(&FServer, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = FServer.nextPendingConnection()) {
            socket->setParent(this);
            auto request = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                request->append(socket->readAll());
                if (!request->contains("\r\n\r\n")) return;
                requests.append({*request, FClock.elapsed()});
                const QByteArray target = request->split(' ').value(1);
                // The query is cut off before the lookup: /a?b=1 is served as /a.
                const QByteArray path =
                    target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
                const Answer answer = FAnswers.value(path, FOtherwise);
                if (answer.never) return;
                // With socket as the context object, a delayed answer is dropped if the socket is
                // destroyed first.
                QTimer::singleShot(answer.delayMs, socket, [socket, answer] {
                    socket->write(answer.bytes);
                    socket->disconnectFromHost();
                });
            });
        }
    });
}

QString LocalSite::Root() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(FServer.serverPort());
}

// Each header in extraHeaders must bring its own trailing CRLF, as only the blank line's CRLF
// follows it.
QByteArray Http(int status, const QByteArray& body, const QByteArray& extraHeaders, const QByteArray& type) {
    return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: " + type +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" +
           extraHeaders + "\r\n" + body;
}
