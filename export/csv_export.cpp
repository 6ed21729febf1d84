// The whole title table as comma-separated lines, one per title.
#include <QCoreApplication>
#include <QFileInfo>

#include "common/formats.h"
#include "data/csv_reader.h"
#include "data/text_file.h"
#include "data/title_fields.h"
#include "data/title_import.h"
#include "export/export_common.h"

using namespace export_detail;

// Writes two heading lines and a blank one, then a line for each title the walk yields, adding up
// titles and quantities for the result. Of the options only the file name is used, so the elements
// chosen there do not change the columns.
ExportResult WriteCsvExport(Database& db, const ExportOptions& options, const ExportReport& report) {
    Status(report, QCoreApplication::translate("ExportStatus", "Inizio scrittura file ..."));
    Progress(report, 0, 1);
    TextFileWriter file(options.file, Unmappable::QuestionMark);
    file.WriteLine(OwnCsvFirstLine());
    file.WriteLine(OwnCsvFieldsLine());
    file.WriteLine(QString());
    const qint64 count = TitleCount(db);
    Status(report, QCoreApplication::translate("ExportStatus", "Controllo dati ..."));
    ExportResult result;
    if (count > 0) {
        Progress(report, 0, count);
        Status(report, QCoreApplication::translate("ExportStatus", "Esportazione dati ..."));
        qint64 position = 0;
        WalkAllTitles(db, [&](const TitleRecord& r, const QString& type) {
            const auto text = [&](TitleField field) {
                const QString plain = TitlePlainText(r, field, type);
                // Fixed-width fields lose their trailing blanks; the others go out as they are.
                return IsFixedWidth(field) ? WithoutTrailingBlanks(plain) : plain;
            };
            QStringList fields;
            for (const OwnCsvColumn& column : OwnCsvColumns()) {
                switch (column.value) {
                    // In a long text each CRLF pair becomes a bar, so a note with the lines a and
                    // b is written as a|b.
                    case OwnCsvValue::Field:
                        // The import reads the lines of a note joined by "|".
                        fields.append(
                            KindOf(column.field) == FieldKind::LongText
                                ? text(column.field).replace(QStringLiteral("\r\n"), QStringLiteral("|"))
                                : text(column.field));
                        break;
                    case OwnCsvValue::DeletedFlag:
                        fields.append(StoredFlag(r.eliminato));
                        break;
                    case OwnCsvValue::CoverExtension:
                        fields.append(r.copertina);
                        break;
                }
            }
            file.WriteLine(CsvLine(fields));
            result.totals.titles += 1;
            result.totals.supports += r.quantita;
            if (++position % kTitlesPerReport == 0) Progress(report, position, count);
        });
        // The walk reports only at multiples of kTitlesPerReport, so this call brings the bar to
        // the final position.
        Progress(report, position, count);
    } else {
        // With no titles the maximum would be 0, so 1 of 1 is reported instead and the bar ends
        // full.
        Progress(report, 1, 1);
        file.WriteLine(kOwnCsvNoData);
    }
    Status(report, QCoreApplication::translate("ExportStatus", "Salvataggio file in corso ..."));
    file.Commit();
    // Checked after the commit; the outcome changes only the status text, and the totals are
    // returned either way.
    Status(report, QFileInfo::exists(options.file)
                       ? QCoreApplication::translate("ExportStatus", "File creato con successo")
                       : QCoreApplication::translate("ExportStatus", "Errori nella creazione del file."));
    return result;
}
