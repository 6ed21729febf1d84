/*
 * Writes the catalogue as a web page, a text list or a CSV file, straight from an SQLite statement
 * to Windows-1252 bytes. Bare holds the statement, the output file and the buffer out; the writers
 * step through its rows, append to out and pass it to the file in large pieces. Stored text
 * arrives as UTF-8 and goes through Put, directly or by way of a helper, which converts and
 * escapes it by Kind. Finish must come last, as it gives the file its final name.
 */
#include "bench/export_bare.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/database.h"
#include "data/site_settings.h"

namespace {
// Code points of the bytes 0x80 to 0x9F of Windows-1252.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Html and HtmlNote escape markup, and HtmlNote also turns line breaks into break tags. TextNote
// writes a comma as a reference and a break as CR LF. CsvNote puts "|" for CR LF, and Plain
// changes the encoding alone.
enum class Kind { Plain, Html, HtmlNote, TextNote, CsvNote };

// UTF-8 text appended in Windows-1252; what it cannot hold as "&#N;" (web page) or "?".
void Put(std::string& out, std::string_view utf8, Kind kind, bool references) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        char32_t c = *p++;
        if (c >= 0x80) {
            // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For
            // C3 A0 more is 1, C3 & 1F gives 3, and (3 << 6) | 20 gives E0, the letter "à".
            // Testing end keeps a sequence cut short from reading past the view.
            int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
            c &= 0x3F >> more;
            for (; more > 0 && p < end; --more) c = (c << 6) | (*p++ & 0x3F);
        }
        if (kind != Kind::Plain && kind != Kind::CsvNote) {
            const char* entity = nullptr;
            if (kind != Kind::TextNote) {
                if (c == '&') entity = "&amp;";
                if (c == '<') entity = "&lt;";
                if (c == '>') entity = "&gt;";
                if (c == '"') entity = "&quot;";
            } else if (c == ',') {
                entity = "&#44;";
            }
            if (c == '\r' || c == '\n') {
                if (c == '\r' && p < end && *p == '\n') ++p;
                if (kind == Kind::HtmlNote) entity = "<br>";
                if (kind == Kind::TextNote) entity = "\r\n";
            }
            if (entity) {
                out += entity;
                continue;
            }
        }
        // A lone CR or LF is left as it is, which is why PutCsv looks for breaks again after the
        // conversion.
        if (kind == Kind::CsvNote && c == '\r' && p < end && *p == '\n') {
            ++p;
            out += '|';
            continue;
        }
        // In these ranges the code point equals the Windows-1252 byte. A zero character leaves
        // here too, so the zeros in kHigh, which mark unassigned bytes, cannot match below.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
            continue;
        }
        int b = -1;
        // U+201C stands at index 19 and becomes byte 0x93. U+03B1 is not in the table, so b stays
        // -1 and it comes out as "&#945;" or "?".
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] == c) b = 0x80 + i;
        if (b >= 0)
            out += static_cast<char>(b);
        else if (references)
            out += "&#" + std::to_string(static_cast<unsigned>(c)) + ';';
        else
            out += '?';
    }
}

