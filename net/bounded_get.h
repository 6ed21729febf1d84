#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QTimer>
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
// exchange and a cap on the body read. Destroying it (or starting another) abandons a GET under
// way without reporting it.
class BoundedGet : public QObject {
    Q_OBJECT
  public:
    using Report = std::function<void(const WebAnswer&)>;

    explicit BoundedGet(QObject* parent = nullptr);
    ~BoundedGet() override;

    // Reports once. The request's own redirect policy and headers are kept.
    void Start(QNetworkRequest request, int timeLimitMs, qint64 mostBytes, Report report);
    bool Running() const { return FReply != nullptr; }
    void Abandon();

  private:
    void Finish(const WebAnswer& answer);
    void ReplyFinished();

    QNetworkAccessManager FManager;
    QTimer FTimer;
    QPointer<QNetworkReply> FReply;
    qint64 FMostBytes = 0;
    Report FReport;
};
