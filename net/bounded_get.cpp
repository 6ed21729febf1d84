/*
 * Runs one HTTP GET on Qt's event loop and hands its result to a callback. Start drops the
 * previous exchange, then wires the reply's signals and a one-shot timer; whichever comes first, a
 * finished reply, an oversized body, a refused redirect or the time limit, goes through Finish,
 * which clears the state before reporting. A null FReply means that nothing is under way.
 */
#include "net/bounded_get.h"

#include <QNetworkProxy>

BoundedGet::BoundedGet(QObject* parent) : QObject(parent) {
    FManager.setProxy(QNetworkProxy::NoProxy);
    FTimer.setSingleShot(true);
    connect(&FTimer, &QTimer::timeout, this, [this] {
        WebAnswer answer;
        answer.error = QNetworkReply::TimeoutError;
        answer.cut = WebAnswer::Cut::TimedOut;
        Finish(answer);
    });
}

BoundedGet::~BoundedGet() {
    Abandon();
}

void BoundedGet::Abandon() {
    FTimer.stop();
    FReport = nullptr;
    FMayFollow = nullptr;
    if (QNetworkReply* reply = FReply) {
        FReply = nullptr;
        // No signal of the abandoned reply may reach us any more, not even the abort's own.
        reply->disconnect(this);
        reply->abort();
        // Deletion is deferred because this can run inside one of the reply's own signals.
        reply->deleteLater();
    }
}

// The callback is moved out before Abandon clears it and called last, so it may Start another GET
// without that one being dropped here.
void BoundedGet::Finish(const WebAnswer& answer) {
    const Report report = std::move(FReport);
    Abandon();
    if (report) report(answer);
}

void BoundedGet::Start(QNetworkRequest request, int timeLimitMs, qint64 mostBytes, Report report,
                       HopRule mayFollow) {
    Abandon();
    FReport = std::move(report);
    FMostBytes = mostBytes;
    FMayFollow = std::move(mayFollow);
    FAt = request.url();
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    if (FMayFollow)
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::UserVerifiedRedirectPolicy);
    FReply = FManager.get(request);
    // Qt stops taking data from the connection once this much waits unread, so a body past the
    // cap never sits whole in memory; the first byte past it ends the exchange.
    FReply->setReadBufferSize(mostBytes + 1);
    connect(FReply, &QNetworkReply::readyRead, this, [this] {
        // With a cap of 1000 the buffer holds 1001 bytes: 1000 waiting bytes pass, 1001 end the
        // exchange.
        if (FReply && FReply->bytesAvailable() > FMostBytes) {
            WebAnswer answer;
            answer.status = FReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            answer.cut = WebAnswer::Cut::TooLarge;
            Finish(answer);
        }
    });
    connect(FReply, &QNetworkReply::redirected, this, &BoundedGet::Redirected);
    connect(FReply, &QNetworkReply::finished, this, [this] { ReplyFinished(); });
    FTimer.start(timeLimitMs);
}

void BoundedGet::Redirected(const QUrl& to) {
    if (!FReply || !FMayFollow) return;
    // Targets may be relative, so they are resolved against the last address reached.
    const QUrl next = FAt.resolved(to);
    if (FMayFollow(FAt, next)) {
        FAt = next;
        // Under the user-verified policy the reply holds the redirect until this signal.
        Q_EMIT FReply->redirectAllowed();
        return;
    }
    WebAnswer answer;
    answer.error = QNetworkReply::InsecureRedirectError;
    answer.status = FReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    Finish(answer);
}

void BoundedGet::ReplyFinished() {
    if (!FReply) return;
    WebAnswer answer;
    answer.error = FReply->error();
    answer.status = FReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.retryAfter = FReply->rawHeader("Retry-After");
    // Reading one byte past the cap exposes an oversized body here too; the part read is then
    // dropped rather than passed on as whole.
    answer.body = FReply->read(FMostBytes + 1);
    if (answer.body.size() > FMostBytes) {
        answer.body.clear();
        answer.cut = WebAnswer::Cut::TooLarge;
    }
    Finish(answer);
}
