#include "lookup/music_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkRequest>
#include <algorithm>
#include <optional>

#include "data/site_settings.h"

namespace {
// The longest Retry-After honoured: past it the user is better off trying again by hand.
constexpr qint64 kMostRetryAfterMs = 120000;

// The moment the next request to the database may leave, shared by every window.
QElapsedTimer& Clock() {
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return clock;
}
qint64 gNextAllowedMs = 0;

std::optional<qint64> RetryAfterMs(const QByteArray& header) {
    bool ok = false;
    const qint64 seconds = header.trimmed().toLongLong(&ok);
    if (!ok || seconds < 0) return std::nullopt;
    return std::min(seconds, kMostRetryAfterMs / 1000) * 1000;
}

QString Unreachable() {
    return QCoreApplication::translate("MusicLookup",
                                       "Servizio non raggiungibile: controlla la connessione a Internet.");
}
QString NotValid() {
    return QCoreApplication::translate("MusicLookup", "Risposta del servizio non valida.");
}
QString BadAddress() {
    return QCoreApplication::translate(
        "MusicLookup", "Indirizzo del servizio non accettato nelle impostazioni: serve un indirizzo https.");
}
}  // namespace

QByteArray MusicUserAgent() {
    return QByteArrayLiteral("Discarium/") + QByteArrayLiteral(DISCARIUM_VERSION) + " ( " +
           MakerSiteUrl().toUtf8() + " )";
}

QString ExchangeFailure(const WebAnswer& answer) {
    if (answer.cut == WebAnswer::Cut::TimedOut)
        return QCoreApplication::translate("MusicLookup", "Il servizio non ha risposto in tempo.");
    if (answer.cut == WebAnswer::Cut::TooLarge)
        return QCoreApplication::translate("MusicLookup", "Risposta del servizio troppo grande.");
    if (answer.status == 503) {
        const std::optional<qint64> wait = RetryAfterMs(answer.retryAfter);
        if (!wait) return QCoreApplication::translate("MusicLookup", "Servizio occupato: riprova più tardi.");
        const qint64 seconds = std::max<qint64>(1, (*wait + 999) / 1000);
        return seconds == 1
                   ? QCoreApplication::translate("MusicLookup", "Servizio occupato: riprova tra un secondo.")
                   : QCoreApplication::translate("MusicLookup", "Servizio occupato: riprova tra %1 secondi.")
                         .arg(seconds);
    }
    if (answer.status >= 200 && answer.status <= 299) return {};
    if (answer.status != 0)
        return QCoreApplication::translate("MusicLookup", "Il servizio ha risposto con un errore (%1).")
            .arg(answer.status);
    switch (answer.error) {
        case QNetworkReply::SslHandshakeFailedError:
            return QCoreApplication::translate("MusicLookup", "Connessione sicura al servizio non riuscita.");
        case QNetworkReply::NoError:
            return NotValid();
        default:
            return Unreachable();
    }
}

MusicService::MusicService(MusicLookupSettings settings, int timeLimitMs, QObject* parent)
    : QObject(parent), FSettings(std::move(settings)), FTimeLimitMs(timeLimitMs) {
    FWaiting.setSingleShot(true);
    FWaiting.setTimerType(Qt::PreciseTimer);
}

void MusicService::Abandon() {
    FWaiting.stop();
    disconnect(FWaitingSend);
    FGet.Abandon();
}

void MusicService::LookUpDiscId(const QString& discId, Report report) {
    Ask(DiscIdUrl(QUrl(FSettings.serviceAddress), discId), true, std::move(report));
}

void MusicService::SearchBarcode(const QString& digits, Report report) {
    Ask(BarcodeSearchUrl(QUrl(FSettings.serviceAddress), digits), false, std::move(report));
}

void MusicService::SearchArtistTitle(const QString& artist, const QString& title, Report report) {
    Ask(ArtistTitleSearchUrl(QUrl(FSettings.serviceAddress), artist, title), false, std::move(report));
}

void MusicService::Ask(const QUrl& url, bool notFoundIsEmpty, Report report) {
    Abandon();
    if (!IsAllowedServiceAddress(url)) {
        report({{}, BadAddress()});
        return;
    }
    if (gNextAllowedMs <= Clock().elapsed()) {
        Send(url, notFoundIsEmpty, report);
        return;
    }
    // Another request (of this window or another) may have taken the turn meanwhile: wait again.
    FWaitingSend = connect(&FWaiting, &QTimer::timeout, this, [this, url, notFoundIsEmpty, report] {
        const qint64 wait = gNextAllowedMs - Clock().elapsed();
        if (wait > 0) {
            FWaiting.start(static_cast<int>(wait));
            return;
        }
        disconnect(FWaitingSend);
        Send(url, notFoundIsEmpty, report);
    });
    FWaiting.start(static_cast<int>(gNextAllowedMs - Clock().elapsed()));
}

void MusicService::Send(const QUrl& url, bool notFoundIsEmpty, const Report& report) {
    gNextAllowedMs = std::max(gNextAllowedMs, Clock().elapsed()) + kPaceMs;
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    request.setHeader(QNetworkRequest::UserAgentHeader, MusicUserAgent());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setMaximumRedirectsAllowed(3);
    FGet.Start(request, FTimeLimitMs, kMostAnswerBytes, [notFoundIsEmpty, report](const WebAnswer& answer) {
        if (answer.status == 503)
            if (const std::optional<qint64> wait = RetryAfterMs(answer.retryAfter))
                gNextAllowedMs = std::max(gNextAllowedMs, Clock().elapsed() + *wait);
        if (notFoundIsEmpty && answer.status == 404 && answer.cut == WebAnswer::Cut::No) {
            report({});
            return;
        }
        if (const QString failure = ExchangeFailure(answer); !failure.isEmpty()) {
            report({{}, failure});
            return;
        }
        const std::optional<QList<MusicRelease>> releases = ParseReleases(answer.body);
        report(releases ? LookupAnswer{*releases, {}} : LookupAnswer{{}, NotValid()});
    });
}

void MusicService::FetchFrontCover(const QString& mbid, CoverReport report) {
    Abandon();
    const QUrl url = FrontCoverUrl(QUrl(FSettings.coverArchiveAddress), mbid);
    if (!IsMbid(mbid)) {
        report(
            {{},
             QCoreApplication::translate("MusicLookup", "L'archivio non ha la copertina di questo disco.")});
        return;
    }
    if (!IsAllowedServiceAddress(url)) {
        report({{}, BadAddress()});
        return;
    }
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "image/jpeg, image/*");
    request.setHeader(QNetworkRequest::UserAgentHeader, MusicUserAgent());
    // The archive answers with a redirect to where the picture is kept: every hop is held to the
    // rule of the archive's own address.
    request.setMaximumRedirectsAllowed(5);
    const auto reported = [report](const WebAnswer& answer) {
        if (answer.status == 404 && answer.cut == WebAnswer::Cut::No) {
            report({{},
                    QCoreApplication::translate("MusicLookup",
                                                "L'archivio non ha la copertina di questo disco.")});
            return;
        }
        const QString failure = ExchangeFailure(answer);
        report(failure.isEmpty() ? CoverAnswer{answer.body, {}} : CoverAnswer{{}, failure});
    };
    FGet.Start(request, FTimeLimitMs, kMostCoverBytes, reported, MayFollowRedirect);
}
