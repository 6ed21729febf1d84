// The look-up in the online music database against a site of the test's own on 127.0.0.1:
// answers of the documented shape, what a chosen release fills, failures, the pace of requests,
// and the disc ID of fixed tables of contents.
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QtTest>
#include <memory>

#include "data/music_lookup_settings.h"
#include "lookup/disc_id.h"
#include "lookup/music_service.h"
#include "tests/support/fixture.h"
#include "tests/support/music_site.h"

namespace {
const QByteArray kOne =
    ReleaseJson(kMbid1, "Abbey Road", R"({"name": "The Beatles", "artist": {"name": "The Beatles"}})",
                R"("date": "1969-09-26", "country": "GB", "barcode": "0077774644129",
                                       "label-info": [{"catalog-number": "PCS 7088", "label": {"name": "Apple"}}],
                                       "media": [{"format": "CD", "position": 1, "track-count": 17}])");
// The date is only a year, and country, label and barcode are missing, so the row made from it has
// empty places.
const QByteArray kTwoDiscs = ReleaseJson(kMbid2, "The Wall", R"({"name": "Pink Floyd"})",
                                         R"("date": "1979", "media": [{"format": "CD"}, {"format": "CD"}])");
// The last credit is given as "Ospite" for an artist named "Ospite Vero"; the name on the release
// is the one to show. There are no media, so the number of discs is 0.
const QByteArray kJoined =
    ReleaseJson(kMbid2, "Duets",
                R"({"name": "Simon", "joinphrase": " & "}, {"name": "Garfunkel", "joinphrase": " feat. "},
                   {"name": "Ospite", "artist": {"name": "Ospite Vero"}})");

QByteArray Releases(const QList<QByteArray>& releases) {
    return R"({"count": )" + QByteArray::number(releases.size()) + R"(, "offset": 0, "releases": [)" +
           releases.join(", ") + "]}";
}

// Writes a release as nine fields with bars between them. A missing field keeps its place, so an
// empty release reads "|||||0|||", where the 0 is the number of media.
QString Row(const MusicRelease& r) {
    return QStringList{r.artist,
                       r.title,
                       r.Year(),
                       r.country,
                       r.FormatsText(),
                       QString::number(r.mediaCount),
                       r.labels.join(u", "),
                       r.barcode,
                       r.mbid}
        .join(u'|');
}

struct Asked {
    LookupAnswer answer;
    bool done = false;
};

// Runs one question and waits for its report.
LookupAnswer Ask(MusicService& service, const std::function<void(MusicService&, MusicService::Report)>& ask) {
    // The callback shares ownership of the result. If the wait runs out and Ask returns, a late
    // report still writes to living memory and not to a dead stack frame.
    auto asked = std::make_shared<Asked>();
    ask(service, [asked](const LookupAnswer& a) {
        asked->answer = a;
        asked->done = true;
    });
    // On a timeout the macro does a plain return, which would not compile in a function that
    // returns a value; the lambda takes it. Ask then returns the default answer, with the failure
    // already recorded.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(asked->done, 15000); }();
    return asked->answer;
}

LookupAnswer SearchBarcode(MusicService& service, const QString& digits) {
    return Ask(service, [&](MusicService& s, MusicService::Report r) { s.SearchBarcode(digits, r); });
}

// Service and cover archive share one site and are told apart by the "/archivio" part of the path,
// so one list of requests shows the traffic to both.
MusicLookupSettings SettingsFor(const LocalSite& site) {
    return {true, site.Root(), site.Root() + u"/archivio"_qs};
}

// The disc ID worked out from the published description: SHA-1 of the first and last track
// numbers (two hex digits) and the lead-out and 99 track offsets (eight hex digits each, zero
// for the tracks a disc lacks), upper case, in Base64 with ".", "_" and "-" for "+", "/" and "=".
QString ExpectedDiscId(int first, int last, int leadOut, const QList<int>& offsets) {
    // Works the ID out apart from DiscIdOfToc, so the two can check each other. The padding
    // matters: a value written with fewer digits would shift what follows and change the whole
    // hash.
    const auto hex = [](int value, int digits) {
        return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0');
    };
    // The text comes to 804 characters: 2 + 2 + 8 here and 99 times 8 from the loop.
    QByteArray text = hex(first, 2) + hex(last, 2) + hex(leadOut, 8);
    for (int track = 1; track <= 99; ++track)
        text += hex(track >= first && track <= last ? offsets[track - first] : 0, 8);
    // SHA-1 gives 20 bytes, which Base64 writes as 28 characters with one "=" at the end. That is
    // the length the look-up window asks for, and it makes the last character "-".
    QByteArray id = QCryptographicHash::hash(text, QCryptographicHash::Sha1).toBase64();
    return QString::fromLatin1(id.replace('+', '.').replace('/', '_').replace('=', '-'));
}
}  // namespace

