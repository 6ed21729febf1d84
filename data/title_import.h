#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "data/csv_reader.h"

class Database;

// The lines that open the program's own CSV export, and its one line for an empty catalogue.
QString OwnCsvFirstLine();
inline const QString kOwnCsvFieldsLine = QStringLiteral(
    "# Campi: IDMateriale,Eliminato,Titolo,Tipo,DataInserimento,Marcatore,Nota,Voto,Quantità,Numerazione,"
    "Copertina #");
inline const QString kOwnCsvNoData = QStringLiteral("- Non ci sono dati nel database -");

// What a column of a CSV file becomes in a title.
enum class ImportField { Ignore, Title, Type, Quantity, Marker, Numbering, Rating, Notes, Entered, Deleted };

struct ImportFieldInfo {
    ImportField field;
    QString key;      // the column of Materiali, "ignora" for a column left out
    QString caption;  // as the window's lists show it
};
const std::vector<ImportFieldInfo>& ImportFields();
const ImportFieldInfo& ImportInfoOf(ImportField field);

// The field a column heading names in Italian or English ("Album", "Formato", "Shelf" ...).
ImportField GuessField(const QString& heading);

// A first look at a file, for the window to show and propose.
struct CsvSource {
    CsvFormat format;
    bool ownExport = false;         // the program's own CSV export
    bool headerRow = false;         // the first row holds column headings
    std::vector<QStringList> rows;  // the first rows, after the own export's opening lines
    int columns = 0;
    std::vector<ImportField> mapping;  // one per column: remembered, or guessed from the headings
};
// More columns than a title has fields many times over: such a file is refused.
inline constexpr int kMostImportColumns = 1000;
// Throws AppError for a file that cannot be read, is empty, binary, has no row or has more than
// kMostImportColumns columns.
CsvSource ExamineCsv(const QString& path, int previewRows = 20);

// The mapping for a file with these headings (or, without headings, this many columns): the one
// of the last import when the headings were the same, else guessed heading by heading.
std::vector<ImportField> ProposedMapping(const QStringList& headings, bool headerRow);
void RememberMapping(const QStringList& headings, bool headerRow, const std::vector<ImportField>& mapping);

struct ImportOptions {
    QString file;
    std::vector<ImportField> mapping;
    bool headerRow = false;
    bool ownExport = false;
    bool importDuplicates = false;                     // else a title already present is skipped
    QDateTime entered = QDateTime::currentDateTime();  // for rows without a date
    // The own export only: the folder of the exported catalogue's covers (<IDMateriale><Copertina>),
    // copied beside the catalogue under the new numbers. Empty: the titles come without covers.
    QString coverFolder;
};

struct RefusedRow {
    qint64 line = 0;
    QString reason;
    QStringList fields;
};

struct ImportOutcome {
    qint64 imported = 0;
    qint64 duplicates = 0;
    qint64 refusedCount = 0;
    qint64 typesAdded = 0;
    qint64 coversCopied = 0;
    qint64 coversMissing = 0;         // named by a row but not found (or not readable) in the cover folder
    std::vector<RefusedRow> refused;  // the first ones, as many as memory allows
    bool cancelled = false;
    // How the refused rows are written back.
    bool ownExport = false;
    QStringList headings;
    char separator = ',';
};

// Called after each row with the bytes read so far; false cancels the import.
using ImportStep = std::function<bool(qint64 done, qint64 total, const ImportOutcome& sofar)>;

// Adds every accepted row of the file in one transaction: all of them, or none when cancelled or
// when anything fails (AppError). Values reach the catalogue as bound parameters only.
ImportOutcome ImportTitles(Database& db, const ImportOptions& options, const ImportStep& step = {});

// The refused rows as a CSV file to correct and import again: the own export's opening lines
// or the file's headings with a "Motivo" column, in UTF-8. Throws AppError.
void SaveRefusedRows(const QString& path, const ImportOutcome& outcome);
