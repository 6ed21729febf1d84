// The catalogue as one web page, with its covers and style sheet beside it.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>

#include "common/app_error.h"
#include "common/app_folder.h"
#include "common/formats.h"
#include "common/version.h"
#include "data/covers.h"
#include "data/file_errors.h"
#include "data/site_settings.h"
#include "data/text_file.h"
#include "export/export_common.h"

using namespace export_detail;

namespace {
// The three row pairs of a title's table, each with its cells in order.
const std::vector<std::vector<TitleField>>& RowPairs() {
    // Built on the first call and then shared. The order here is the order of rows and cells on
    // the page, and the three pairs of two rows are what the cover cell's rowspan of 6 counts on.
    static const std::vector<std::vector<TitleField>> pairs = {
        {TitleField::Title, TitleField::Marker, TitleField::Type},
        {TitleField::Quantity, TitleField::Id, TitleField::Rating},
        {TitleField::Numbering, TitleField::Entered, TitleField::Notes},
    };
    return pairs;
}

QString WithBreaks(const QString& note) {
    // The two-character break stands first, so "a\r\nb" becomes "a<br>b" and not two breaks.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    if (!note.contains(u'\n') && !note.contains(u'\r')) return note;
    return QString(note).replace(lineBreak, QStringLiteral("<br>"));
}

// The error number is passed in because a later call could overwrite errno before the message is
// built.
AppError UnreadableSheet(const QFile& sheet, int why) {
    return AppError(QCoreApplication::translate("ExportStatus", "Impossibile leggere il file \"%1\": %2")
                        .arg(QDir::toNativeSeparators(sheet.fileName()), FileCauseText(sheet, why)));
}

// A stored extension that names a file in the cover folder and nothing else.
bool IsSafeExtension(const QString& extension) {
    // Accepts a dot and one to eight letters, digits, underscores or hyphens: ".jpg" passes, while
    // "jpg", ".tar.gz" and anything with a slash fail. The text is expected to be trimmed already.
    static const QRegularExpression safe(QStringLiteral("^\\.[A-Za-z0-9_-]{1,8}$"));
    return safe.match(extension).hasMatch();
}

// Writes one page per object through a single call of Write(). The head goes out first, then
// WalkExportSequence calls back for each group and title, and the totals it returns feed the
// closing lines. Covers are copied while their titles are written, the style sheet after the page
// is complete. The options and the report are held by reference and must outlive the object.
class HtmlPage {
  public:
    HtmlPage(Database& db, const ExportOptions& options, const ExportReport& report)
        : FDb(db),
          FOptions(options),
          FReport(report),
          FPageFolder(FolderOf(options.file)),
          FFile(options.file, Unmappable::CharacterReference) {}

    ExportResult Write() {
        Status(FReport, QCoreApplication::translate("ExportStatus", "Controllo opzioni ..."));
        // Done before any title is written, since CopyCover refuses every cover until the folder
        // is known to be ready.
        if (FOptions.includeCovers) PrepareCoverFolder();
        Status(FReport, QCoreApplication::translate("ExportStatus", "Inizio scrittura file ..."));
        WriteHead();
        Status(FReport, FOptions.sequence.group
                            ? QCoreApplication::translate("ExportStatus", "Esportazione dati in corso ...")
                            : QCoreApplication::translate("ExportStatus", "Esportazione dati"));
        // The mode and the row pairs are the same for the whole page, so they are worked out once;
        // WriteTitle reads both, so they must be set before the walk.
        FMode = ModeOf(FOptions.sequence);
        FPairs = ChosenPairs();
        ExportSequenceSink sink;
        sink.group = [this](const GroupValue& group, qint64 count) { WriteGroup(group, count); };
        sink.title = [this](const ExportTitle& title) { WriteTitle(title); };
        sink.progress = [this](qint64 position, qint64 maximum) { Progress(FReport, position, maximum); };
        // Only the totals are assigned, which keeps the count of covers not copied that WriteTitle
        // raised during the walk. WriteEnd needs these totals and so cannot run earlier.
        FResult.totals = WalkExportSequence(FDb, FOptions.sequence, sink);
        WriteEnd();
        Status(FReport, QCoreApplication::translate("ExportStatus", "Salvataggio file in corso ..."));
        // Until this point the page exists only as a temporary file. The style sheet follows once
        // the page is in place.
        FFile.Commit();
        CopyStyleSheet();
        return FResult;
    }