// Qt Test runs the slots in the order in which they are declared, so moving one changes which
// tests run after the two-minute hold.
class MusicServiceTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void answers_data();
    void answers();
    void fill_data();
    void fill();
    void requestsAsTheServiceAsks();
    void discIdNotFoundIsNoRelease();
    void refusedAndSlow();
    void addressesAccepted_data();
    void addressesAccepted();
    void paceHoldsOverABurst_data();
    void paceHoldsOverABurst();
    void coverFollowsTheArchiveRedirect();
    void redirectsHeldToTheRule_data();
    void redirectsHeldToTheRule();
    void redirectHops_data();
    void redirectHops();
    void retryAfterRead_data();
    void retryAfterRead();
    // Last of the tests that ask the service: it closes the program's turn for two minutes.
    void hugeRetryAfterHoldsTheNextRequest();
    void discIdOfToc_data();
    void discIdOfToc();
    void discFaults();
};

void MusicServiceTest::answers_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("failure");
    const QString one =
        u"The Beatles|Abbey Road|1969|GB|CD|1|Apple|0077774644129|"_qs + QString::fromLatin1(kMbid1);
    const QString wall = u"Pink Floyd|The Wall|1979||CD|2|||"_qs + QString::fromLatin1(kMbid2);
    QTest::newRow("one") << Http(200, Releases({kOne})) << QStringList{one} << QString();
    QTest::newRow("several") << Http(200, Releases({kOne, kTwoDiscs})) << QStringList{one, wall} << QString();
    QTest::newRow("none") << Http(200, R"({"count": 0, "offset": 0, "releases": []})") << QStringList()
                          << QString();
    // An object without the list counts as nothing found, while a "releases" value that is not a
    // list, further down, is a failure.
    QTest::newRow("no releases key") << Http(200, R"({"count": 0})") << QStringList() << QString();
    QTest::newRow("two discs") << Http(200, Releases({kTwoDiscs})) << QStringList{wall} << QString();
    QTest::newRow("credits joined") << Http(200, Releases({kJoined}))
                                    << QStringList{u"Simon & Garfunkel feat. Ospite|Duets||||0|||"_qs +
                                                   QString::fromLatin1(kMbid2)}
                                    << QString();
    // An empty release is kept as a row of blanks; it is not dropped, and it does not fail the
    // whole answer.
    QTest::newRow("fields missing") << Http(200, R"({"releases": [{}]})") << QStringList{u"|||||0|||"_qs}
                                    << QString();
    // Values of the wrong kind are read as missing. The "id" goes too: it becomes part of the
    // cover's address, where "../../etc" would change the path. The 3 in the list is no object and
    // gives no row.
    QTest::newRow("fields of other kinds")
        << Http(200, R"({"releases": [{"id": "../../etc", "title": 5, "date": "abcd", "media": "CD",
                         "artist-credit": {"name": "x"}, "label-info": [7, {"label": "y"}], "cover-art-archive": 1}, 3]})")
        << QStringList{u"|||||0|||"_qs} << QString();
    // The doubled backslash and the raw string both leave an escape for the JSON parser to decode.
    // The line end and the tab it yields each become a space, and the tags stay as they are.
    QTest::newRow("line ends and markup kept as text")
        << Http(200, Releases({ReleaseJson(kMbid1, "<b>Uno</b>\\nDue", R"({"name": "A\tB"})")}))
        << QStringList{u"A B|<b>Uno</b> Due||||0|||"_qs + QString::fromLatin1(kMbid1)} << QString();
    // U+202E and U+2066 change the direction of the text around them and U+2028 ends a line. Each
    // is replaced by a space, so the words do not run together.
    QTest::newRow("direction marks and separators blanked")
        << Http(200, Releases({ReleaseJson(kMbid1, "Uno\\u202eDue\\u2028Tre", R"({"name": "A\u2066B"})")}))
        << QStringList{u"A B|Uno Due Tre||||0|||"_qs + QString::fromLatin1(kMbid1)} << QString();
    QByteArray many;
    // The comma goes before each release but the first, which keeps the list valid JSON. Of the 40
    // releases the first 25 are kept, and the rest are dropped without a failure.
    for (int i = 0; i < 40; ++i) many += (i ? ", " : "") + ReleaseJson(kMbid1, "T", "");
    QTest::newRow("more than 25") << Http(200, R"({"releases": [)" + many + "]}")
                                  << QStringList(25, u"|T||||0|||"_qs + QString::fromLatin1(kMbid1))
                                  << QString();
    // The reply is valid JSON with an empty list; only its 3 MiB of unused text can make it fail,
    // so the size is checked apart from the content.
    QTest::newRow("huge") << Http(200,
                                  R"({"releases": [], "x": ")" + QByteArray(3 * 1024 * 1024, 'a') + "\"}")
                          << QStringList() << u"Risposta del servizio troppo grande."_qs;
    QTest::newRow("503 with Retry-After") << Http(503, "", "Retry-After: 2\r\n") << QStringList()
                                          << u"Servizio occupato: riprova tra 2 secondi."_qs;
    QTest::newRow("503 without") << Http(503, "") << QStringList()
                                 << u"Servizio occupato: riprova più tardi."_qs;
    QTest::newRow("500") << Http(500, "{}") << QStringList()
                         << u"Il servizio ha risposto con un errore (500)."_qs;
    // For a search a 404 is a failure. Only the question by disc ID takes it to mean an unknown
    // disc.
    QTest::newRow("404 of a search") << Http(404, R"({"error": "x"})") << QStringList()
                                     << u"Il servizio ha risposto con un errore (404)."_qs;
    QTest::newRow("not JSON") << Http(200, "<html>Benvenuti</html>", {}, "text/html") << QStringList()
                              << u"Risposta del servizio non valida."_qs;
    QTest::newRow("cut short") << Http(200, R"({"releases": [{"title": "A")") << QStringList()
                               << u"Risposta del servizio non valida."_qs;
    QTest::newRow("releases not a list")
        << Http(200, R"({"releases": 5})") << QStringList() << u"Risposta del servizio non valida."_qs;
    QTest::newRow("a list") << Http(200, "[]") << QStringList() << u"Risposta del servizio non valida."_qs;
    // A server that does not speak HTTP is told in the same words as one that cannot be reached.
    QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH\r\n") << QStringList()
                              << u"Servizio non raggiungibile: controlla la connessione a Internet."_qs;
}

