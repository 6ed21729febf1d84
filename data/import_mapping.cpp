/*
 * Works out what the columns of a CSV file mean to an import, and describes the layout of the
 * program's own export. ExamineCsv reads the first rows: a file opening with the export's two
 * lines takes its mapping from the OwnCsvColumns table, while another goes through a header test
 * and ProposedMapping. That function reuses what RememberMapping stored in the settings when the
 * headings match, and otherwise relies on GuessField. The tables are built on first use and then
 * kept.
 */
#include "data/import_mapping.h"

#include <QCoreApplication>
#include <algorithm>

#include "common/app_error.h"
#include "common/formats.h"
#include "common/version.h"
#include "data/export_fields.h"
#include "data/settings_store.h"
#include "data/site_settings.h"
#include "data/title_fields.h"

namespace {
const QString kIgnore = QStringLiteral("ignora");
// ExamineCsv recognises an export by this beginning, so changing it makes files exported earlier
// look foreign.
const QString kOwnFirstLineStart = QStringLiteral("# Contenuto degli elementi del database di Discarium");

// The import's fields that are a title's own.
constexpr std::pair<ImportField, TitleField> kTitleFieldOf[] = {
    {ImportField::Title, TitleField::Title},         {ImportField::Type, TitleField::Type},
    {ImportField::Quantity, TitleField::Quantity},   {ImportField::Marker, TitleField::Marker},
    {ImportField::Numbering, TitleField::Numbering}, {ImportField::Rating, TitleField::Rating},
    {ImportField::Notes, TitleField::Notes},         {ImportField::Entered, TitleField::Entered},
};

// Brings headings and known names to one form for comparison. The last trim removes a space that
// stood before a colon: " Numero : " becomes "numero :", then "numero ", then "numero".
QString Simplified(const QString& heading) {
    QString h = heading.simplified().toLower();
    while (h.endsWith(u':')) h.chop(1);
    return h.trimmed();
}

bool Numeric(const QString& text) {
    return ParseNumber(text).has_value();
}

}  // namespace

bool IsBlankRecord(const CsvRecord& record) {
    for (const QString& field : record.fields)
        if (!field.trimmed().isEmpty()) return false;
    // A record with a reading fault does not count as blank even if its fields are empty, so
    // callers that skip blank rows do not pass over the fault.
    return record.fault.isEmpty();
}

const std::vector<OwnCsvColumn>& OwnCsvColumns() {
    // The title's old number and its cover's extension are read only to bring the cover along.
    static const std::vector<OwnCsvColumn> columns = {
        {QStringLiteral("IDMateriale"), OwnCsvValue::Field, TitleField::Id, ImportField::Ignore},
        {QStringLiteral("Eliminato"), OwnCsvValue::DeletedFlag, TitleField::Id, ImportField::Deleted},
        {QStringLiteral("Titolo"), OwnCsvValue::Field, TitleField::Title, ImportField::Title},
        {QStringLiteral("Tipo"), OwnCsvValue::Field, TitleField::Type, ImportField::Type},
        {QStringLiteral("DataInserimento"), OwnCsvValue::Field, TitleField::Entered, ImportField::Entered},
        {QStringLiteral("Marcatore"), OwnCsvValue::Field, TitleField::Marker, ImportField::Marker},
        {QStringLiteral("Nota"), OwnCsvValue::Field, TitleField::Notes, ImportField::Notes},
        {QStringLiteral("Voto"), OwnCsvValue::Field, TitleField::Rating, ImportField::Rating},
        {QStringLiteral("Quantità"), OwnCsvValue::Field, TitleField::Quantity, ImportField::Quantity},
        {QStringLiteral("Numerazione"), OwnCsvValue::Field, TitleField::Numbering, ImportField::Numbering},
        {QStringLiteral("Copertina"), OwnCsvValue::CoverExtension, TitleField::Id, ImportField::Ignore},
    };
    return columns;
}

// The field matters only for OwnCsvValue::Field, which several columns share; the other kinds
// occur once. Field with Title gives 2, CoverExtension gives 10 whatever the field, and a field
// without a column gives -1.
qsizetype OwnCsvColumnOf(OwnCsvValue value, TitleField field) {
    const std::vector<OwnCsvColumn>& columns = OwnCsvColumns();
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].value == value && (value != OwnCsvValue::Field || columns[i].field == field))
            return static_cast<qsizetype>(i);
    return -1;
}