// A fixed-width column as stored: padded with blanks to 100 characters, or without them.
void PutPadded(std::string& out, std::string_view utf8, int width) {
    // Skipping UTF-8 continuation bytes counts characters, and does so before escaping: "Città"
    // has 6 bytes but 5 characters, so it gets 95 blanks at width 100. Longer text is not cut.
    int characters = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    Put(out, utf8, Kind::Html, true);
    if (characters < width) out.append(static_cast<size_t>(width - characters), ' ');
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// "yyyy-MM-dd HH:mm:ss" as "dd/MM/yy" and, unless at midnight, " HH:mm:ss".
void PutDate(std::string& out, std::string_view stored, bool withTime) {
    // The parts are picked by position, so text of another length, such as the empty view of a
    // NULL, writes nothing. "2004-03-15 18:30:00" gives "15/03/04", followed by " 18:30:00" when
    // withTime is set.
    if (stored.size() != 19) return;
    out.append(stored.substr(8, 2))
        .append("/")
        .append(stored.substr(5, 2))
        .append("/")
        .append(stored.substr(2, 2));
    if (withTime && stored.substr(11) != "00:00:00") out.append(" ").append(stored.substr(11));
}

class Bare {
  public:
    // The output goes to path plus ".bare", so a file already at path stays as it is until Finish.
    // The statement is prepared but not stepped: call Next before reading a column.
    Bare(Database& db, const QString& path, const char* sql) : FPath(path) {
        FTemporary = QFile::encodeName(path + QStringLiteral(".bare"));
        FFile = std::fopen(FTemporary.constData(), "wb");
        if (!FFile || sqlite3_prepare_v2(db.Handle(), sql, -1, &FStatement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db.Handle()));
    }
    ~Bare() {
        sqlite3_finalize(FStatement);
        if (FFile) std::fclose(FFile);
    }
    // Stepping invalidates the views Text returned for the previous row, so anything needed later
    // must be copied first.
    bool Next() { return sqlite3_step(FStatement) == SQLITE_ROW; }
    // The view points into SQLite's memory. The text is fetched before its length, so that the
    // length is that of the UTF-8 form. NULL and an empty string both give an empty view; IsNull
    // tells them apart.
    std::string_view Text(int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(FStatement, column));
        return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(FStatement, column)))
                    : std::string_view();
    }
    // Ask this before Text on the same column: SQLite leaves the type undefined once the value has
    // been converted.
    bool IsNull(int column) { return sqlite3_column_type(FStatement, column) == SQLITE_NULL; }
    long long Int(int column) { return sqlite3_column_int64(FStatement, column); }
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // NULL reads as 0, as in Int.
    long long Rounded(int column) {
        return static_cast<long long>(std::nearbyint(sqlite3_column_double(FStatement, column)));
    }
    void Number(long long n) { out += std::to_string(n); }
    void Line(std::string_view bytes) { out.append(bytes).append("\r\n"); }
    // Does nothing until out holds 1,048,576 bytes, so that many titles can share one write;
    // Finish writes the rest.
    void Flush() {
        if (out.size() < (1 << 20)) return;
        std::fwrite(out.data(), 1, out.size(), FFile);
        out.clear();
    }
    void Finish() {
        std::fwrite(out.data(), 1, out.size(), FFile);
        // The order matters: stdio's buffer goes to the system, fsync sends it to the disk, and
        // the rename comes last, so that path does not name the new file before that. Clearing
        // FFile keeps the destructor from closing it again.
        std::fflush(FFile);
        ::fsync(::fileno(FFile));
        std::fclose(FFile);
        FFile = nullptr;
        std::rename(FTemporary.constData(), QFile::encodeName(FPath).constData());
    }
    std::string out;

  private:
    QString FPath;
    QByteArray FTemporary;
    FILE* FFile = nullptr;
    sqlite3_stmt* FStatement = nullptr;
};

// Every present title by title with its type and its outstanding loans, one row per loan.
constexpr const char* kTitlesWithLoans =
    "SELECT m.IDMateriale, m.Titolo, m.Quantita, m.Marcatore, m.Numerazione, m.DataInserimento, m.Voto, "
    "m.Nota, CASE WHEN t.IDTipo IS NULL THEN '(sconosciuto)' ELSE COALESCE(t.Descrizione, '') END, "
    "p.IDPromemoria, COALESCE(d.Nome, ''), COALESCE(d.Email, ''), p.Quantita, p.DataInserimento "
    "FROM Materiali m LEFT JOIN Tipi t ON t.IDTipo = m.Tipo "
    "LEFT JOIN Promemoria p ON p.Materiale = m.IDMateriale AND p.Eliminato = 'N' "
    "LEFT JOIN Destinatari d ON d.IDDestinatario = p.Destinatario "
    "WHERE m.Eliminato = 'N' ORDER BY m.Titolo COLLATE JET, m.IDMateriale, p.IDPromemoria";

// The result is already escaped and in Windows-1252, so it is appended to out directly; a second
// pass through Put would garble it.
std::string Latin(const QString& text) {
    std::string out;
    Put(out, text.toStdString(), Kind::Html, true);
    return out;
}

std::string TodayText(const QDate& today) {
    return today.toString(QStringLiteral("dd/MM/yy")).toStdString();
}

struct Totals {
    long long titles = 0, supports = 0, lent = 0;
};
}  // namespace