void MusicServiceTest::answers() {
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, rows);
    QFETCH(QString, failure);
    TestWorld world;
    LocalSite site;
    site.Serve("/ws/2/release", {reply});
    MusicService service(SettingsFor(site));
    const LookupAnswer answer = SearchBarcode(service, u"0077774644129"_qs);
    QStringList got;
    // The rows are compared in the order received, so a change in the order of the releases fails
    // as well.
    for (const MusicRelease& r : answer.releases) got.append(Row(r));
    QCOMPARE(got, rows);
    QCOMPARE(answer.failure, failure);
}

void MusicServiceTest::fill_data() {
    QTest::addColumn<QByteArray>("release");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<int>("quantita");  // 0: left as it is
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("notes");
    QTest::newRow("whole") << kOne << u"The Beatles - Abbey Road"_qs << 1 << u"CD"_qs
                           << u"Anno: 1969\nEtichetta: Apple\nNumero di catalogo: PCS 7088"_qs;
    // The quantity comes from the number of media, and the notes hold only the lines that have a
    // value: here the year alone.
    QTest::newRow("two discs") << kTwoDiscs << u"Pink Floyd - The Wall"_qs << 2 << u"CD"_qs
                               << u"Anno: 1979"_qs;
    QTest::newRow("joined credits") << kJoined << u"Simon & Garfunkel feat. Ospite - Duets"_qs << 0
                                    << QString() << QString();
    // With no artist the " - " is left out too, and the next row shows the same for a missing
    // title.
    QTest::newRow("title alone") << ReleaseJson(kMbid1, "Senza artista", "") << u"Senza artista"_qs << 0
                                 << QString() << QString();
    QTest::newRow("artist alone") << QByteArray(R"({"artist-credit": [{"name": "Solo"}]})") << u"Solo"_qs << 0
                                  << QString() << QString();
    // Three media give 3 even though the first has no format; the format is the first one named,
    // "DVD-Video". Label L1 appears twice in the answer but once in the notes, and "2003-05" is
    // cut to 2003.
    QTest::newRow("two labels, first medium without format")
        << ReleaseJson(kMbid1, "T", R"({"name": "A"})",
                       R"("date": "2003-05", "label-info": [{"catalog-number": "X1", "label": {"name": "L1"}},
                          {"catalog-number": "X2", "label": {"name": "L2"}}, {"label": {"name": "L1"}}],
                          "media": [{}, {"format": "DVD-Video"}, {"format": "CD"}])")
        << u"A - T"_qs << 3 << u"DVD-Video"_qs
        << u"Anno: 2003\nEtichetta: L1, L2\nNumero di catalogo: X1, X2"_qs;
    // The mark in the join phrase becomes a space next to the one already there, hence the two
    // spaces after "Simon". The one after "Garfunkel" falls at the end of the artist and is
    // trimmed away.
    QTest::newRow("direction controls, join phrases too")
        << ReleaseJson(kMbid1, "Uno\\u200eDue\\u200fTre\\u061cQuattro\\u202bCinque\\u2067Sei",
                       R"({"name": "Simon", "joinphrase": "\u200f & "}, {"name": "Garfunkel\u061c"})")
        << u"Simon  & Garfunkel - Uno Due Tre Quattro Cinque Sei"_qs << 0 << QString() << QString();
    // The "A - " takes 4 characters, so 251 of the 300 remain in a title of 255.
    QTest::newRow("title beyond the column")
        << ReleaseJson(kMbid1, QByteArray(300, 'x'), R"({"name": "A"})") << (u"A - "_qs + QString(251, u'x'))
        << 0 << QString() << QString();
}

