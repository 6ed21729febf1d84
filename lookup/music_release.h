#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// One release as the music database describes it; every field may be missing (empty, or 0).
struct MusicRelease {
    QString mbid;
    QString artist;  // each credit's name followed by its join phrase, in order
    QString title;
    QString date;  // "1999", "1999-05" or "1999-05-03"
    QString country;
    QString barcode;
    QStringList labels;
    QStringList catalogNumbers;
    QStringList formats;  // one per medium, in order; empty when a medium names none
    int mediaCount = 0;
    bool hasFront = false;  // the cover archive holds a front picture

    QString Year() const;
    // The formats of the media, each once, in order ("CD", "CD, DVD-Video").
    QString FormatsText() const;
};

// The longest answer read: a page of 25 releases is well under it.
inline constexpr qint64 kMostAnswerBytes = 2 * 1024 * 1024;
// At most this many releases are shown from one answer.
inline constexpr int kMostReleases = 25;

// The releases of an answer to a disc ID look-up or a release search; nothing when the answer is
// not a JSON object of that shape. Malformed fields of a release are taken as missing.
std::optional<QList<MusicRelease>> ParseReleases(const QByteArray& body);

// What a chosen release puts in a title's fields; the missing parts leave a field as it is.
struct TitleFill {
    QString titolo;               // "Artista - Titolo"
    std::optional<int> quantita;  // the number of media
    QString format;               // the first medium's format, for the type of that name
    QString notes;                // year, label and catalogue number, one a line
};
TitleFill FillFor(const MusicRelease& release);

// The digits of a typed or scanned barcode (blanks and dashes dropped); empty when anything else
// is in it or it is not 8 to 14 digits long.
QString BarcodeDigits(const QString& typed);

// The service's addresses: https, or plain http to this machine only (tests, a local mirror).
bool IsAllowedServiceAddress(const QUrl& url);
// A redirect may lead only where a service address may be, and never from https back to http.
bool MayFollowRedirect(const QUrl& from, const QUrl& to);
QUrl DiscIdUrl(const QUrl& service, const QString& discId);
QUrl BarcodeSearchUrl(const QUrl& service, const QString& digits);
QUrl ArtistTitleSearchUrl(const QUrl& service, const QString& artist, const QString& title);
QUrl FrontCoverUrl(const QUrl& archive, const QString& mbid);
// A disc ID as the database writes it: 28 characters of its Base64 alphabet.
bool IsDiscId(const QString& text);
// A release's MBID: a UUID in its written form.
bool IsMbid(const QString& text);
