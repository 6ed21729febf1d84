/*
 * Translates between the program and the music service: it builds the request addresses, checks
 * identifiers and addresses, and turns JSON answers into releases and then into the contents of a
 * title's fields. An answer passes from ParseReleases to ReadRelease, whose strings are blanked,
 * trimmed and cut on the way, so that the list and FillFor can use them as they are. Nothing here
 * touches the network or keeps changing state between calls; input that is refused gives an empty
 * or absent result, or false from the checks.
 */
#include "lookup/music_release.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <algorithm>

#include "common/formats.h"

namespace {
// No single field of a release is anywhere near this long; longer text is cut.
constexpr qsizetype kMostFieldCharacters = 500;

// Unicode's Bidi_Control set: each can turn the writing direction of the text around it, so a
// title read back could show its parts in another order than they were stored.
bool IsDirectionControl(char16_t u) {
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) ||
           (u >= 0x2066 && u <= 0x2069);
}

// Shown on one line of a list: line ends, other control characters and the direction controls
// become blanks.
QString Blanked(QString text) {
    for (QChar& c : text) {
        // Direction controls belong to Unicode's format category, which the category tests do not
        // cover, hence the separate check. Surrogate halves match none of the tests, so characters
        // stored as pairs stay whole.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph || IsDirectionControl(c.unicode()))
            c = u' ';
    }
    return text;
}

QString Text(const QJsonObject& object, QLatin1StringView key) {
    const QJsonValue value = object.value(key);
    // A number or null is not converted; it counts as missing.
    if (!value.isString()) return {};
    // Blanking comes before trimming: a direction mark in front of "CD" is not a space, so
    // trimming alone would leave it, but once it is a blank it goes.
    return FirstCharacters(Blanked(value.toString()).trimmed(), kMostFieldCharacters);
}

// Credits "A" with the join phrase " & " and "B" with none give "A & B". The final trim removes
// blanks left by a phrase after the last name.
QString ArtistCredit(const QJsonArray& credits) {
    QString artist;
    for (const QJsonValue& value : credits) {
        const QJsonObject credit = value.toObject();
        QString name = Text(credit, QLatin1StringView("name"));
        // The name as credited on the release comes first; the artist's own name is used when that
        // is missing.
        if (name.isEmpty())
            name = Text(credit.value(QLatin1StringView("artist")).toObject(), QLatin1StringView("name"));
        // The join phrase keeps its blanks (" & ", " feat. "): only control characters go.
        const QString join = Blanked(credit.value(QLatin1StringView("joinphrase")).toString());
        artist += name + FirstCharacters(join, kMostFieldCharacters);
    }
    return FirstCharacters(artist.trimmed(), kMostFieldCharacters);
}

void AddOnce(QStringList& list, const QString& text) {
    if (!text.isEmpty() && !list.contains(text)) list.append(text);
}

MusicRelease ReadRelease(const QJsonObject& object) {
    MusicRelease release;
    release.mbid = Text(object, QLatin1StringView("id"));
    // FrontCoverUrl puts the MBID into a path without encoding it, so anything but a UUID is
    // dropped here.
    if (!IsMbid(release.mbid)) release.mbid.clear();
    release.title = Text(object, QLatin1StringView("title"));
    release.date = Text(object, QLatin1StringView("date"));
    release.country = Text(object, QLatin1StringView("country"));
    release.barcode = Text(object, QLatin1StringView("barcode"));
    release.artist = ArtistCredit(object.value(QLatin1StringView("artist-credit")).toArray());
    for (const QJsonValue& value : object.value(QLatin1StringView("label-info")).toArray()) {
        const QJsonObject info = value.toObject();
        AddOnce(release.labels,
                Text(info.value(QLatin1StringView("label")).toObject(), QLatin1StringView("name")));
        AddOnce(release.catalogNumbers, Text(info, QLatin1StringView("catalog-number")));
    }
    const QJsonArray media = object.value(QLatin1StringView("media")).toArray();
    // Only the count is capped, at 999; formats still gets an entry for each medium, empty ones
    // included.
    release.mediaCount = static_cast<int>(std::min<qsizetype>(media.size(), 999));
    for (const QJsonValue& value : media)
        release.formats.append(Text(value.toObject(), QLatin1StringView("format")));
    // A missing object or key reads as an empty value at each step, so the result is then false.
    release.hasFront = object.value(QLatin1StringView("cover-art-archive"))
                           .toObject()
                           .value(QLatin1StringView("front"))
                           .toBool(false);
    return release;
}