// ExamineCsv compares this whole line with the file's second record, so renaming, adding or
// reordering columns in the table means that earlier exports are no longer recognised as the
// program's own.
QString OwnCsvFieldsLine() {
    QStringList headings;
    for (const OwnCsvColumn& column : OwnCsvColumns()) headings.append(column.heading);
    return QStringLiteral("# Campi: ") + headings.join(u',') + QStringLiteral(" #");
}

QString OwnCsvFirstLine() {
    return kOwnFirstLineStart + u' ' + ProgramVersion() + QStringLiteral(" - ") + MakerSiteUrl();
}

const std::vector<ImportFieldInfo>& ImportFields() {
    static const std::vector<ImportFieldInfo> fields = [] {
        std::vector<ImportFieldInfo> made = {
            {ImportField::Ignore, kIgnore, QStringLiteral(QT_TRANSLATE_NOOP("ExportField", "ignora"))}};
        // The entries must come out in the order of the ImportField enumerators, because
        // ImportInfoOf uses the enumerator as an index. Ignore is 0, the pairs of kTitleFieldOf
        // fill 1 to 8, and Deleted closes at 9.
        for (const auto& [importField, titleField] : kTitleFieldOf)
            made.push_back({importField, InfoOf(titleField).column, ExportInfoOf(titleField).caption});
        made.push_back({ImportField::Deleted, QStringLiteral("Eliminato"),
                        QStringLiteral(QT_TRANSLATE_NOOP("ExportField", "Eliminato (Y/N)"))});
        return made;
    }();
    return fields;
}

// A value beyond the table makes at() throw std::out_of_range.
const ImportFieldInfo& ImportInfoOf(ImportField field) {
    return ImportFields().at(static_cast<size_t>(field));
}

ImportField GuessField(const QString& heading) {
    // Besides the names our own lists, pages and exports give a field, the words other
    // programs and spreadsheets head it with.
    static const std::vector<std::pair<ImportField, QStringList>> names = [] {
        std::vector<std::pair<ImportField, QStringList>> made = {
            {ImportField::Title, {u"title"_qs, u"album"_qs, u"nome"_qs, u"name"_qs}},
            {ImportField::Type, {u"type"_qs, u"format"_qs, u"formato"_qs, u"supporto"_qs, u"media"_qs}},
            {ImportField::Quantity, {u"qty"_qs, u"quantity"_qs, u"discs"_qs, u"dischi"_qs, u"copie"_qs}},
            {ImportField::Marker,
             {u"location"_qs, u"shelf"_qs, u"posizione"_qs, u"scaffale"_qs, u"collocazione"_qs}},
            {ImportField::Numbering,
             {u"number"_qs, u"catalog"_qs, u"catalogue"_qs, u"catalog number"_qs, u"catalog #"_qs,
              u"numero"_qs, u"catalogo"_qs}},
            {ImportField::Rating, {u"rating"_qs, u"stelle"_qs, u"stars"_qs}},
            {ImportField::Notes, {u"notes"_qs, u"nota"_qs, u"commenti"_qs, u"comments"_qs}},
            {ImportField::Entered, {u"date"_qs, u"date added"_qs, u"added"_qs}},
            {ImportField::Deleted, {u"eliminato"_qs, u"deleted"_qs}},
        };
        // Adds the program's own names for a field to the foreign words above. These pass through
        // Simplified, whereas the words above are compared as written and so must already be lower
        // case and without a closing colon.
        for (auto& [importField, words] : made)
            for (const auto& [field, titleField] : kTitleFieldOf) {
                if (field != importField) continue;
                const TitleFieldInfo& list = InfoOf(titleField);
                const ExportElement& element = ExportInfoOf(titleField);
                for (const QString& name :
                     {list.caption, list.column, element.caption, element.settingsName, element.htmlHeading})
                    words.append(Simplified(name));
            }
        return made;
    }();
    const QString h = Simplified(heading);
    // The first entry holding the word wins, so the order of the list decides if two fields share
    // a name.
    for (const auto& [field, words] : names)
        if (words.contains(h)) return field;
    return ImportField::Ignore;
}