  private:
    void Line(QStringView line) { FFile.WriteLine(line); }

    // A pair of rows with the chosen cells: their headings' lines and how each value's line starts.
    struct Cell {
        TitleField field;
        // The opening markup of the value's cell, ready made, so that a title only adds its text
        // and the closing tags.
        QString start;
    };
    struct RowPair {
        QStringList headings;
        std::vector<Cell> cells;
    };
    // Reduces the fixed table to the chosen elements. With only title and quantity chosen, two
    // pairs of one cell each remain; the third pair has no cell and is dropped, so no empty rows
    // are written.
    std::vector<RowPair> ChosenPairs() const {
        std::vector<RowPair> pairs;
        for (const std::vector<TitleField>& fields : RowPairs()) {
            RowPair pair;
            for (TitleField field : fields) {
                if (!Chosen(FOptions, field)) continue;
                const ExportElement& cell = ExportInfoOf(field);
                pair.headings.append(QStringLiteral("    <td><div class=\"titoletti\">") + cell.htmlHeading +
                                     QStringLiteral("</div></td>"));
                pair.cells.push_back(
                    {field, QStringLiteral("    <td><div class=\"") + cell.cssClass + QStringLiteral("\">")});
            }
            if (!pair.cells.empty()) pairs.push_back(std::move(pair));
        }
        return pairs;
    }

    void WriteHead() {
        // Escaped once here, as the same text goes into the head's title and the heading of the
        // body.
        const QString title = HtmlEscaped(FOptions.pageTitle);
        Line(
            QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\""
                           "\"http://www.w3.org/TR/html4/loose.dtd\">"));
        Line(QStringLiteral("<html>"));
        Line(QStringLiteral("<head>"));
        // The character set named here has to agree with the encoding in which FFile writes.
        Line(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"));
        Line(QStringLiteral("<meta name=\"generator\" content=\"Discarium ") + ProgramVersion() +
             QStringLiteral("\">"));
        if (FOptions.inlineStyle) {
            Line(QStringLiteral("<style type=\"text/css\">"));
            QFile sheet(FOptions.styleSheet);
            // A sheet that cannot be read ends the export here, before the page replaces an older
            // one.
            if (!sheet.open(QIODevice::ReadOnly)) throw UnreadableSheet(sheet, errno);
            while (!sheet.atEnd()) {
                // readLine keeps the line's ending, so "a\r\n" is cut back to "a" and the page's
                // writer ends the line in its own way.
                QByteArray line = sheet.readLine();
                while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
                Line(u' ' + FromWindows1252(line));
            }
            Line(QStringLiteral("</style>"));
        } else {
            // The link is relative: it finds the copy that CopyStyleSheet puts beside the page.
            Line(QStringLiteral("<link rel=stylesheet href=\"style.css\" type=\"text/css\">"));
        }
        Line(QStringLiteral("<title>") + title + QStringLiteral("</title>"));
        Line(QStringLiteral("</head>"));
        Line(QStringLiteral("<body class=\"background\">"));
        Line(QStringLiteral("<!-- Creato con Discarium ") + ProgramVersion() + QStringLiteral(" - ") +
             HtmlEscaped(MakerSiteUrl()) + QStringLiteral(" -->"));
        Line(QStringLiteral("<div align=\"center\" class=\"titolopagina\">") + title +
             QStringLiteral("</div><br>"));
        // The heading names the order the titles were really sorted by, taken from the sequence
        // options.
        const QString caption = HtmlEscaped(ElementCaption(FOptions.sequence.order.element));
        const QString direction = DirectionWord(FOptions.sequence.order.direction);
        if (FOptions.sequence.group) {
            Line(QStringLiteral(
                     "<div class=\"ordine\">Titoli raggruppati secondo gli elementi appartenenti alla "
                     "categoria \"<b>") +
                 caption + QStringLiteral("</b>\" in ordine \"<b>") + direction +
                 QStringLiteral("</b>\" .</div><hr>"));
        } else {
            Line(QStringLiteral("<div class=\"ordine\">Titoli elencati secondo la categoria \"<b>") +
                 caption + QStringLiteral("</b>\" in ordine \"<b>") + direction +
                 QStringLiteral("</b>\" .</div>"));
            Line(QStringLiteral("<hr>"));
            Line(QStringLiteral("<br>"));
        }
    }