void MusicServiceTest::fill() {
    QFETCH(QByteArray, release);
    QFETCH(QString, titolo);
    QFETCH(int, quantita);
    QFETCH(QString, format);
    QFETCH(QString, notes);
    // The parser returns an empty optional for an answer it cannot use, so both this and the size
    // are checked before first() is called.
    const std::optional<QList<MusicRelease>> releases = ParseReleases(Releases({release}));
    QVERIFY(releases && releases->size() == 1);
    const TitleFill fill = FillFor(releases->first());
    QCOMPARE(fill.titolo, titolo);
    // A release without media leaves the quantity unset, which shows here as 0, the value the
    // table uses for "left as it is".
    QCOMPARE(fill.quantita.value_or(0), quantita);
    QCOMPARE(fill.format, format);
    QCOMPARE(fill.notes, notes);
}

void MusicServiceTest::requestsAsTheServiceAsks() {
    TestWorld world;
    LocalSite site;
    site.Serve("/ws/2/release", {Http(200, Releases({}))});
    MusicService service(SettingsFor(site));
    SearchBarcode(service, u"0077774644129"_qs);
    Ask(service, [](MusicService& s, MusicService::Report r) {
        // Blanks at the ends are trimmed, and inner quotes get a backslash because the name sits
        // inside a quoted phrase. Left unencoded in the address, "&" would start a new parameter
        // and "#" would end the query.
        s.SearchArtistTitle(u" Simon & Garfunkel "_qs, u"Bridge \"Over\" #1 + 2"_qs, r);
    });
    QCOMPARE(site.requests.size(), 2);
    QStringList queries;
    for (const LocalSite::Request& request : site.requests) {
        const QByteArray& sent = request.text;
        QVERIFY2(sent.contains("\r\nUser-Agent: Discarium/1.0 ( https://discarium.example/ )\r\n"),
                 sent.constData());
        QVERIFY2(sent.contains("\r\nAccept: application/json\r\n"), sent.constData());
        QVERIFY2(!sent.contains("Cookie"), sent.constData());
        // The request line reads "GET target HTTP/1.1", so its second word is the path with the
        // query.
        const QUrl url(QString::fromLatin1(sent.split(' ').value(1)));
        QCOMPARE(url.path(), u"/ws/2/release"_qs);
        const QUrlQuery query(url);
        QCOMPARE(query.queryItemValue(u"fmt"_qs), u"json"_qs);
        // The query is decoded before it is compared, so the check is on what the service would
        // read and not on how it was encoded. A search by barcode sends no limit, which leaves
        // nothing after "limit=".
        queries.append(query.queryItemValue(u"query"_qs, QUrl::FullyDecoded) + u" limit="_qs +
                       query.queryItemValue(u"limit"_qs));
    }
    QCOMPARE(queries,
             (QStringList{
                 u"barcode:0077774644129 limit="_qs,
                 u"artist:\"Simon & Garfunkel\" AND release:\"Bridge \\\"Over\\\" #1 + 2\" limit=25"_qs}));
}

void MusicServiceTest::discIdNotFoundIsNoRelease() {
    TestWorld world;
    LocalSite site;
    // The page is served under the ID worked out by the test, so the service is asked for a disc
    // whose address does not depend on DiscIdOfToc.
    const QString id = ExpectedDiscId(1, 2, 30000, {150, 15000});
    site.Serve("/ws/2/discid/" + id.toLatin1(),
               {Http(200, R"({"id": "x", "releases": [)" + kTwoDiscs + "]}")});
    MusicService service(SettingsFor(site));
    const auto lookUp = [&](const QString& discId) {
        return Ask(service, [&](MusicService& s, MusicService::Report r) { s.LookUpDiscId(discId, r); });
    };
    const LookupAnswer found = lookUp(id);
    QCOMPARE(found.failure, QString());
    QCOMPARE(found.releases.size(), 1);
    QCOMPARE(found.releases.first().mediaCount, 2);
    QVERIFY(site.requests.last().text.startsWith("GET /ws/2/discid/" + id.toLatin1() +
                                                 "?inc=artist-credits+labels&fmt=json HTTP/1.1\r\n"));
    // The service answers an unknown disc with a 404 and an error object: no release, no failure.
    const LookupAnswer unknown = lookUp(ExpectedDiscId(1, 1, 20000, {150}));
    QCOMPARE(unknown.failure, QString());
    QVERIFY(unknown.releases.isEmpty());
}