// Letters, digits, and ".", "_" and "-" where ordinary Base64 has "+", "/" and "=".
const QString kDiscIdAlphabet =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-");

// The service's search syntax: a value in double quotes, its own quotes and backslashes escaped.
QString Quoted(const QString& value) {
    QString escaped = value;
    // Backslashes go first. In the other order, the backslash added before a quote would itself be
    // doubled, and the quote would end the value early.
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

// A typed value inside a query: everything but the unreserved characters encoded, so that "&",
// "+" or "#" in a name stay part of the value.
QString Encoded(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QUrl ServicePath(const QUrl& service, const QString& path, const QString& query) {
    QUrl url = service;
    QString base = url.path();
    while (base.endsWith(u'/')) base.chop(1);
    // A service path of "/mirror/" and "/ws/2/release" give "/mirror/ws/2/release"; without the
    // loop above there would be two slashes in a row.
    url.setPath(base + path);
    // The values are already encoded, and this mode takes them so: "%26" stays as it is, where
    // decoded mode would make it "%2526". A query or fragment in the service's own address is
    // replaced.
    url.setQuery(query, QUrl::StrictMode);
    url.setFragment(QString());
    return url;
}
}  // namespace

QString MusicRelease::Year() const {
    // "1999-05-03" gives "1999"; a date whose first four characters are not all digits gives
    // nothing.
    const QString year = date.left(4);
    static const QRegularExpression digits(QStringLiteral("^[0-9]{4}$"));
    return digits.match(year).hasMatch() ? year : QString();
}

QString MusicRelease::FormatsText() const {
    QStringList once;
    for (const QString& format : formats) AddOnce(once, format);
    return once.join(QStringLiteral(", "));
}

std::optional<QList<MusicRelease>> ParseReleases(const QByteArray& body) {
    // Tested before parsing, so an oversized body costs no parsing work.
    if (body.size() > kMostAnswerBytes) return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonValue releases = document.object().value(QLatin1StringView("releases"));
    // An object without the key is a valid answer with no releases; the key with null or another
    // type is refused.
    if (!releases.isArray() && !releases.isUndefined()) return std::nullopt;
    QList<MusicRelease> found;
    for (const QJsonValue& value : releases.toArray()) {
        if (!value.isObject()) continue;
        found.append(ReadRelease(value.toObject()));
        // Entries skipped above do not count towards the limit.
        if (found.size() == kMostReleases) break;
    }
    return found;
}

TitleFill FillFor(const MusicRelease& release) {
    TitleFill fill;
    // "A" and "B" give "A - B"; with one of them missing the other stands alone, without the dash.
    if (!release.artist.isEmpty() && !release.title.isEmpty())
        fill.titolo = release.artist + QStringLiteral(" - ") + release.title;
    else
        fill.titolo = release.artist.isEmpty() ? release.title : release.artist;
    // The catalogue's column holds 255 characters.
    fill.titolo = FirstCharacters(fill.titolo, 255);
    // A count of 0 means unknown, so quantita stays unset and does not become 0.
    if (release.mediaCount > 0) fill.quantita = release.mediaCount;
    // Media that name no format are passed over: "" followed by "CD" gives "CD".
    for (const QString& format : release.formats)
        if (!format.isEmpty()) {
            fill.format = format;
            break;
        }
    QStringList lines;
    if (!release.Year().isEmpty())
        lines.append(QCoreApplication::translate("MusicLookup", "Anno: %1").arg(release.Year()));
    if (!release.labels.isEmpty())
        lines.append(QCoreApplication::translate("MusicLookup", "Etichetta: %1")
                         .arg(release.labels.join(QStringLiteral(", "))));
    if (!release.catalogNumbers.isEmpty())
        lines.append(QCoreApplication::translate("MusicLookup", "Numero di catalogo: %1")
                         .arg(release.catalogNumbers.join(QStringLiteral(", "))));
    fill.notes = lines.join(u'\n');
    return fill;
}

QString BarcodeDigits(const QString& typed) {
    QString digits;
    for (const QChar c : typed) {
        if (c == u' ' || c == u'-') continue;
        // Compared with the ASCII digits, so digits of other scripts are refused too. One foreign
        // character voids the whole input.
        if (c < u'0' || c > u'9') return {};
        digits.append(c);
    }
    return digits.size() >= 8 && digits.size() <= 14 ? digits : QString();
}

bool IsAllowedServiceAddress(const QUrl& url) {
    // An address that carries a user name or password is refused, even over https.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return false;
    if (url.scheme() == u"https") return true;
    if (url.scheme() != u"http") return false;
    const QString host = url.host();
    // QUrl gives the host in lower case and an IPv6 host without its brackets, so plain comparison
    // is enough.
    return host == u"127.0.0.1" || host == u"::1" || host == u"localhost";
}

bool MayFollowRedirect(const QUrl& from, const QUrl& to) {
    // From https even this machine's own http address is refused; from local http both https and
    // local http are accepted.
    return IsAllowedServiceAddress(to) && (from.scheme() != u"https" || to.scheme() == u"https");
}

QUrl DiscIdUrl(const QUrl& service, const QString& discId) {
    return ServicePath(service, QStringLiteral("/ws/2/discid/") + Encoded(discId),
                       QStringLiteral("inc=artist-credits+labels&fmt=json"));
}

QUrl BarcodeSearchUrl(const QUrl& service, const QString& digits) {
    // The digits go in without quotes, so they must come from BarcodeDigits, which lets nothing
    // else through.
    return ServicePath(service, QStringLiteral("/ws/2/release"),
                       QStringLiteral("query=") + Encoded(QStringLiteral("barcode:") + digits) +
                           QStringLiteral("&fmt=json"));
}

// Artist "A" and title "B" give artist:"A" AND release:"B", encoded once as a whole. A blank part
// is left out; with both blank the query is empty, so callers must ask for at least one.
QUrl ArtistTitleSearchUrl(const QUrl& service, const QString& artist, const QString& title) {
    QStringList terms;
    if (!artist.trimmed().isEmpty()) terms.append(QStringLiteral("artist:") + Quoted(artist.trimmed()));
    if (!title.trimmed().isEmpty()) terms.append(QStringLiteral("release:") + Quoted(title.trimmed()));
    return ServicePath(service, QStringLiteral("/ws/2/release"),
                       QStringLiteral("query=") + Encoded(terms.join(QStringLiteral(" AND "))) +
                           QStringLiteral("&limit=%1&fmt=json").arg(kMostReleases));
}

QUrl FrontCoverUrl(const QUrl& archive, const QString& mbid) {
    return ServicePath(archive, QStringLiteral("/release/") + mbid + QStringLiteral("/front-500"), QString());
}

bool IsDiscId(const QString& text) {
    if (text.size() != 28) return false;
    for (const QChar c : text)
        if (!kDiscIdAlphabet.contains(c)) return false;
    return true;
}

bool IsMbid(const QString& text) {
    // Only lower-case hexadecimal digits match; an MBID in capitals is refused.
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    return uuid.match(text).hasMatch();
}