void WriteBareHtml(Database& db, const QString& path, const QString& pageTitle, const QDate& today) {
    Bare b(db, path, kTitlesWithLoans);
    const std::string title = Latin(pageTitle), site = Latin(MakerSiteUrl());
    b.out +=
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"\"http://www.w3.org/TR/html4/"
        "loose.dtd\">\r\n<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=iso-8859-1\">\r\n<meta name=\"generator\" content=\"Discarium 1.0\">\r\n<link "
        "rel=stylesheet href=\"style.css\" type=\"text/css\">\r\n<title>" +
        title + "</title>\r\n</head>\r\n<body class=\"background\">\r\n<!-- Creato con Discarium 1.0 - " +
        site + " -->\r\n<div align=\"center\" class=\"titolopagina\">" + title +
        "</div><br>\r\n<div class=\"ordine\">Titoli elencati secondo la categoria \"<b>Titolo</b>\" in "
        "ordine \"<b>Crescente</b>\" .</div>\r\n<hr>\r\n<br>\r\n";
    Totals t;
    long long current = -1;
    bool more = b.Next();
    // A title has one row per loan, or a single row with NULL loan columns. The outer loop starts
    // on a title's first row and counts it once; the inner loop uses up its rows and stops on the
    // next title. Loans of 2 and 1 thus add 1 to titles and 3 to lent. This relies on the query
    // ordering by IDMateriale within equal titles, which keeps a title's rows together.
    while (more) {
        current = b.Int(0);
        ++t.titles;
        t.supports += b.Int(2);
        std::string& o = b.out;
        o += "  <table cellpadding=\"1\" cellspacing=\"1\" class=\"tabellaelemento\">\r\n   <tr>\r\n    "
             "<td><div class=\"titoletti\">Titolo</div></td>\r\n    <td><div "
             "class=\"titoletti\">Marcatore</div></td>\r\n    <td><div "
             "class=\"titoletti\">Tipo</div></td>\r\n   </tr>\r\n   <tr>\r\n    <td><div class=\"titolo\">";
        Put(o, b.Text(1), Kind::Html, true);
        o += "</div></td>\r\n    <td><div class=\"marcatore\">";
        if (!b.IsNull(3)) PutPadded(o, b.Text(3), 100);
        o += "</div></td>\r\n    <td><div class=\"tipo\">";
        Put(o, b.Text(8), Kind::Html, true);
        // The byte E0 is "à" in Windows-1252 already. Such literals must bypass Put, which would
        // read them as UTF-8, and must not be followed by a hex digit, which would join the
        // escape.
        o += "</div></td>\r\n   </tr>\r\n   <tr>\r\n    <td><div "
             "class=\"titoletti\">Quantit\xe0</div></td>\r\n "
             "   <td><div class=\"titoletti\">ID</div></td>\r\n    <td><div "
             "class=\"titoletti\">Voto</div></td>\r\n   </tr>\r\n   <tr>\r\n    <td><div class=\"quantita\">";
        b.Number(b.Int(2));
        o += "</div></td>\r\n    <td><div class=\"id\">";
        b.Number(current);
        o += "</div></td>\r\n    <td><div class=\"voto\">";
        b.Number(b.Rounded(6));
        o += "</div></td>\r\n   </tr>\r\n   <tr>\r\n    <td><div "
             "class=\"titoletti\">Numerazione</div></td>\r\n "
             "   <td><div class=\"titoletti\">Data inserimento</div></td>\r\n    <td><div "
             "class=\"titoletti\">Note e commenti</div></td>\r\n   </tr>\r\n   <tr>\r\n    <td><div "
             "class=\"numerazione\">";
        if (!b.IsNull(4)) PutPadded(o, b.Text(4), 100);
        o += "</div></td>\r\n    <td><div class=\"data\">";
        PutDate(o, b.Text(5), false);
        o += "</div></td>\r\n    <td><div class=\"nota\">";
        Put(o, b.Text(7), Kind::HtmlNote, true);
        o += "</div></td>\r\n   </tr>\r\n";
        // IDPromemoria is NULL when the left join found no loan. The answer is saved because the
        // loop below steps off this title's rows.
        const bool lent = !b.IsNull(9);
        if (lent)
            o += "   <tr>\r\n    <td colspan=\"3\">\r\n     <div class=\"prestati\"><b>Prestato "
                 "a:</b><br>\r\n";
        // Runs for a title without loans too, since this is what moves on to the next one. more is
        // tested first, as there is no row to read after the last.
        while (more && b.Int(0) == current) {
            if (lent) {
                t.lent += b.Int(12);
                if (!b.Text(11).empty()) {
                    o += "     <a href=\"mailto:";
                    Put(o, b.Text(11), Kind::Html, true);
                    o += "\">";
                    Put(o, b.Text(10), Kind::Html, true);
                    o += "</a>";
                } else {
                    o += "     ";
                    Put(o, b.Text(10), Kind::Html, true);
                }
                o += " - ";
                b.Number(b.Int(12));
                o += " supporto/i - prestato/i il: ";
                PutDate(o, b.Text(13), true);
                o += "<br>\r\n";
            }
            more = b.Next();
        }
        if (lent) o += "     </div>\r\n    </td>\r\n   </tr>\r\n";
        o += "  </table>\r\n";
        b.Flush();
    }
    if (t.supports == 0) {
        b.Line(" <div class=\"nodata\">Non ci sono elementi nel database.</div>");
    } else {
        // The count of deleted titles is a fixed 0, matching a query that admits just the rows
        // with Eliminato = 'N'.
        b.out +=
            "<br>\r\n <div class=\"statistiche\">Totale titoli: <b>" + std::to_string(t.titles) +
            "</b> ( <b>" + std::to_string(t.supports) + "</b> supporti ) di cui <b>" +
            std::to_string(t.lent) +
            "</b> prestati pi\xf9 <b>0</b> eliminati.</div>\r\n<hr>\r\n <div style=\"font-family: Verdana, "
            "Helvetica, Tahoma; font-size: 10px;\" align=\"center\">\r\n  Pagina creata il " +
            TodayText(today) + " con <a href=\"" + Latin(ProductPageUrl()) +
            "\" target=\"_new\"><b>Discarium 1.0</b></a><br>\r\n  Visita il sito <a href=\"" + site +
            "\" target=\"_new\">" + site + "</a> per scaricare numerosi altri programmi\r\n </div>\r\n";
    }
    b.out += "</body>\r\n</html>\r\n";
    b.Finish();
}

