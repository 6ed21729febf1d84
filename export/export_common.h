#pragma once

#include <QDate>
#include <QString>

#include "export/export_writers.h"

// Small pieces the writers share.
namespace export_detail {
inline void Status(const ExportReport& report, const QString& text) {
    if (report.status) report.status(text);
}
inline void Progress(const ExportReport& report, qint64 position, qint64 maximum) {
    if (report.progress) report.progress(position, maximum);
}
bool Chosen(const ExportOptions& options, TitleField field);
// "Data inserimento" rather than a column name, whatever the order holds.
QString ElementCaption(const QString& element);
QString DirectionWord(const QString& direction);
QString CountWord(qint64 count);  // "titolo" for exactly one, "titoli" otherwise
}  // namespace export_detail
