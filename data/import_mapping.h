#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "data/csv_reader.h"
#include "data/title_fields.h"

// What a CSV file's columns are to an import: the program's own layout recognised, the fields
// proposed from the headings, the last mapping remembered.

// What a column of a CSV file becomes in a title.
enum class ImportField { Ignore, Title, Type, Quantity, Marker, Numbering, Rating, Notes, Entered, Deleted };

// The program's own CSV export, column by column: its heading, what the export writes there and
// what the import makes of it. The heading line, the writer and the reader all read this table.
enum class OwnCsvValue { Field, DeletedFlag, CoverExtension };
struct OwnCsvColumn {
    QString heading;
    OwnCsvValue value;
    TitleField field;  // where value is Field
    ImportField imported;
};
const std::vector<OwnCsvColumn>& OwnCsvColumns();
// The place of a column in the layout: the title's own number (Field Id) and the cover's
// extension, which bring a title's cover along.
qsizetype OwnCsvColumnOf(OwnCsvValue value, TitleField field = TitleField::Id);

// The lines that open the program's own CSV export, and its one line for an empty catalogue.
QString OwnCsvFirstLine();
QString OwnCsvFieldsLine();
inline const QString kOwnCsvNoData = QStringLiteral("- Non ci sono dati nel database -");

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

// A row with nothing in it, read whole.
bool IsBlankRecord(const CsvRecord& record);
