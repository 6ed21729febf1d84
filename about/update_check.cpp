/*
 * Fetches the update information and judges it. Start sends one request through FGet, bounded in
 * time, size and redirects, and hands the body of a successful reply to ParseUpdateAnswer; whoever
 * gets the report applies IsNewerVersion and IsWebAddress to it.
 */
#include "about/update_check.h"

#include <QNetworkRequest>
#include <QStringDecoder>

namespace {
// Decimal digits only: no sign, no blanks, no other script's digits.
std::optional<int> ReadWhole(QStringView text) {
    if (text.isEmpty()) return std::nullopt;
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return std::nullopt;
    // Digits alone can still overflow: 2147483647 is read, 2147483648 gives nothing.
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
    // Searched after the first dot, so dots in the address do no harm. In "1.2|x" the dot is at 1
    // and the bar at 3, giving major "1", minor "2" and address "x".
    const qsizetype bar = text.indexOf(u'|', dot + 1);
    if (bar < 0) return std::nullopt;
    const std::optional<int> major = ReadWhole(QStringView(text).first(dot));
    const std::optional<int> minor = ReadWhole(QStringView(text).sliced(dot + 1, bar - dot - 1));
    if (!major || !minor) return std::nullopt;
    return UpdateAnswer{*major, *minor, text.sliced(bar + 1).trimmed()};
}

bool IsNewerVersion(int major, int minor, int runningMajor, int runningMinor) {
    // Compared as numbers, so 1.10 is newer than 1.9, and 2.0 newer than both.
    return major > runningMajor || (major == runningMajor && minor > runningMinor);
}

bool IsWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

void UpdateCheck::Start(const QUrl& url, int timeLimitMs, Report report) {
    // Comes before the address check, so an earlier look-up cannot report even when this one is
    // refused.
    FGet.Abandon();
    // The address is a setting: never let it name a local file or another protocol.
    if (!IsWebAddress(url.toString())) {
        report(std::nullopt);
        return;
    }
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/html, */*");
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QByteArrayLiteral("Mozilla/3.0 (compatible; Indy Library)"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setMaximumRedirectsAllowed(3);
    FGet.Start(request, timeLimitMs, kMostUpdateBytes, [report](const WebAnswer& answer) {
        const bool answered = answer.cut == WebAnswer::Cut::No && answer.error == QNetworkReply::NoError &&
                              answer.status >= 200 && answer.status <= 299;
        report(answered ? ParseUpdateAnswer(answer.body) : std::nullopt);
    });
}