// Shares the query and the grouping by title with WriteBareHtml, but passes no references, so a
// character outside Windows-1252 becomes "?". Fixed-width columns lose their trailing blanks
// instead of being filled up.
void WriteBareText(Database& db, const QString& path, const QString& pageTitle, const QDate& today) {
    Bare b(db, path, kTitlesWithLoans);
    std::string site, title;
    Put(site, MakerSiteUrl().toStdString(), Kind::Plain, false);
    Put(title, pageTitle.toStdString(), Kind::Plain, false);
    b.out +=
        "# Pagina creata con Discarium 1.0 - " + site + " #\r\n\r\n" + title +
        "\r\n\r\nTitoli elencati secondo la categoria \"Titolo\" in ordine \"Crescente\"\r\nCategorie "
        "visualizzate per ogni titolo:\r\n-Titolo,Marcatore,Tipo,Quantit\xe0,ID Materiale,Voto,Numerazione, "
        "Data inserimento\r\n-Note e commenti\r\n-(informazioni sul destinatario dei titoli "
        "prestati)\r\n==================================================\r\n";
    Totals t;
    bool more = b.Next();
    while (more) {
        const long long current = b.Int(0);
        ++t.titles;
        t.supports += b.Int(2);
        std::string& o = b.out;
        Put(o, b.Text(1), Kind::Plain, false);
        o += ',';
        Put(o, Trimmed(b.Text(3)), Kind::Plain, false);
        o += ',';
        Put(o, b.Text(8), Kind::Plain, false);
        o += ',';
        b.Number(b.Int(2));
        o += ',';
        b.Number(current);
        o += ',';
        b.Number(b.Rounded(6));
        o += ',';
        Put(o, Trimmed(b.Text(4)), Kind::Plain, false);
        o += ',';
        PutDate(o, b.Text(5), false);
        o += "\r\n";
        // An empty or NULL note adds no line, not even a blank one. Otherwise "rock, jazz" comes
        // out as "rock&#44; jazz".
        if (!b.Text(7).empty()) {
            Put(o, b.Text(7), Kind::TextNote, false);
            o += "\r\n";
        }
        const bool lent = !b.IsNull(9);
        if (lent) o += "Prestato a:\r\n";
        while (more && b.Int(0) == current) {
            if (lent) {
                t.lent += b.Int(12);
                o += ' ';
                Put(o, b.Text(10), Kind::Plain, false);
                if (!b.Text(11).empty()) {
                    o += " (";
                    Put(o, b.Text(11), Kind::Plain, false);
                    o += ')';
                }
                o += " - ";
                b.Number(b.Int(12));
                o += " supporto/i - prestato/i il: ";
                PutDate(o, b.Text(13), true);
                o += "\r\n";
            }
            more = b.Next();
        }
        o += "--------------------\r\n";
        b.Flush();
    }
    std::string product;
    Put(product, ProductPageUrl().toStdString(), Kind::Plain, false);
    b.out += "\r\n==================================================\r\nTotale titoli: " +
             std::to_string(t.titles) + " ( " + std::to_string(t.supports) + " supporti ) di cui " +
             std::to_string(t.lent) + " prestati pi\xf9 0 eliminati.\r\n\r\n# Pagina creata il " +
             TodayText(today) + " con Discarium 1.0 - " + product + " #\r\n# Visita il sito " + site +
             " per scaricare numerosi altri programmi #\r\n";
    b.Finish();
}

