/*
 * Holds the one table that describes the exported fields and answers lookups in it. The table is
 * built on first use and shared by every caller, so references and pointers into it stay good
 * afterwards. Lookups go by field or by the untranslated caption; translation happens only when a
 * caption is to be shown. Field values become plain text here, and escaping is left to the
 * writers.
 */
#include "data/export_fields.h"

#include <QCoreApplication>

#include "common/formats.h"

const std::vector<ExportElement>& ExportElements() {
    // Keep the entry order: saved settings are matched to entries by index. QT_TRANSLATE_NOOP only
    // marks a caption for the translators and leaves it in Italian. The last number is readRank,
    // and each of 0 to 8 is used once: Titolo 0, Tipo 1, Marcatore 2, and so on.
    static const std::vector<ExportElement> elements = {
        {TitleField::Title, QStringLiteral(QT_TRANSLATE_NOOP("ExportField", "Titolo")),
         QStringLiteral("Titolo"), "cbtitolo", QStringLiteral("Titolo"), QStringLiteral("Titolo"),
         QStringLiteral("titolo"), QStringLiteral("Titolo,"), 0},
        {TitleField::Marker, QStringLiteral(QT_TRANSLATE_NOOP("ExportField", "Marcatore")),
         QStringLiteral("Marcatore"), "cbmarcatore", QStringLiteral("Marcatore"), QStringLiteral("Marcatore"),
         QStringLiteral("marcatore"), QStringLiteral("Marcatore,"), 2},
        {TitleField::Type, QStringLiteral(QT_TRANSLATE_NOOP("ExportField", "Tipo")), QStringLiteral("Tipo"),
         "cbtipo", QStringLiteral("Tipo"), QStringLiteral("Tipo"), QStringLiteral("tipo"),
         QStringLiteral("Tipo,"), 1},
        {TitleField::Quantity, QStringLiteral(QT_TRANSLATE_NOOP("ExportField", "Quantità")),
         QStringLiteral("Quantita"), "cbquantita", QStringLiteral("Quantità"), QStringLiteral("Quantità"),
         QStringLiteral("quantita"), QStringLiteral("Quantità,"), 4},
        {TitleField::Id, QStringLiteral(QT_TRANSLATE_NOOP("ExportField", "ID Materiale")),
         QStringLiteral("ID"), "cbid", QStringLiteral("ID Materiale"), QStringLiteral("ID"),
         QStringLiteral("id"), QStringLiteral("ID Materiale,"), 7},
        {TitleField::Rating, QStringLiteral(QT_TRANSLATE_NOOP("ExportField", "Voto")), QStringLiteral("Voto"),
         "cbvoto", QStringLiteral("Voto"), QStringLiteral("Voto"), QStringLiteral("voto"),
         QStringLiteral("Voto,"), 6},
        {TitleField::Numbering, QStringLiteral(QT_TRANSLATE_NOOP("ExportField", "Numerazione")),
         QStringLiteral("Numerazione"), "cbnumerazione", QStringLiteral("Numerazione"),
         QStringLiteral("Numerazione"), QStringLiteral("numerazione"), QStringLiteral("Numerazione,"), 8},
        {TitleField::Notes, QStringLiteral(QT_TRANSLATE_NOOP("ExportField", "Note")), QStringLiteral("Note"),
         "cbnote", QStringLiteral("Note"), QStringLiteral("Note e commenti"), QStringLiteral("nota"),
         QStringLiteral("Note e commenti"), 5},
        {TitleField::Entered, QStringLiteral(QT_TRANSLATE_NOOP("ExportField", "Data inserimento")),
         QStringLiteral("Data"), "cbdata", QStringLiteral("Data inserimento"),
         QStringLiteral("Data inserimento"), QStringLiteral("data"), QStringLiteral(" Data inserimento,"), 3},
    };
    return elements;
}

// The context must be the same "ExportField" that marks the captions in the table; without a
// translation Qt returns the caption itself.
QString ShownExportCaption(const QString& caption) {
    return QCoreApplication::translate("ExportField", caption.toUtf8().constData());
}

// An unlisted field gets the first entry, Titolo, so the reference is never dangling.
const ExportElement& ExportInfoOf(TitleField field) {
    for (const ExportElement& element : ExportElements())
        if (element.field == field) return element;
    return ExportElements().front();
}

// Compares exactly, and with the caption alone: "ID Materiale" finds the Id entry, while its
// settings name "ID" gives null.
const ExportElement* ExportElementByCaption(const QString& caption) {
    for (const ExportElement& element : ExportElements())
        if (element.caption == caption) return &element;
    return nullptr;
}

// A Moment field is read from title.data directly, whichever field was asked for.
QString ExportFieldText(const TitleRecord& title, TitleField field, const QString& typeText) {
    if (KindOf(field) == FieldKind::Moment) return FormatShortDate(title.data.date());
    return TitlePlainText(title, field, typeText);
}
