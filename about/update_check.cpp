#include "about/update_check.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>

namespace {
// Decimal digits only: no sign, no blanks, no other script's digits.
std::optional<int> ReadWhole(QStringView text) {
    if (text.isEmpty()) return std::nullopt;
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}
}  // namespace

std::optional<UpdateAnswer> ParseUpdateAnswer(const QByteArray& body) {
    if (body.size() > kMostUpdateBytes) return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(body);
    if (decoder.hasError()) return std::nullopt;
    text = text.trimmed();
    if (text.contains(u'\n') || text.contains(u'\r')) return std::nullopt;
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0) return std::nullopt;
    const qsizetype bar = text.indexOf(u'|', dot + 1);
    if (bar < 0) return std::nullopt;
    const std::optional<int> major = ReadWhole(QStringView(text).first(dot));
    const std::optional<int> minor = ReadWhole(QStringView(text).sliced(dot + 1, bar - dot - 1));
    if (!major || !minor) return std::nullopt;
    return UpdateAnswer{*major, *minor, text.sliced(bar + 1).trimmed()};
}

bool IsNewerVersion(int major, int minor, int runningMajor, int runningMinor) {
    return major > runningMajor || (major == runningMajor && minor > runningMinor);
}

bool IsWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

UpdateCheck::UpdateCheck(QObject* parent) : QObject(parent) {
    FManager.setProxy(QNetworkProxy::NoProxy);
    FTimer.setSingleShot(true);
    connect(&FTimer, &QTimer::timeout, this, [this] { Finish(std::nullopt); });
}

UpdateCheck::~UpdateCheck() {
    Abandon();
}

void UpdateCheck::Abandon() {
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

void UpdateCheck::Finish(const std::optional<UpdateAnswer>& answer) {
    const Report report = std::move(FReport);
    Abandon();
    if (report) report(answer);
}

void UpdateCheck::Start(const QUrl& url, int timeLimitMs, Report report) {
    Abandon();
    FReport = std::move(report);
    // The address is a setting: never let it name a local file or another protocol.
    if (!IsWebAddress(url.toString())) {
        Finish(std::nullopt);
        return;
    }
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/html, */*");
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QByteArrayLiteral("Mozilla/3.0 (compatible; Indy Library)"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setMaximumRedirectsAllowed(3);
    FReply = FManager.get(request);
    connect(FReply, &QNetworkReply::readyRead, this, [this] {
        if (FReply && FReply->bytesAvailable() > kMostUpdateBytes) Finish(std::nullopt);
    });
    connect(FReply, &QNetworkReply::finished, this, [this] { ReplyFinished(); });
    FTimer.start(timeLimitMs);
}

void UpdateCheck::ReplyFinished() {
    if (!FReply) return;
    const int status = FReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (FReply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        Finish(std::nullopt);
        return;
    }
    Finish(ParseUpdateAnswer(FReply->read(kMostUpdateBytes + 1)));
}