void MusicServiceTest::refusedAndSlow() {
    TestWorld world;
    // The system picks a free port, and the probe stops listening at the end of the block. Nothing
    // answers there afterwards, so the connection is refused.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    MusicService refused({true, u"http://127.0.0.1:%1"_qs.arg(closedPort), {}});
    QCOMPARE(SearchBarcode(refused, u"12345678"_qs).failure,
             u"Servizio non raggiungibile: controlla la connessione a Internet."_qs);

    // The default limit is checked as a constant, because waiting it out would take 10 seconds;
    // the service below gets a limit of 400 ms instead.
    QCOMPARE(MusicService::kTimeLimitMs, 10000);
    LocalSite site;
    site.Serve("/ws/2/release", {Http(200, Releases({kOne})), 0, true});
    MusicService slow(SettingsFor(site), 400);
    QElapsedTimer waited;
    waited.start();
    QCOMPARE(SearchBarcode(slow, u"12345678"_qs).failure, u"Il servizio non ha risposto in tempo."_qs);
    // 3 seconds is well above the 400 ms given and well below the default 10 seconds, so it shows
    // which limit was used.
    QVERIFY(waited.elapsed() < 3000);
    // An answer that starts in time but ends after the limit is cut too.
    site.Serve("/ws/2/release", {Http(200, Releases({kOne})), 900});
    QCOMPARE(SearchBarcode(slow, u"12345678"_qs).failure, u"Il servizio non ha risposto in tempo."_qs);
}

void MusicServiceTest::addressesAccepted_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("https") << u"https://musicbrainz.org"_qs << true;
    QTest::newRow("https mirror with path") << u"https://mirror.example/mb/"_qs << true;
    QTest::newRow("http elsewhere") << u"http://musicbrainz.org"_qs << false;
    QTest::newRow("http loopback") << u"http://127.0.0.1:5000"_qs << true;
    QTest::newRow("http localhost") << u"http://localhost:5000"_qs << true;
    // The host only begins like the loopback address and is an ordinary name, so the whole host
    // has to be compared, not its start.
    QTest::newRow("http lookalike") << u"http://127.0.0.1.example"_qs << false;
    QTest::newRow("file") << u"file:///etc/passwd"_qs << false;
    // A name and password in the address are refused even over https.
    QTest::newRow("user in address") << u"https://me:pw@musicbrainz.org"_qs << false;
    QTest::newRow("no host") << u"https://"_qs << false;
}

void MusicServiceTest::addressesAccepted() {
    QFETCH(QString, address);
    QFETCH(bool, accepted);
    QCOMPARE(IsAllowedServiceAddress(QUrl(address)), accepted);
    // The accepted addresses stop here, so the test sends no request to a real service.
    if (accepted) return;
    TestWorld world;
    MusicService service({true, address, address});
    // A refused address is reported through the same callback as any answer, so the caller needs
    // no second path for it.
    QCOMPARE(SearchBarcode(service, u"12345678"_qs).failure,
             u"Indirizzo del servizio non accettato nelle impostazioni: serve un indirizzo https."_qs);
}

void MusicServiceTest::paceHoldsOverABurst_data() {
    QTest::addColumn<int>("answerMs");
    QTest::newRow("quick answers") << 0;
    // A request slow on its way must not bring the next one closer to it at the service.
    QTest::newRow("slow answers") << 700;
}

void MusicServiceTest::paceHoldsOverABurst() {
    QFETCH(int, answerMs);
    TestWorld world;
    LocalSite site;
    site.Serve("/ws/2/release", {Http(200, Releases({})), answerMs});
    // Four windows asking at once: one request at a time leaves the program, each a second after
    // the answer to the one before.
    std::vector<std::unique_ptr<MusicService>> services;
    int done = 0;
    for (int i = 0; i < 4; ++i) {
        services.push_back(std::make_unique<MusicService>(SettingsFor(site)));
        // The four services share one counter and are asked without waiting, so the pace has to
        // hold between objects and not only inside one.
        services.back()->SearchBarcode(u"12345678"_qs, [&done](const LookupAnswer&) { ++done; });
    }
    QTRY_COMPARE_WITH_TIMEOUT(done, 4, 15000);
    QCOMPARE(site.requests.size(), 4);
    // The constant is pinned because the checks below write the 1000 ms out by hand.
    QCOMPARE(MusicService::kPaceMs, 1000);
    // 1 ms for the site's and the service's clocks each counting whole milliseconds.
    for (int i = 1; i < site.requests.size(); ++i)
        QVERIFY2(site.requests[i].atMs - site.requests[i - 1].atMs >= answerMs + 1000 - 1,
                 qPrintable(u"%1 ms"_qs.arg(site.requests[i].atMs - site.requests[i - 1].atMs)));
    // The gaps must not be much longer than needed either. With quick answers the four requests
    // arrive within 3 * 1000 + 1500 = 4500 ms, with slow ones within 3 * 1700 + 1500 = 6600 ms.
    QVERIFY(site.requests.last().atMs - site.requests.first().atMs < 3 * (answerMs + 1000) + 1500);
}

