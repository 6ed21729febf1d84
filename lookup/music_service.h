#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "data/music_lookup_settings.h"
#include "lookup/music_release.h"
#include "net/bounded_get.h"

// The releases found, or why none could be asked for (failure not empty).
struct LookupAnswer {
    QList<MusicRelease> releases;
    QString failure;
};
// A front cover's bytes as they came, or why none came (failure not empty).
struct CoverAnswer {
    QByteArray bytes;
    QString failure;
};

// The online music database as it asks to be used: at most one request a second from the whole
// program, one at a time and each a second after the previous answer (a Retry-After pushes the
// next one back), a User-Agent naming the program and its maker's site, https only, a time limit
// on each exchange. One question at a time: asking again, or destroying the service, abandons
// the one under way without reporting it.
class MusicService : public QObject {
    Q_OBJECT
  public:
    static constexpr int kTimeLimitMs = 10000;
    static constexpr int kPaceMs = 1000;
    static constexpr qint64 kMostCoverBytes = 8 * 1024 * 1024;

    using Report = std::function<void(const LookupAnswer&)>;
    using CoverReport = std::function<void(const CoverAnswer&)>;

    explicit MusicService(MusicLookupSettings settings, int timeLimitMs = kTimeLimitMs,
                          QObject* parent = nullptr);
    ~MusicService() override;

    void LookUpDiscId(const QString& discId, Report report);
    void SearchBarcode(const QString& digits, Report report);
    void SearchArtistTitle(const QString& artist, const QString& title, Report report);
    void FetchFrontCover(const QString& mbid, CoverReport report);

    bool Running() const { return FWaiting.isActive() || FGet.Running(); }
    void Abandon();

  private:
    // Sends when the pace allows; notFoundIsEmpty: a 404 means no release has that disc ID.
    void Ask(const QUrl& url, bool notFoundIsEmpty, Report report);
    void Send(const QUrl& url, bool notFoundIsEmpty, const Report& report);
    void ReleaseTurn();

    MusicLookupSettings FSettings;
    int FTimeLimitMs;
    QTimer FWaiting;
    QMetaObject::Connection FWaitingSend;
    BoundedGet FGet;
    bool FHoldsTurn = false;
};

// The User-Agent the service asks for: name/version ( contact ).
QByteArray MusicUserAgent();
// Why an exchange failed, in the words the window shows; empty when it did not fail.
QString ExchangeFailure(const WebAnswer& answer);
