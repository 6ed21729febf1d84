// The whole title table as comma-separated lines, one per title.
#include <QFileInfo>

#include "common/formats.h"
#include "data/csv_reader.h"
#include "data/text_file.h"
#include "data/title_import.h"
#include "export/export_common.h"

using namespace export_detail;

ExportResult WriteCsvExport(Database& db, const ExportOptions& options, const ExportReport& report) {
    Status(report, QStringLiteral("Inizio scrittura file ..."));
    Progress(report, 0, 1);
    TextFileWriter file(options.file, Unmappable::QuestionMark);
    file.WriteLine(OwnCsvFirstLine());
    file.WriteLine(kOwnCsvFieldsLine);
    file.WriteLine(QString());
    const qint64 count = TitleCount(db);
    Status(report, QStringLiteral("Controllo dati ..."));
    ExportResult result;
    if (count > 0) {
        Progress(report, 0, count);
        Status(report, QStringLiteral("Esportazione dati ..."));
        qint64 position = 0;
        WalkAllTitles(db, [&](const TitleRecord& r, const QString& type) {
            const QStringList fields = {QString::number(r.id),
                                        r.eliminato,
                                        r.titolo,
                                        type,
                                        FormatDateTime(r.data),
                                        WithoutTrailingBlanks(r.marcatore),
                                        QString(r.nota).replace(QStringLiteral("\r\n"), QStringLiteral("|")),
                                        FormatGeneral(r.voto),
                                        QString::number(r.quantita),
                                        WithoutTrailingBlanks(r.numerazione),
                                        r.copertina};
            file.WriteLine(CsvLine(fields));
            result.totals.titles += 1;
            result.totals.supports += r.quantita;
            Progress(report, ++position, count);
        });
    } else {
        Progress(report, 1, 1);
        file.WriteLine(kOwnCsvNoData);
    }
    Status(report, QStringLiteral("Salvataggio file in corso ..."));
    file.Commit();
    Status(report, QFileInfo::exists(options.file) ? QStringLiteral("File creato con successo")
                                                   : QStringLiteral("Errori nella creazione del file."));
    return result;
}