void MusicServiceTest::coverFollowsTheArchiveRedirect() {
    TestWorld world;
    LocalSite site;
    // These bytes are no picture: the service hands over what it receives, and judging it is left
    // to the window that takes the cover.
    const QByteArray picture(5000, 'p');
    site.Serve("/archivio/release/" + kMbid1 + "/front-500",
               {Http(307, "", "Location: " + site.Root().toLatin1() + "/immagini/1.jpg\r\n")});
    site.Serve("/immagini/1.jpg", {Http(200, picture, {}, "image/jpeg")});
    MusicService service(SettingsFor(site));
    CoverAnswer got;
    bool done = false;
    // The flag is cleared before each question; otherwise the wait would end at once on the
    // previous answer.
    const auto fetch = [&](const QByteArray& mbid) {
        done = false;
        service.FetchFrontCover(QString::fromLatin1(mbid), [&](const CoverAnswer& a) {
            got = a;
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
    };
    fetch(kMbid1);
    QCOMPARE(got.failure, QString());
    QCOMPARE(got.bytes, picture);
    // The site has nothing under this release, so the archive's 404 is told as a missing cover and
    // not as a general error.
    fetch(kMbid2);
    QCOMPARE(got.failure, u"L'archivio non ha la copertina di questo disco."_qs);
    QVERIFY(got.bytes.isEmpty());
    // Text that is not a release ID still gets a report, with a failure whose wording is left
    // open.
    fetch("../../segreto");
    QVERIFY(!got.failure.isEmpty());
}

void MusicServiceTest::redirectsHeldToTheRule_data() {
    QTest::addColumn<bool>("cover");
    QTest::addColumn<QString>("to");  // "site", "other" (a site on another port), "elsewhere" (another host)
    QTest::addColumn<bool>("followed");
    QTest::newRow("cover to another port of this machine") << true << u"other/immagini/1.jpg"_qs << true;
    QTest::newRow("cover to another host over http") << true << u"elsewhere/immagini/1.jpg"_qs << false;
    QTest::newRow("cover to a documentation address over http")
        << true << u"http://192.0.2.10:8080/"_qs << false;
    QTest::newRow("cover to a file") << true << u"file:///etc/passwd"_qs << false;
    QTest::newRow("search within its site") << false << u"site/ws/2/altrove"_qs << true;
    // A search may not leave its own site, even for another port of the same machine, while a
    // cover may, since an archive can keep its pictures elsewhere.
    QTest::newRow("search to another port of this machine") << false << u"other/ws/2/release"_qs << false;
    QTest::newRow("search to another host over http") << false << u"elsewhere/ws/2/release"_qs << false;
}

// Each hop of a redirect is held to the rule of the first address: https, or plain http to this
// machine only; a search stays on its own site.
void MusicServiceTest::redirectsHeldToTheRule() {
    QFETCH(bool, cover);
    QFETCH(QString, to);
    QFETCH(bool, followed);
    TestWorld world;
    LocalSite site;
    LocalSite other;
    // Another host that can be watched: the loopback takes 127.0.0.2, the rule does not.
    QTcpServer elsewhere;
    // Listening on a second loopback address makes a wrongly followed redirect visible without any
    // traffic leaving the machine.
    QVERIFY(elsewhere.listen(QHostAddress(u"127.0.0.2"_qs)));
    int reachedElsewhere = 0;
    // The connection itself is counted, so even one that is opened and then dropped without a
    // request fails the test.
    connect(&elsewhere, &QTcpServer::newConnection, &elsewhere, [&] {
        while (QTcpSocket* socket = elsewhere.nextPendingConnection()) {
            ++reachedElsewhere;
            socket->setParent(&elsewhere);
        }
    });
    const QHash<QString, QString> roots{
        {u"site"_qs, site.Root()},
        {u"other"_qs, other.Root()},
        {u"elsewhere"_qs, u"http://127.0.0.2:%1"_qs.arg(elsewhere.serverPort())}};
    // The part before the first slash names a root: "other/immagini/1.jpg" becomes the second
    // site's address followed by "/immagini/1.jpg". Whole addresses start with "http:" or "file:",
    // which are not in the table, and are used as they stand.
    const QString root = to.section(u'/', 0, 0);
    const QByteArray location =
        (roots.contains(root) ? roots[root] + u'/' + to.section(u'/', 1) : to).toLatin1();
    const QByteArray picture(3000, 'p');
    // The cover and the search both redirect to the same place; the row's "cover" value decides
    // which of the two is asked.
    site.Serve("/archivio/release/" + kMbid1 + "/front-500",
               {Http(302, "", "Location: " + location + "\r\n")});
    site.Serve("/ws/2/release", {Http(302, "", "Location: " + location + "\r\n")});
    site.Serve("/ws/2/altrove", {Http(200, Releases({kOne}))});
    other.Serve("/immagini/1.jpg", {Http(200, picture, {}, "image/jpeg")});
    other.Serve("/ws/2/release", {Http(200, Releases({kOne}))});
    // The limit is 3 seconds, so a redirect that is tried and left hanging can be told by its time
    // from one refused at once.
    MusicService service(SettingsFor(site), 3000);
    QElapsedTimer waited;
    waited.start();
    QString failure;
    bool gotWhatWasServed = false;
    if (cover) {
        bool done = false;
        service.FetchFrontCover(QString::fromLatin1(kMbid1), [&](const CoverAnswer& a) {
            failure = a.failure;
            gotWhatWasServed = a.bytes == picture;
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    } else {
        const LookupAnswer answer = SearchBarcode(service, u"0077774644129"_qs);
        failure = answer.failure;
        gotWhatWasServed = answer.releases.size() == 1;
    }
    QCOMPARE(gotWhatWasServed, followed);
    // A redirect that is not followed ends the exchange, and its own status, 302, is what the user
    // is told.
    QCOMPARE(failure, followed ? QString() : u"Il servizio ha risposto con un errore (302)."_qs);
    // The second site must be asked once when the redirect leads to it and is allowed. In the
    // refused search it must stay at 0, even though it has an answer ready.
    QCOMPARE(other.requests.size(), location.startsWith(other.Root().toLatin1()) && followed ? 1 : 0);
    QTest::qWait(100);  // a connection on its way is seen
    QCOMPARE(reachedElsewhere, 0);
    // 2500 ms is below the 3000 ms limit set above, so an attempt that ran into the limit could
    // not pass.
    QVERIFY2(followed || waited.elapsed() < 2500, "refused at once, not tried and timed out");
}

void MusicServiceTest::redirectHops_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https to https elsewhere")
        << u"https://archive.example/r"_qs << u"https://img.example/1"_qs << true;
    QTest::newRow("https back to http")
        << u"https://archive.example/r"_qs << u"http://img.example/1"_qs << false;
    // Plain http to this machine is accepted as a first address, but not here: once a chain is on
    // https, no hop may go back to http.
    QTest::newRow("https back to http of this machine")
        << u"https://archive.example/r"_qs << u"http://127.0.0.1:8080/1"_qs << false;
    QTest::newRow("http of this machine to http elsewhere")
        << u"http://127.0.0.1:5000/r"_qs << u"http://192.0.2.10:8080/"_qs << false;
    // Going from http to https is allowed, and to any host, because the hop only gains protection.
    QTest::newRow("http of this machine to https elsewhere")
        << u"http://127.0.0.1:5000/r"_qs << u"https://img.example/1"_qs << true;
    QTest::newRow("user in the address")
        << u"https://archive.example/r"_qs << u"https://me:pw@img.example/1"_qs << false;
}

void MusicServiceTest::redirectHops() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, allowed);
    // The rule is a plain function of two addresses, so these hops are checked without a network.
    QCOMPARE(MayFollowRedirect(QUrl(from), QUrl(to)), allowed);
}

void MusicServiceTest::retryAfterRead_data() {
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QString>("failure");
    const auto in = [](int seconds) { return u"Servizio occupato: riprova tra %1 secondi."_qs.arg(seconds); };
    const QString later = u"Servizio occupato: riprova più tardi."_qs;
    QTest::newRow("seconds") << QByteArray("7") << in(7);
    QTest::newRow("with blanks") << QByteArray(" 9 ") << in(9);
    QTest::newRow("the longest honoured") << QByteArray("120") << in(120);
    // Longer waits are shortened to 120 seconds, not ignored; the text tells the shortened wait.
    QTest::newRow("past it") << QByteArray("121") << in(120);
    // This is the largest signed 64-bit number. The next row has more digits than fit in one, so a
    // plain conversion would fail there and wrongly give "più tardi".
    QTest::newRow("19 digits") << QByteArray("9223372036854775807") << in(120);
    QTest::newRow("23 digits") << QByteArray("12345678901234567890123") << in(120);
    // Only a plain count of seconds is read. A negative number, a date, which HTTP also allows
    // here, and a missing header get the text without a number.
    QTest::newRow("negative") << QByteArray("-5") << later;
    QTest::newRow("a date") << QByteArray("Wed, 21 Oct 2015 07:28:00 GMT") << later;
    QTest::newRow("none") << QByteArray() << later;
}

void MusicServiceTest::retryAfterRead() {
    QFETCH(QByteArray, header);
    QFETCH(QString, failure);
    // The answer is built by hand, since the message depends on nothing but its status and header.
    WebAnswer answer;
    answer.status = 503;
    answer.retryAfter = header;
    QCOMPARE(ExchangeFailure(answer), failure);
}

void MusicServiceTest::hugeRetryAfterHoldsTheNextRequest() {
    TestWorld world;
    LocalSite site;
    site.Serve("/ws/2/release", {Http(503, "", "Retry-After: 12345678901234567890123\r\n")});
    MusicService service(SettingsFor(site));
    QCOMPARE(SearchBarcode(service, u"12345678"_qs).failure,
             u"Servizio occupato: riprova tra 120 secondi."_qs);
    // A good answer is now ready on the site, so if nothing arrives it is because the request is
    // being held.
    site.Serve("/ws/2/release", {Http(200, Releases({kOne}))});
    bool answered = false;
    service.SearchBarcode(u"12345678"_qs, [&answered](const LookupAnswer&) { answered = true; });
    // 2.5 seconds is longer than the usual pace of one second, so the pace alone would have let
    // the request out.
    QTest::qWait(2500);
    QCOMPARE(site.requests.size(), 1);
    // The question is still running: it waits for its turn and has not been failed or dropped.
    QVERIFY(!answered && service.Running());
    // The callback writes to a local of this test, so the question is given up before that local
    // goes away, and the two minutes need not be waited out.
    service.Abandon();
}

void MusicServiceTest::discIdOfToc_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("leadOut");
    QTest::addColumn<QList<int>>("offsets");
    QTest::newRow("one track") << 1 << 1 << 95462 << QList<int>{150};
    QTest::newRow("twelve tracks") << 1 << 12 << 198592
                                   << QList<int>{150,    17980,  34317,  52425,  70392,  85960,
                                                 101277, 118042, 134412, 150982, 166377, 181892};
    QList<int> ninetyNine;
    // Tracks start 3000 apart, the last at 150 + 98 * 3000 = 294150, and the lead-out lies one
    // step further at 297150, past every track as it must.
    for (int t = 0; t < 99; ++t) ninetyNine.append(150 + t * 3000);
    QTest::newRow("99 tracks") << 1 << 99 << 150 + 99 * 3000 << ninetyNine;
    // The first offset belongs to track 3, not to track 1; the places of tracks 1 and 2 are filled
    // with zeros.
    QTest::newRow("starts at track 3") << 3 << 5 << 60000 << QList<int>{150, 20000, 40000};
}

