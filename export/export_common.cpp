/*
 * Answers small questions for the export writers: whether a field was chosen, and which word to
 * print for an element, a direction or a count.
 */
#include "export/export_common.h"

namespace export_detail {
bool Chosen(const ExportOptions& options, TitleField field) {
    return options.elements.contains(field);
}

// Accepts a caption, returned unchanged, or a column name, looked up in the element table;
// anything else gives "Titolo".
QString ElementCaption(const QString& element) {
    if (ExportElementByCaption(element)) return element;
    for (const ExportElement& e : ExportElements())
        if (InfoOf(e.field).column == element) return e.caption;
    return QStringLiteral("Titolo");
}

QString DirectionWord(const QString& direction) {
    return direction == QStringLiteral("Decrescente") || direction == QStringLiteral("DESC")
               ? QStringLiteral("Decrescente")
               : QStringLiteral("Crescente");
}

QString CountWord(qint64 count) {
    return count == 1 ? QStringLiteral("titolo") : QStringLiteral("titoli");
}
}  // namespace export_detail
