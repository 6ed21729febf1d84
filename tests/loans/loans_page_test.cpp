// The loans web page: its bytes, the escaping of catalogue texts, the site settings it names, and
// a failed write that leaves nothing behind.
#include <QFile>
#include <QSettings>
#include <QtTest>

#include "common/app_error.h"
#include "data/site_settings.h"
#include "loans/loans_page.h"
#include "tests/support/fixture.h"

namespace {
// A file that cannot be opened reads as empty, the same as an empty file. CompareLines then fails
// on the line count, so a page that was never written does not pass.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fixes everything the page would otherwise take from its surroundings, so that Head() and Tail()
// can hold the whole text as literals. A change to the site or the clock here must be made there
// too.
LoansPage FixedPage(QList<QStringList> rows) {
    LoansPage page;
    page.rows = std::move(rows);
    // In order: the address behind the closing link, the name shown as its text, and the page the
    // program's name links to.
    page.site = {u"https://discarium.example/"_qs, u"discarium.example"_qs,
                 u"https://discarium.example/discarium/"_qs};
    // Day, month and time parts are single digits and day differs from month, so 05/03/24 09:07:03
    // shows both the order and the zero padding.
    page.now = [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)); };
    return page;
}

// The lines every page has before its rows, as Windows-1252 bytes.
QList<QByteArray> Head() {
    // Each list item is one line of the page; adjacent literals without a comma between them join
    // into one item. A hex escape such as \xe0 runs on while hex digits follow, so the character
    // after it must not be one; here it is '<'.
    return {
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 "
        "Transitional//EN\"\"http://www.w3.org/TR/html4/loose.dtd\">",
        "<html>",
        "<head>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
        "<meta name=\"generator\" content=\"Discarium 1.0\">",
        "<title>Elenco CD/DVD prestati - 05/03/24 09:07:03</title>",
        "<style type=\"text/css\">",
        " .titolo { font-family: Verdana, Arial, Helvetica; font-size: 14px; color: red; font-weight: bold; "
        "}",
        " .sottotitolo { font-family: Verdana, Arial, Helvetica; font-size: 12px; color: navy }",
        " .testo { font-family: Verdana, Arial, Helvetica; font-size: 12px; color: black }",
        " .copy { font-family: Verdana, Arial, Helvetica; font-size: 10px; color: black }",
        "</style>",
        "</head>",
        "<body>",
        "<!-- Pagina creata con Discarium 1.0 - https://discarium.example/ -->",
        "<div align=\"center\" class=\"titolo\">Elenco CD/DVD prestati.</div>",
        "<div align=\"center\" class=\"sottotitolo\"> - aggiornato al 05/03/24 09:07:03 -</div><hr>",
        "<table bgcolor=\"black\" cellpadding=\"1\" cellspacing=\"1\" width=\"100%\">",
        "<tr><th bgcolor=\"#cccccc\"><div class=\"testo\">ID</div></th>",
        "<th bgcolor=\"#cccccc\"><div class=\"testo\">Quantit\xe0</div></th>",
        "<th bgcolor=\"#cccccc\"><div class=\"testo\">Destinatario</div></th>",
        "<th bgcolor=\"#cccccc\"><div class=\"testo\">Titolo prestato</div></th>",
        "<th bgcolor=\"#cccccc\"><div class=\"testo\">Data prestito</div></th></tr>",
    };
}

// The count is the number of loans, not of media: pageBytes lends 3 and 1 and expects 2.
QList<QByteArray> Tail(int count) {
    return {
        "<tr><td colspan=\"5\" bgcolor=\"#cccccc\"><div class=\"testo\">N. titoli prestati: <b>" +
            QByteArray::number(count) + "</b></div></td></tr></table>",
        "<hr><div align=\"center\" class=\"copy\">Creato con <b><a "
        "href=\"https://discarium.example/discarium/\" "
        "target=\"_new\">Discarium 1.0</a></b>",
        "<br>Visita il sito <b><a href=\"https://discarium.example/\" "
        "target=\"_new\">discarium.example</a></b> "
        "per scaricare numerosi altri programmi!</div>",
        "</body>",
        "</html>",
    };
}

// Builds one table row, which is seven lines for five texts. The texts go in as they are, so
// callers pass them already escaped and in Windows-1252.
QList<QByteArray> Cells(const QList<QByteArray>& texts) {
    QList<QByteArray> lines{"<tr>"};
    for (const QByteArray& t : texts)
        lines.append("<td bgcolor=\"white\"><div class=\"testo\">" + t + "</div></td>");
    lines.append("</tr>");
    return lines;
}

// Compares line by line, so a failure names the line.
void CompareLines(const QByteArray& written, const QList<QByteArray>& expected) {
    // Splitting "a\r\nb\r\n" gives "a\r", "b\r" and an empty last item, which is taken off before
    // the lines are counted.
    QList<QByteArray> lines = written.split('\n');
    QVERIFY2(lines.takeLast().isEmpty(), "the last line ends with CR LF");
    // Must come before the loop, which indexes both lists. A failed check returns only from this
    // helper, so callers make it their last step.
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i) {
        QVERIFY2(lines[i].endsWith('\r'), qPrintable(u"line %1 ends with CR LF"_qs.arg(i + 1)));
        QCOMPARE(lines[i].chopped(1), expected[i]);
    }
}
}  // namespace

class LoansPageTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void pageBytes();
    void emptyRegister();
    void failedWriteLeavesOldFile();
    void siteSettings_data();
    void siteSettings();
};

void LoansPageTest::pageBytes() {
    TestWorld world;
    const QString path = world.Folder() + u"prestiti.htm"_qs;
    WriteLoansPage(
        path,
        FixedPage({{u"7"_qs, u"3"_qs, u"Anna \"la rossa\""_qs, u"Città & <b>Rock</b>"_qs, u"01/02/24"_qs},
                   {u"9"_qs, u"1"_qs, u"Zoë 😀"_qs, u"€ 5 > 4"_qs, u"02/02/24"_qs}}));
    QList<QByteArray> expected = Head();
    // Quotes, ampersands and angle brackets become entities, while à stays a single byte, 0xE0.
    expected +=
        Cells({"7", "3", "Anna &quot;la rossa&quot;", "Citt\xe0 &amp; &lt;b&gt;Rock&lt;/b&gt;", "01/02/24"});
    // The euro sign has a Windows-1252 byte, 0x80. The emoji has none, so it becomes one decimal
    // reference for the whole code point, U+1F600 = 128512, not one for each UTF-16 half.
    expected += Cells({"9", "1", "Zo\xeb &#128512;", "\x80 5 &gt; 4", "02/02/24"});
    expected += Tail(2);
    CompareLines(Bytes(path), expected);
}

// With no loans the page keeps its table heading and shows a total of 0.
void LoansPageTest::emptyRegister() {
    TestWorld world;
    const QString path = world.Folder() + u"vuoto.htm"_qs;
    WriteLoansPage(path, FixedPage({}));
    CompareLines(Bytes(path), Head() + Tail(0));
}

void LoansPageTest::failedWriteLeavesOldFile() {
    TestWorld world;
    // The folder "manca" is not created here, so the file has nowhere to go.
    const QString nowhere = world.Folder() + u"manca/prestiti.htm"_qs;
    QVERIFY_THROWS_EXCEPTION(AppError, WriteLoansPage(nowhere, FixedPage({})));
    QVERIFY(!QFileInfo::exists(nowhere));
    const QString folder = world.Folder() + u"sola lettura"_qs;
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + u"/prestiti.htm"_qs;
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old page");
    }
    // On Unix this stops files being added to or replaced in the folder, while the old file keeps
    // its own permissions. The execute bit stays so that the path can still be reached.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    bool failed = false;
    try {
        WriteLoansPage(path, FixedPage({{u"1"_qs, u"1"_qs, u"A"_qs, u"T"_qs, u"01/01/24"_qs}}));
    } catch (const AppError&) {
        failed = true;
    }
    // Restored before the checks below, since each of them can leave the function early.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!failed) QSKIP("the folder stays writable for this user (root)");
    QCOMPARE(Bytes(path), QByteArray("old page"));
    // Hidden files are listed too, so a leftover temporary file with a leading dot would be found.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"prestiti.htm"_qs});
}

void LoansPageTest::siteSettings_data() {
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("expectedSite");
    QTest::addColumn<QString>("expectedProduct");
    const QString site = kDefaultSiteAddress;
    const QString product = kDefaultProductPage;
    QTest::newRow("absent") << QString() << QString() << site << product;
    QTest::newRow("set") << u"https://altro.example/"_qs << u"http://altro.example/p"_qs
                         << u"https://altro.example/"_qs << u"http://altro.example/p"_qs;
    // Only the scheme is wrong in these two; each setting falls back to its own default.
    QTest::newRow("script refused") << u"javascript:alert(1)"_qs << u"file:///etc/passwd"_qs << site
                                    << product;
    QTest::newRow("blank") << u"  "_qs << u"no address"_qs << site << product;
}

void LoansPageTest::siteSettings() {
    QFETCH(QString, site);
    QFETCH(QString, product);
    QFETCH(QString, expectedSite);
    QFETCH(QString, expectedProduct);
    TestWorld world;
    {
        // The inner block ends the object's life, which writes the values out before
        // ReadSiteSettings runs.
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, u"Velmora"_qs, u"Discarium"_qs);
        // A null text means that the key is not written at all, which differs from the blank text
        // of the last data row.
        if (!site.isNull()) settings.setValue(u"SitoWeb"_qs, site);
        if (!product.isNull()) settings.setValue(u"PaginaProgramma"_qs, product);
    }
    const SiteSettings read = ReadSiteSettings();
    QCOMPARE(read.siteAddress, expectedSite);
    QCOMPARE(read.productPage, expectedProduct);
    QCOMPARE(read.siteName, kDefaultSiteName);
}

// Defines main(), so this test is a program of its own. The moc include below is needed because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(LoansPageTest)
#include "loans_page_test.moc"