namespace {
// A CSV field: quoted, with its quotes doubled, when it holds a comma, a quote or a line break.
void PutCsv(std::string& out, std::string_view utf8, Kind kind) {
    if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
        Put(out, utf8, kind, false);
        return;
    }
    std::string doubled;
    // Doubling comes before the conversion, which leaves quotes alone: 12" mix ends up as "12""
    // mix".
    for (const char c : utf8) {
        if (c == '"') doubled += '"';
        doubled += c;
    }
    std::string converted;
    Put(converted, doubled, kind, false);
    // A note whose only break was CR LF needs no quotes once it holds "|".
    if (converted.find_first_of(",\"\r\n") == std::string::npos) {
        // No doubled quote can leave here without its enclosing pair, since a quote in converted
        // fails the test above.
        out += converted;
        return;
    }
    out += '"';
    out += converted;
    out += '"';
}
}  // namespace

// Each row becomes one line, deleted titles included; no loans are joined, so there is nothing to
// group or total.
void WriteBareCsv(Database& db, const QString& path) {
    Bare b(db, path,
           "SELECT m.IDMateriale, m.Eliminato, m.Titolo, COALESCE(t.Descrizione, ''), m.DataInserimento, "
           "m.Marcatore, m.Nota, m.Voto, m.Quantita, m.Numerazione, m.Copertina FROM Materiali m "
           "LEFT JOIN Tipi t ON t.IDTipo = m.Tipo ORDER BY m.IDMateriale");
    std::string site;
    Put(site, MakerSiteUrl().toStdString(), Kind::Plain, false);
    b.out += "# Contenuto degli elementi del database di Discarium 1.0 - " + site +
             "\r\n# Campi: IDMateriale,Eliminato,Titolo,Tipo,DataInserimento,Marcatore,Nota,Voto,Quantit\xe0,"
             "Numerazione,Copertina #\r\n\r\n";
    bool any = false;
    while (b.Next()) {
        any = true;
        std::string& o = b.out;
        b.Number(b.Int(0));
        // Anything other than "Y", NULL included, is written as N.
        o += b.Text(1) == "Y" ? ",Y," : ",N,";
        PutCsv(o, b.Text(2), Kind::Plain);
        o += ',';
        PutCsv(o, b.Text(3), Kind::Plain);
        o += ',';
        PutDate(o, b.Text(4), true);
        o += ',';
        PutCsv(o, Trimmed(b.Text(5)), Kind::Plain);
        o += ',';
        PutCsv(o, b.Text(6), Kind::CsvNote);
        o += ',';
        b.Number(b.Rounded(7));
        o += ',';
        b.Number(b.Int(8));
        o += ',';
        PutCsv(o, Trimmed(b.Text(9)), Kind::Plain);
        o += ',';
        if (!b.IsNull(10)) {
            const std::string_view cover = b.Text(10);
            Put(o, cover, Kind::Plain, false);
            // Fills a short value up to 5 bytes, so ".jpg" gets one blank. A NULL skips this and
            // leaves the last field empty.
            if (cover.size() < 5) o.append(5 - cover.size(), ' ');
        }
        o += "\r\n";
        b.Flush();
    }
    if (!any) b.out += "- Non ci sono dati nel database -\r\n";
    b.Finish();
}