    // The element grouped by is the order's main element, so its caption serves here too. The
    // group's text comes from the catalogue and is escaped like any other value.
    void WriteGroup(const GroupValue& group, qint64 count) {
        Line(QStringLiteral(" <br><div class=\"raggruppamenti\">") +
             HtmlEscaped(ElementCaption(FOptions.sequence.order.element)) + QStringLiteral(": <b>") +
             HtmlEscaped(group.text) + QStringLiteral("</b> - ") + QString::number(count) + u' ' +
             CountWord(count) + QStringLiteral("</div><br>"));
    }

    // Fixed-width values keep their padding: the browser folds the blanks.
    QString Value(const ExportTitle& title, TitleField field) const {
        // Escaping comes first: done after WithBreaks, it would turn each <br> into visible text.
        // Only long texts get breaks; other values keep their line ends as they are.
        const QString text = HtmlEscaped(ExportFieldText(title.record, field, title.typeText));
        return KindOf(field) == FieldKind::LongText ? WithBreaks(text) : text;
    }

    void WriteTitle(const ExportTitle& title) {
        const TitleRecord& r = title.record;
        // Both grouped modes use the table without padding and spacing attributes.
        const bool grouped = FMode == ExportMode::GroupedByType || FMode == ExportMode::Grouped;
        Line(grouped
                 ? QStringLiteral("  <table class=\"tabellaelemento\">")
                 : QStringLiteral("  <table cellpadding=\"1\" cellspacing=\"1\" class=\"tabellaelemento\">"));
        // The stored value is stripped of its blanks; if nothing is left, the title has no cover
        // and nothing is counted as missing.
        const QString extension = WithoutTrailingBlanks(r.copertina).trimmed();
        bool coverPending = FOptions.includeCovers && !extension.isEmpty();
        // An extension that fails the check gives no cell and no file name at all; the title is
        // written without its cover and counted.
        if (coverPending && !IsSafeExtension(extension)) {
            ++FResult.coversNotCopied;
            coverPending = false;
        }
        // Writes the cover at most once per title. The flag is cleared before writing, so the
        // calls in later row pairs do nothing.
        const auto coverCell = [&] {
            if (!coverPending) return;
            coverPending = false;
            WriteCoverCell(r.id, extension);
        };
        // A deleted title starts with a notice row. Its cover, if any, goes into a row of its own
        // above the notice, and the row pairs below then find it already written.
        if (FOptions.sequence.includeDeleted && r.eliminato == DeletedFlag::Yes) {
            if (coverPending) {
                Line(QStringLiteral("   <tr>"));
                coverCell();
                Line(QStringLiteral("   </tr>"));
            }
            Line(QStringLiteral("   <tr>"));
            Line(QStringLiteral("    <td colspan=\"2\">"));
            Line(QStringLiteral("      <div class=\"eliminato\">(questo titolo è stato eliminato)</div>"));
            Line(QStringLiteral("    </td>"));
            Line(QStringLiteral("   </tr>"));
        }
        // Headings and values are two rows built from the same cells in the same order, so each
        // value stands under its heading. The first pair's heading row also takes the cover, which
        // therefore needs at least one chosen element; the window keeps one box checked.
        for (const RowPair& pair : FPairs) {
            Line(QStringLiteral("   <tr>"));
            coverCell();
            for (const QString& heading : pair.headings) Line(heading);
            Line(QStringLiteral("   </tr>"));
            Line(QStringLiteral("   <tr>"));
            for (const Cell& cell : pair.cells)
                Line(cell.start + Value(title, cell.field) + QStringLiteral("</div></td>"));
            Line(QStringLiteral("   </tr>"));
        }
        // The loans share one cell across three columns, the width of a full row pair.
        if (FOptions.sequence.includeLoans && !title.loans.empty()) {
            Line(QStringLiteral("   <tr>"));
            Line(QStringLiteral("    <td colspan=\"3\">"));
            Line(QStringLiteral("     <div class=\"prestati\"><b>Prestato a:</b><br>"));
            for (const LoanDetail& loan : title.loans) {
                const QString rest = QStringLiteral(" - ") + QString::number(loan.quantita) +
                                     QStringLiteral(" supporto/i - prestato/i il: ") +
                                     FormatDateTime(loan.data) + QStringLiteral("<br>");
                // A borrower with an address becomes a mail link; without one the name stands as
                // plain text. The rest of the line is the same for both.
                if (!loan.email.isEmpty())
                    Line(QStringLiteral("     <a href=\"mailto:") + HtmlEscaped(loan.email) +
                         QStringLiteral("\">") + HtmlEscaped(loan.nome) + QStringLiteral("</a>") + rest);
                else
                    Line(QStringLiteral("     ") + HtmlEscaped(loan.nome) + rest);
            }
            Line(QStringLiteral("     </div>"));
            Line(QStringLiteral("    </td>"));
            Line(QStringLiteral("   </tr>"));
        }
        Line(QStringLiteral("  </table>"));
    }