void MusicServiceTest::discIdOfToc() {
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, leadOut);
    QFETCH(QList<int>, offsets);
    const QString id = DiscIdOfToc(first, last, leadOut, offsets);
    QCOMPARE(id, ExpectedDiscId(first, last, leadOut, offsets));
    // The result must also pass the check that is applied to IDs, or an ID read from a disc could
    // be refused as a wrong one.
    QVERIFY(IsDiscId(id));
}

void MusicServiceTest::discFaults() {
    // Tables no CD can have give no ID.
    QCOMPARE(DiscIdOfToc(2, 1, 1000, {}), QString());
    // Two tracks need two offsets, so a list that is too short is refused before it is read past
    // its end.
    QCOMPARE(DiscIdOfToc(1, 2, 1000, {150}), QString());
    // There is an offset for each of the 100 tracks, so it is the limit of 99 that refuses this
    // table.
    QCOMPARE(DiscIdOfToc(1, 100, 1000, QList<int>(100, 150)), QString());
    QCOMPARE(DiscIdOfToc(1, 2, 10000, {150, 20000}), QString());  // a track past the lead-out
    // The library's messages, each told apart in the user's words.
    const QList<std::pair<QString, DiscFault>> messages = {
        {u"cannot open device `/dev/cdrom'"_qs, DiscFault::NoDrive},
        {u"cannot read table of contents"_qs, DiscFault::NoDisc},
        {u"no actual audio tracks on disc: CDROM or DVD?"_qs, DiscFault::DataDisc},
        {u"something else"_qs, DiscFault::Unreadable},
    };
    QStringList texts;
    // The texts are gathered in the order of the list, so the comparison below ties each fault to
    // its own sentence; a message that is not recognised counts as an unreadable disc.
    for (const auto& [message, fault] : messages) {
        QCOMPARE(DiscFaultOf(message), fault);
        texts.append(DiscFaultText(fault));
    }
    QCOMPARE(texts, (QStringList{u"Nessuna unità CD trovata."_qs, u"Nessun disco nell'unità."_qs,
                                 u"Il disco nell'unità non è un CD audio."_qs,
                                 u"Impossibile leggere il disco nell'unità."_qs}));
    // This machine has no drive: reading says so and gives no ID.
    if (!QFile::exists(u"/dev/cdrom"_qs) && !QFile::exists(u"/dev/sr0"_qs))
        QCOMPARE(ReadDiscInDrive().fault, DiscFault::NoDrive);
}

QTEST_MAIN(MusicServiceTest)
#include "music_service_test.moc"