std::vector<ImportField> ProposedMapping(const QStringList& headings, bool headerRow) {
    const SettingsStore store;
    const std::optional<QString> lastHeadings = store.ReadText(QStringLiteral("ImportaCSV/Intestazioni"));
    const QStringList lastFields =
        store.ReadText(QStringLiteral("ImportaCSV/Campi")).value_or(QString()).split(u',');
    // Without a header row the file is known by its column count alone, so a five-column file is
    // stored and compared as "5". RememberMapping must build this text in the same way.
    const QString these = headerRow ? CsvLine(headings) : QString::number(headings.size());
    std::vector<ImportField> mapping;
    // The size check guarantees one entry per column, even if the two stored settings do not
    // belong together.
    if (lastHeadings == these && lastFields.size() == headings.size()) {
        for (const QString& key : lastFields) {
            // A stored key that no longer names a field leaves its column out of the import.
            ImportField field = ImportField::Ignore;
            for (const ImportFieldInfo& info : ImportFields())
                if (info.key == key) field = info.field;
            mapping.push_back(field);
        }
        return mapping;
    }
    for (const QString& heading : headings)
        mapping.push_back(headerRow ? GuessField(heading) : ImportField::Ignore);
    // With no headings to go by, the first column is proposed as the title and the others are left
    // out.
    if (!headerRow && !mapping.empty()) mapping.front() = ImportField::Title;
    return mapping;
}

void RememberMapping(const QStringList& headings, bool headerRow, const std::vector<ImportField>& mapping) {
    QStringList keys;
    for (ImportField field : mapping) keys.append(ImportInfoOf(field).key);
    SettingsStore store;
    store.WriteText(QStringLiteral("ImportaCSV/Intestazioni"),
                    headerRow ? CsvLine(headings) : QString::number(headings.size()));
    // ProposedMapping splits this text at commas, so a field's key must not contain one.
    store.WriteText(QStringLiteral("ImportaCSV/Campi"), keys.join(u','));
    store.Sync();
}

CsvSource ExamineCsv(const QString& path, int previewRows) {
    CsvReader reader(path);
    CsvSource source;
    source.format = reader.Format();
    CsvRecord record;
    bool first = true;
    // The row count is tested first, so no record is read once the preview is full. Rows skipped
    // below do not count towards it.
    while (static_cast<int>(source.rows.size()) < previewRows && reader.Next(record)) {
        if (first) {
            first = false;
            if (record.fields.join(u',').startsWith(kOwnFirstLineStart)) {
                CsvRecord second;
                // The line itself contains commas, at which the reader may have split it; joining
                // the fields restores it for the comparison.
                source.ownExport = reader.Next(second) && second.fields.join(u',') == OwnCsvFieldsLine();
                if (source.ownExport) continue;
            }
        }
        if (IsBlankRecord(record)) continue;
        // An empty catalogue's export holds this one line in place of data, which must not be
        // shown as a title.
        if (source.ownExport && record.fields == QStringList{kOwnCsvNoData}) continue;
        if (record.fields.size() > kMostImportColumns)
            throw AppError(QCoreApplication::translate(
                               "TitleImport",
                               "Il file \"%1\" ha %2 colonne alla riga %3: se ne possono importare al "
                               "massimo %4.")
                               .arg(path, QString::number(record.fields.size()), QString::number(record.line),
                                    QString::number(kMostImportColumns)));
        source.rows.push_back(record.fields);
        source.columns = std::max(source.columns, static_cast<int>(record.fields.size()));
    }
    // Returns before the check for missing rows, so the export of an empty catalogue is accepted.
    // Mapping and column count come from the table, not from the rows read.
    if (source.ownExport) {
        source.mapping.clear();
        for (const OwnCsvColumn& column : OwnCsvColumns()) source.mapping.push_back(column.imported);
        source.columns = static_cast<int>(source.mapping.size());
        return source;
    }
    if (source.rows.empty())
        throw AppError(
            QCoreApplication::translate("TitleImport", "Il file \"%1\" non contiene righe.").arg(path));
    const QStringList& top = source.rows.front();
    bool named = false, numbers = false, numbersBelow = false;
    for (const QString& cell : top) {
        named = named || GuessField(cell) != ImportField::Ignore;
        numbers = numbers || Numeric(cell);
    }
    if (source.rows.size() > 1)
        for (const QString& cell : source.rows[1]) numbersBelow = numbersBelow || Numeric(cell);
    // One known name is enough for a header. Otherwise the top row must hold no number while the
    // second row holds one: "Autore, Anno" above "Verdi, 1871" passes even if neither word is
    // known. With a single row, only a known name can decide.
    source.headerRow = named || (!numbers && numbersBelow);
    // The headings say how many columns there are; longer rows are refused, not widened for.
    if (source.headerRow) source.columns = static_cast<int>(top.size());
    // Without a header the widest row read sets the width: a top row of 3 cells above one of 5
    // gets two empty headings, so that the mapping has 5 entries.
    QStringList headings = top;
    while (headings.size() < source.columns) headings.append(QString());
    source.mapping = ProposedMapping(headings, source.headerRow);
    return source;
}
