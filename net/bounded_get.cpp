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
    if (QNetworkReply* reply = FReply) {
        FReply = nullptr;
        // No signal of the abandoned reply may reach us any more, not even the abort's own.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void BoundedGet::Finish(const WebAnswer& answer) {
    const Report report = std::move(FReport);
    Abandon();
    if (report) report(answer);
}

void BoundedGet::Start(QNetworkRequest request, int timeLimitMs, qint64 mostBytes, Report report) {
    Abandon();
    FReport = std::move(report);
    FMostBytes = mostBytes;
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    FReply = FManager.get(request);
    connect(FReply, &QNetworkReply::readyRead, this, [this] {
        if (FReply && FReply->bytesAvailable() > FMostBytes) {
            WebAnswer answer;
            answer.status = FReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            answer.cut = WebAnswer::Cut::TooLarge;
            Finish(answer);
        }
    });
    connect(FReply, &QNetworkReply::finished, this, [this] { ReplyFinished(); });
    FTimer.start(timeLimitMs);
}

void BoundedGet::ReplyFinished() {
    if (!FReply) return;
    WebAnswer answer;
    answer.error = FReply->error();
    answer.status = FReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.retryAfter = FReply->rawHeader("Retry-After");
    answer.body = FReply->read(FMostBytes + 1);
    if (answer.body.size() > FMostBytes) {
        answer.body.clear();
        answer.cut = WebAnswer::Cut::TooLarge;
    }
    Finish(answer);
}
