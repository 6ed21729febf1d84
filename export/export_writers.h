#pragma once

#include "data/text_file.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

#include "data/export_sequence.h"

class Database;

// Everything a catalogue export needs, as plain values: the window fills it from its controls.
struct ExportOptions {
    QString file;                // the file to write
    QList<TitleField> elements;  // the chosen element boxes
    bool inlineStyle = false;    // "Includi CSS nel file HTML", enabled and checked
    bool includeCovers = false;
    int coverSize = 0;  // index of "cbresize"
    QString pageTitle;
    ExportSequenceOptions sequence;
    QString dataFolder;  // the catalogue's folder, with a trailing delimiter; covers come from its "cover"
    QString styleSheet;  // the program's style.css
    QDate today = QDate::currentDate();
};

// What a writer tells while it runs; the window turns it into its status line and progress bar.
struct ExportReport {
    std::function<void(const QString&)> status;
    std::function<void(qint64 position, qint64 maximum)> progress;
};

struct ExportResult {
    ExportTotals totals;
    // Covers that could not be copied beside the page (missing, not a plain file, unsafe name).
    qint64 coversNotCopied = 0;
};

// Each writes the whole file through a temporary file renamed into place when complete, so a
// failure leaves any old file intact. Failures are thrown as AppError.
ExportResult WriteHtmlExport(Database& db, const ExportOptions& options, const ExportReport& report);
ExportResult WriteTextExport(Database& db, const ExportOptions& options, const ExportReport& report);
ExportResult WriteCsvExport(Database& db, const ExportOptions& options, const ExportReport& report);
