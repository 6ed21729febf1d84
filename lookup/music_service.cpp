#include "lookup/music_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkRequest>
#include <algorithm>
#include <optional>

#include "common/version.h"
#include "data/site_settings.h"

namespace {
// The longest Retry-After honoured: past it the user is better off trying again by hand.
constexpr qint64 kMostRetryAfterMs = 120000;

// The program's turn with the database, shared by every window: one request at a time, the next
// leaving a pace after the previous one's answer came (or it was given up). Paced from sending, a
// request slow on the way could reach the service under a second before the next; paced from the
// answer, the next cannot arrive sooner than a pace after it, whatever the delays.
QElapsedTimer& Clock() {
    static QElapsedTimer clock;  // monotonic: a change of the system clock moves nothing
    if (!clock.isValid()) clock.start();
    return clock;
}
qint64 gNextAllowedMs = 0;
bool gTurnTaken = false;

bool TurnFree() {
    return !gTurnTaken && gNextAllowedMs <= Clock().elapsed();
}
// How long to wait before looking again; while another request is out its end is unknown, but
// it cannot free the turn sooner than a pace from now.
int WaitForTurnMs() {
    if (gTurnTaken) return MusicService::kPaceMs;
    return static_cast<int>(std::clamp<qint64>(gNextAllowedMs - Clock().elapsed(), 0, kMostRetryAfterMs));
}

std::optional<qint64> RetryAfterMs(const QByteArray& header) {
    const QByteArray digits = header.trimmed();
    if (digits.isEmpty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Too many digits for a qint64 is no shorter a wait than the cap.
    if (digits.size() > 6) return kMostRetryAfterMs;
    return std::min(digits.toLongLong(), kMostRetryAfterMs / 1000) * 1000;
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
    return QByteArrayLiteral("Discarium/") + ProgramVersion().toLatin1() + " ( " +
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

MusicService::~MusicService() {
    Abandon();
}

void MusicService::Abandon() {
    FWaiting.stop();
    disconnect(FWaitingSend);
    FGet.Abandon();
    ReleaseTurn();
}

void MusicService::ReleaseTurn() {
    if (!FHoldsTurn) return;
    FHoldsTurn = false;
    gTurnTaken = false;
    gNextAllowedMs = std::max(gNextAllowedMs, Clock().elapsed() + kPaceMs);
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
    if (TurnFree()) {
        Send(url, notFoundIsEmpty, report);
        return;
    }
    // Another request (of this window or another) may have taken the turn meanwhile: wait again.
    FWaitingSend = connect(&FWaiting, &QTimer::timeout, this, [this, url, notFoundIsEmpty, report] {
        if (!TurnFree()) {
            FWaiting.start(WaitForTurnMs());
            return;
        }
        disconnect(FWaitingSend);
        Send(url, notFoundIsEmpty, report);
    });
    FWaiting.start(WaitForTurnMs());
}

void MusicService::Send(const QUrl& url, bool notFoundIsEmpty, const Report& report) {
    FHoldsTurn = true;
    gTurnTaken = true;
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    request.setHeader(QNetworkRequest::UserAgentHeader, MusicUserAgent());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setMaximumRedirectsAllowed(3);
    FGet.Start(request, FTimeLimitMs, kMostAnswerBytes, [=, this](const WebAnswer& answer) {
        ReleaseTurn();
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
