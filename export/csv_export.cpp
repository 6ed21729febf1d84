// The whole title table as comma-separated lines, one per title.
#include <QFileInfo>

#include "common/formats.h"
#include "common/text_file.h"
#include "data/site_settings.h"
#include "export/export_common.h"

using namespace export_detail;

namespace {
// As stored, unless a reader would split it: then quoted, inner quotes doubled.
QString CsvField(const QString& value) {
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n') && !value.contains(u'\r'))
        return value;
    return u'"' + QString(value).replace(u'"', QStringLiteral("\"\"")) + u'"';
}
}  // namespace

ExportResult WriteCsvExport(Database& db, const ExportOptions& options, const ExportReport& report) {
    Status(report, QStringLiteral("Inizio scrittura file ..."));
    Progress(report, 0, 1);
    TextFileWriter file(options.file, Unmappable::QuestionMark);
    file.WriteLine(QStringLiteral("# Contenuto degli elementi del database di Discarium 1.0 - ") +
                   MakerSiteUrl());
    file.WriteLine(QStringLiteral(
        "# Campi: IDMateriale,Eliminato,Titolo,Tipo,DataInserimento,Marcatore,Nota,Voto,Quantità,Numerazione,"
        "Copertina #"));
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
            QString out;
            for (const QString& field : fields) out += CsvField(field) + u',';
            out.chop(1);
            file.WriteLine(out);
            result.totals.titles += 1;
            result.totals.supports += r.quantita;
            Progress(report, ++position, count);
        });
    } else {
        Progress(report, 1, 1);
        file.WriteLine(QStringLiteral("- Non ci sono dati nel database -"));
    }
    Status(report, QStringLiteral("Salvataggio file in corso ..."));
    file.Commit();
    Status(report, QFileInfo::exists(options.file) ? QStringLiteral("File creato con successo")
                                                   : QStringLiteral("Errori nella creazione del file."));
    return result;
}
