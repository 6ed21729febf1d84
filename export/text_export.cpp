// The catalogue as a plain text file for reading and printing.
#include <QCoreApplication>
#include <QRegularExpression>

#include "common/formats.h"
#include "common/version.h"
#include "data/site_settings.h"
#include "data/text_file.h"
#include "export/export_common.h"

using namespace export_detail;

namespace {
// Every element but the notes shares one line, in the table's order; the notes follow it.
bool OnFieldsLine(const ExportElement& element) {
    return KindOf(element.field) != FieldKind::LongText;
}

// Fixed-width fields lose their trailing blanks, so the comma that follows stands right after the
// text.
QString FieldText(const ExportTitle& title, TitleField field) {
    const QString text = ExportFieldText(title.record, field, title.typeText);
    return IsFixedWidth(field) ? WithoutTrailingBlanks(text) : text;
}
}  // namespace

// Writes strictly from top to bottom: heading, legend of the chosen fields, one block for each
// title, then the totals. The middle part is driven by WalkExportSequence, which calls back into
// the sink; the totals stand at the end because they are known only when that walk returns.
ExportResult WriteTextExport(Database& db, const ExportOptions& options, const ExportReport& report) {
    Status(report, QCoreApplication::translate("ExportStatus", "Controllo opzioni ..."));
    TextFileWriter file(options.file, Unmappable::QuestionMark);
    const auto line = [&file](const QString& text) { file.WriteLine(text); };
    Status(report, QCoreApplication::translate("ExportStatus", "Inizio scrittura file ..."));

    const ExportSequenceOptions& sequence = options.sequence;
    const QString caption = ElementCaption(sequence.order.element);
    const QString direction = DirectionWord(sequence.order.direction);
    line(QStringLiteral("# Pagina creata con Discarium ") + ProgramVersion() + QStringLiteral(" - ") +
         MakerSiteUrl() + QStringLiteral(" #"));
    line(QString());
    line(options.pageTitle);
    line(QString());
    if (sequence.group)
        line(QStringLiteral("Titoli raggruppati secondo gli elementi appartenenti alla categoria \"") +
             caption + QStringLiteral("\" in ordine \"") + direction + u'"');
    else
        line(QStringLiteral("Titoli elencati secondo la categoria \"") + caption +
             QStringLiteral("\" in ordine \"") + direction + u'"');
    line(QStringLiteral("Categorie visualizzate per ogni titolo:"));
    if (sequence.includeDeleted) line(QStringLiteral("-(titoli eliminati)"));
    // Gathered once, so the legend and the title lines list the same fields in the same order.
    std::vector<TitleField> onFieldsLine;
    for (const ExportElement& element : ExportElements())
        if (OnFieldsLine(element) && Chosen(options, element.field)) onFieldsLine.push_back(element.field);
    if (!options.elements.isEmpty()) {
        QString legend = QStringLiteral("-");
        for (TitleField field : onFieldsLine) legend += ExportInfoOf(field).textLabel;
        // The labels are joined with nothing added between them here, and the last character of
        // the joined text is dropped.
        legend.chop(1);
        line(legend);
    }
    if (Chosen(options, TitleField::Notes)) line(u'-' + ExportInfoOf(TitleField::Notes).textLabel);
    if (sequence.includeLoans) line(QStringLiteral("-(informazioni sul destinatario dei titoli prestati)"));
    line(QStringLiteral("=================================================="));

    Status(report, sequence.group
                       ? QCoreApplication::translate("ExportStatus", "Esportazione dati in corso ...")
                       : QCoreApplication::translate("ExportStatus", "Esportazione dati"));
    const bool notes = Chosen(options, TitleField::Notes);
    // The two-character break is tried first, so CR LF counts as one line end and not as two with
    // a blank line between. Being static, the expression is built on the first export and kept.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    // The callbacks capture locals of this function by reference, so the sink must not be used
    // after it returns.
    ExportSequenceSink sink;
    sink.group = [&](const GroupValue& group, qint64 count) {
        line(QString());
        line(QStringLiteral("< ") + caption + QStringLiteral(": ") + group.text + QStringLiteral(" - ") +
             QString::number(count) + u' ' + CountWord(count) + QStringLiteral(" >"));
        line(QString());
    };
    sink.title = [&](const ExportTitle& title) {
        // The mark is tied to the option as well as to the record's flag; it precedes the fields
        // of the title it concerns.
        if (sequence.includeDeleted && title.record.eliminato == DeletedFlag::Yes)
            line(QStringLiteral("(questo titolo è stato eliminato)"));
        QString fields;
        // An empty value still gets its comma, so each value keeps its place: "Alfa", "" and "2"
        // give "Alfa,,2" once the last comma is cut. With no field chosen the string is empty,
        // chop does nothing and a blank line is written.
        for (TitleField field : onFieldsLine) fields += FieldText(title, field) + u',';
        fields.chop(1);
        line(fields);
        // Works on a copy, because replace changes the string in place and the record is const.
        // Commas are replaced before the split: "a, b\r\nc" becomes the two lines "a&#44; b" and
        // "c". An empty note writes no line at all.
        if (notes && !title.record.nota.isEmpty())
            for (const QString& noteLine :
                 QString(title.record.nota).replace(u',', QStringLiteral("&#44;")).split(lineBreak))
                line(noteLine);
        // The heading appears only when the title has loans to list. Each loan takes one line, and
        // the parentheses are left out together with an empty email.
        if (sequence.includeLoans && !title.loans.empty()) {
            line(QStringLiteral("Prestato a:"));
            for (const LoanDetail& loan : title.loans)
                line(u' ' + loan.nome +
                     (loan.email.isEmpty() ? QString() : QStringLiteral(" (") + loan.email + u')') +
                     QStringLiteral(" - ") + QString::number(loan.quantita) +
                     QStringLiteral(" supporto/i - prestato/i il: ") + FormatDateTime(loan.data));
        }
        line(QStringLiteral("--------------------"));
    };
    sink.progress = [&](qint64 position, qint64 maximum) { Progress(report, position, maximum); };
    ExportResult result;
    // Group headings and title blocks are written during this call, so all three callbacks must be
    // set before it and the totals read after it.
    result.totals = WalkExportSequence(db, sequence, sink);

    Status(report, QCoreApplication::translate("ExportStatus", "Scrittura statistiche ..."));
    const ExportTotals& t = result.totals;
    line(QString());
    line(QStringLiteral("=================================================="));
    line(QStringLiteral("Totale titoli: ") + QString::number(t.titles) + QStringLiteral(" ( ") +
         QString::number(t.supports) + QStringLiteral(" supporti ) di cui ") + QString::number(t.lent) +
         QStringLiteral(" prestati più ") + QString::number(t.deleted) + QStringLiteral(" eliminati."));
    line(QString());
    line(QStringLiteral("# Pagina creata il ") + FormatShortDate(options.today) +
         QStringLiteral(" con Discarium ") + ProgramVersion() + QStringLiteral(" - ") + ProductPageUrl() +
         QStringLiteral(" #"));
    line(QStringLiteral("# Visita il sito ") + MakerSiteUrl() +
         QStringLiteral(" per scaricare numerosi altri programmi #"));
    Status(report, QCoreApplication::translate("ExportStatus", "Salvataggio file in corso ..."));
    // Must follow the last line. An exception thrown earlier leaves the function without reaching
    // this call.
    file.Commit();
    return result;
}
