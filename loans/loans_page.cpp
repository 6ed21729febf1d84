/*
 * Builds the loans page as a list of HTML 4.01 lines and writes it to a file. LoansPageLines puts
 * out the head with its styles, the table with one row per loan, a count and a footer, in that
 * order, and touches no file; WriteLoansPage passes the result on to be encoded and saved. The
 * column headings are fixed here, so the cells of page.rows must come in the same order: number,
 * quantity, recipient, title, date.
 */
#include "loans/loans_page.h"

#include "common/formats.h"
#include "common/version.h"
#include "data/text_file.h"

QStringList LoansPageLines(const LoansPage& page) {
    const QString cellStart = QStringLiteral("<td bgcolor=\"white\"><div class=\"testo\">");
    const QString cellEnd = QStringLiteral("</div></td>");
    // Escaped once for its two uses, inside the HTML comment near the top and as the link of the
    // footer.
    const QString siteAddress = HtmlEscaped(page.site.siteAddress);
    QStringList lines = {
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\""
                       "\"http://www.w3.org/TR/html4/loose.dtd\">"),
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"),
        QStringLiteral("<meta name=\"generator\" content=\"Discarium ") + ProgramVersion() +
            QStringLiteral("\">"),
        QStringLiteral("<title>Elenco CD/DVD prestati - ") + FormatDateTime(page.now()) +
            QStringLiteral("</title>"),
        QStringLiteral("<style type=\"text/css\">"),
        QStringLiteral(" .titolo { font-family: Verdana, Arial, Helvetica; font-size: 14px; color: red; "
                       "font-weight: bold; }"),
        QStringLiteral(
            " .sottotitolo { font-family: Verdana, Arial, Helvetica; font-size: 12px; color: navy }"),
        QStringLiteral(" .testo { font-family: Verdana, Arial, Helvetica; font-size: 12px; color: black }"),
        QStringLiteral(" .copy { font-family: Verdana, Arial, Helvetica; font-size: 10px; color: black }"),
        QStringLiteral("</style>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        // Escaped, so no '>' in the address can end the comment early.
        QStringLiteral("<!-- Pagina creata con Discarium ") + ProgramVersion() + QStringLiteral(" - ") +
            siteAddress + QStringLiteral(" -->"),
        QStringLiteral("<div align=\"center\" class=\"titolo\">Elenco CD/DVD prestati.</div>"),
        QStringLiteral("<div align=\"center\" class=\"sottotitolo\"> - aggiornato al ") +
            FormatDateTime(page.now()) + QStringLiteral(" -</div><hr>"),
        QStringLiteral("<table bgcolor=\"black\" cellpadding=\"1\" cellspacing=\"1\" width=\"100%\">"),
        QStringLiteral("<tr><th bgcolor=\"#cccccc\"><div class=\"testo\">ID</div></th>"),
        QStringLiteral("<th bgcolor=\"#cccccc\"><div class=\"testo\">Quantità</div></th>"),
        QStringLiteral("<th bgcolor=\"#cccccc\"><div class=\"testo\">Destinatario</div></th>"),
        QStringLiteral("<th bgcolor=\"#cccccc\"><div class=\"testo\">Titolo prestato</div></th>"),
        QStringLiteral("<th bgcolor=\"#cccccc\"><div class=\"testo\">Data prestito</div></th></tr>"),
    };
    for (const QStringList& row : page.rows) {
        lines.append(QStringLiteral("<tr>"));
        // Five cells are written whatever the row holds, to match the five headings: value() gives
        // an empty text past the end, so a row of 3 texts gets 2 empty cells instead of failing.
        // Cells beyond the fifth are dropped.
        for (int column = 0; column < 5; ++column)
            lines.append(cellStart + HtmlEscaped(row.value(column)) + cellEnd);
        lines.append(QStringLiteral("</tr>"));
    }
    // The number is that of the rows, not of the media: one loan of 3 discs counts as 1.
    lines.append(QStringLiteral("<tr><td colspan=\"5\" bgcolor=\"#cccccc\"><div class=\"testo\">N. titoli "
                                "prestati: <b>") +
                 QString::number(page.rows.size()) + QStringLiteral("</b></div></td></tr></table>"));
    // The div opened here is closed by the next line appended, so the two belong together.
    lines.append(QStringLiteral("<hr><div align=\"center\" class=\"copy\">Creato con <b><a href=\"") +
                 HtmlEscaped(page.site.productPage) + QStringLiteral("\" target=\"_new\">Discarium ") +
                 ProgramVersion() + QStringLiteral("</a></b>"));
    lines.append(QStringLiteral("<br>Visita il sito <b><a href=\"") + siteAddress +
                 QStringLiteral("\" target=\"_new\">") + HtmlEscaped(page.site.siteName) +
                 QStringLiteral("</a></b> per scaricare numerosi altri programmi!</div>"));
    lines.append(QStringLiteral("</body>"));
    lines.append(QStringLiteral("</html>"));
    return lines;
}

void WriteLoansPage(const QString& path, const LoansPage& page) {
    // HTML escaping is done by now, which matters: a character the encoding lacks is to become a
    // character reference, and its '&' would be escaped too if the order were reversed.
    WriteTextLines(path, LoansPageLines(page), Unmappable::CharacterReference);
}
