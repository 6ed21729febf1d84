#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "data/csv_reader.h"
#include "data/import_mapping.h"

class Database;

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