    void WriteCoverCell(qint64 id, const QString& extension) {
        // Title 12 with ".jpg" gives "12.jpg", the same name under which CopyCover stores the
        // file.
        const QString name = QString::number(id) + extension;
        // Six rows are three pairs of a heading and a value row; a change to RowPairs must be
        // matched here.
        Line(QStringLiteral("    <td rowspan=\"6\">"));
        Line(QStringLiteral("     <div class=\"titoletti\">Copertina</div><br>"));
        const QString link = QStringLiteral("     <a href=\"cover/") + name + u'"';
        const QString image =
            QStringLiteral("<img src=\"cover/") + name + QStringLiteral("\" alt=\"Copertina\" border=\"0\"");
        const QString enlarge = QStringLiteral(" target=\"_new\" title=\"Clicca qui per ingrandire\">");
        // Size 1 forces 300 by 350 whatever the picture's shape, size 2 shows it as it is, and any
        // other value fixes the width at 300 and lets the height follow.
        switch (FOptions.coverSize) {
            case 1:
                Line(link + enlarge + image + QStringLiteral(" height=\"350\" width=\"300\"></a>"));
                break;
            case 2:
                Line(link + QStringLiteral(" target=\"_new\">") + image + QStringLiteral("></a>"));
                break;
            default:
                Line(link + enlarge + image + QStringLiteral(" width=\"300\"></a>"));
                break;
        }
        Line(QStringLiteral("    </td>"));
        // The cell is already written when the copy is tried, so a cover that fails keeps its
        // place on the page and shows its alternative text.
        if (!CopyCover(id, extension)) ++FResult.coversNotCopied;
    }

    void PrepareCoverFolder() {
        const QString folder = FPageFolder + QStringLiteral("cover");
        const QFileInfo info(folder);
        // A link standing there would carry the copies out of the chosen folder.
        if (info.isSymLink()) return;
        if (!info.exists()) QDir().mkdir(folder);
        // Looked up afresh, because the result of mkdir is not tested: if the folder could not be
        // made, or a plain file has its name, the flag stays false and each cover is counted as
        // not copied.
        FCoverFolderReady = QFileInfo(folder).isDir() && !QFileInfo(folder).isSymLink();
    }

