#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>

// What came back from one GET: the transport's error, the HTTP status and the body, or why the
// exchange was cut short.
struct WebAnswer {
    enum class Cut { No, TimedOut, TooLarge };
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;  // 0 when no HTTP answer came
    QByteArray body;
    QByteArray retryAfter;  // the header as sent, when there was one
    Cut cut = Cut::No;
};

// One GET at a time without blocking: no proxy, no cookies, no cache, a time limit on the whole
// exchange and a cap on the body, enforced while it arrives. Destroying it (or starting another)
// abandons a GET under way without reporting it.
class BoundedGet : public QObject {
    Q_OBJECT
  public:
    using Report = std::function<void(const WebAnswer&)>;
    // Whether a redirect from one address may go on to the next.
    using HopRule = std::function<bool(const QUrl& from, const QUrl& to)>;

    explicit BoundedGet(QObject* parent = nullptr);
    ~BoundedGet() override;

    // Reports once. The request's headers are kept, and its redirect policy unless mayFollow is
    // given: then every hop is put to it, and a hop refused ends the GET with the redirect's status.
    void Start(QNetworkRequest request, int timeLimitMs, qint64 mostBytes, Report report,
               HopRule mayFollow = {});
    bool Running() const { return FReply != nullptr; }
    void Abandon();

  private:
    void Finish(const WebAnswer& answer);
    void ReplyFinished();
    void Redirected(const QUrl& to);

    QNetworkAccessManager FManager;
    QTimer FTimer;
    QPointer<QNetworkReply> FReply;
    qint64 FMostBytes = 0;
    Report FReport;
    HopRule FMayFollow;
    QUrl FAt;  // the address the GET has reached
};