    bool CopyCover(qint64 id, const QString& extension) {
        if (!FCoverFolderReady) return false;
        const QString source = CoverFilePath(FOptions.dataFolder, id, extension);
        const QString target = FPageFolder + QStringLiteral("cover/") + QString::number(id) + extension;
        // A page saved in the catalogue's own folder finds its covers already in place, so they
        // are not written over themselves and count as copied.
        if (QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath()) return true;
        try {
            // A failure to read or write one picture is caught below and only reported as false,
            // so the export goes on with the next title.
            WriteFileReplacing(target, ReadPictureFile(source, false));
            return true;
        } catch (const AppError&) {
            return false;
        }
    }

    void WriteEnd() {
        const ExportTotals& t = FResult.totals;
        // Without any support counted, a notice replaces the statistics and the credits; the
        // closing tags follow in both cases.
        if (t.supports == 0) {
            Line(QStringLiteral(" <div class=\"nodata\">Non ci sono elementi nel database.</div>"));
        } else {
            Status(FReport, QCoreApplication::translate("ExportStatus", "Scrittura statistiche ..."));
            Line(QStringLiteral("<br>"));
            Line(QStringLiteral(" <div class=\"statistiche\">Totale titoli: <b>") +
                 QString::number(t.titles) + QStringLiteral("</b> ( <b>") + QString::number(t.supports) +
                 QStringLiteral("</b> supporti ) di cui <b>") + QString::number(t.lent) +
                 QStringLiteral("</b> prestati più <b>") + QString::number(t.deleted) +
                 QStringLiteral("</b> eliminati.</div>"));
            Line(QStringLiteral("<hr>"));
            Line(
                QStringLiteral(" <div style=\"font-family: Verdana, Helvetica, Tahoma; font-size: 10px;\" "
                               "align=\"center\">"));
            // The date was fixed when the options were made, so an export that runs past midnight
            // carries the day it began.
            Line(QStringLiteral("  Pagina creata il ") + FormatShortDate(FOptions.today) +
                 QStringLiteral(" con <a href=\"") + HtmlEscaped(ProductPageUrl()) +
                 QStringLiteral("\" target=\"_new\"><b>Discarium ") + ProgramVersion() +
                 QStringLiteral("</b></a><br>"));
            const QString site = HtmlEscaped(MakerSiteUrl());
            Line(QStringLiteral("  Visita il sito <a href=\"") + site +
                 QStringLiteral("\" target=\"_new\">") + site +
                 QStringLiteral("</a> per scaricare numerosi altri programmi"));
            Line(QStringLiteral(" </div>"));
        }
        Line(QStringLiteral("</body>"));
        Line(QStringLiteral("</html>"));
    }

    void CopyStyleSheet() {
        // The sheet is copied for pages with an included style as well. Unlike a cover, a sheet
        // that cannot be read here ends the export with an error.
        const QString target = FPageFolder + QStringLiteral("style.css");
        // Written into the program's own folder, the sheet is already there.
        if (QFileInfo(target).absoluteFilePath() == QFileInfo(FOptions.styleSheet).absoluteFilePath()) return;
        QFile sheet(FOptions.styleSheet);
        if (!sheet.open(QIODevice::ReadOnly)) throw UnreadableSheet(sheet, errno);
        // The bytes are copied unchanged, without the decoding that an included sheet goes
        // through.
        WriteFileReplacing(target, sheet.readAll());
    }

    Database& FDb;
    const ExportOptions& FOptions;
    const ExportReport& FReport;
    // Names such as "cover" are appended directly, so this must end in a delimiter.
    const QString FPageFolder;
    TextFileWriter FFile;
    ExportMode FMode = ExportMode::Plain;
    std::vector<RowPair> FPairs;
    // False also when covers were not asked for or a link stands in the folder's place.
    bool FCoverFolderReady = false;
    ExportResult FResult;
};
}  // namespace

ExportResult WriteHtmlExport(Database& db, const ExportOptions& options, const ExportReport& report) {
    // A new object for each export, so the file, the counts and the folder flag start afresh.
    return HtmlPage(db, options, report).Write();
}
