/*
 * Maps the export window's choices to named settings and back. Load turns missing or out-of-range
 * values into absent ones or defaults, and Save deletes the name of an absent value, so that
 * absence survives the next Load. The field boxes have no key constants of their own: their names
 * come from the export table by index. The group list is a subkey of numbered values, replaced as
 * a whole on each save. The default file type is loaded with the rest but saved by its own method.
 */
#include "data/export_options_store.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/export_fields.h"
#include "data/settings_store.h"

namespace {
const QString kExport = QStringLiteral("Export");
const QString kFileType = QStringLiteral("Export/TipoFile");
const QString kIncludeDeleted = QStringLiteral("Export/AncheEliminati");
const QString kIncludeLoans = QStringLiteral("Export/AnchePrestati");
const QString kIncludeCovers = QStringLiteral("Export/AncheCopertine");
const QString kCoverSize = QStringLiteral("Export/OpzioniCopertina");
const QString kInlineStyle = QStringLiteral("Export/IncludiStile");
const QString kPageTitle = QStringLiteral("Export/TitoloPagina");
const QString kOpenFile = QStringLiteral("Export/VisualizzaFile");
const QString kOrderElement = QStringLiteral("Export/Ordine/Categoria");
const QString kDirection = QStringLiteral("Export/Ordine/Ordine");
const QString kSubOrder = QStringLiteral("Export/Ordine/SottoOrdine");
const QString kGroup = QStringLiteral("Export/Ordine/Raggruppa");
const QString kGroups = QStringLiteral("Export/Ordine/Raggruppamento");
const QString kAscending = QStringLiteral("ASC");
const QString kDescending = QStringLiteral("DESC");
// More saved group values than any list needs are a damaged settings file.
constexpr size_t kMostSavedGroups = 100000;

// Index 3 gives "Export/Quantita" and index 8 "Export/Data". The index must be below the size of
// ExportElements(), so the elements array and that table have to keep the same length and order.
QString ElementKey(size_t index) {
    return kExport + u'/' + ExportElements()[index].settingsName;
}

// Serves both the file type and the cover size, whose values run from 0 to 2: a saved 3 or -1
// counts as not saved.
std::optional<int> InRange(std::optional<qint64> value) {
    if (!value || *value < 0 || *value > 2) return std::nullopt;
    return static_cast<int>(*value);
}

// A missing subkey gives nullopt, but one without usable names gives an empty list. The two differ
// for the caller.
std::optional<QStringList> ReadGroups(const SettingsStore& store) {
    if (!store.SubkeyExists(kGroups)) return std::nullopt;
    // The saved values in their order, whatever gaps the names have.
    std::vector<std::pair<qint64, QString>> saved;
    for (const QString& name : store.ValueNames(kGroups)) {
        bool ok = false;
        const qint64 n = name.toLongLong(&ok);
        // Names that are not whole numbers from 0 up are skipped, and so is everything after the
        // limit is reached.
        if (!ok || n < 0 || saved.size() >= kMostSavedGroups) continue;
        if (const auto value = store.ReadText(kGroups + u'/' + name)) saved.emplace_back(n, *value);
    }
    // Sorting by number puts "2" before "10", which sorting the names as text would not. Equal
    // numbers, such as "1" and "01", are both kept and ordered by their text.
    std::sort(saved.begin(), saved.end());
    QStringList groups;
    for (const auto& entry : saved) groups.append(entry.second);
    return groups;
}

void WriteBool(SettingsStore& store, const QString& name, std::optional<bool> value) {
    if (value)
        store.WriteBool(name, *value);
    else
        store.DeleteSubkey(name);
}

void WriteText(SettingsStore& store, const QString& name, const std::optional<QString>& value) {
    if (value)
        store.WriteText(name, *value);
    else
        store.DeleteSubkey(name);
}
}  // namespace

SavedExportOptions SavedExportOptions::Load(const SettingsStore& store) {
    SavedExportOptions saved;
    saved.anySaved = store.SubkeyExists(kExport);
    saved.defaultFileType = InRange(store.ReadInt(kFileType));
    // The value at index i belongs to the table entry at i; Save uses the same pairing.
    for (size_t i = 0; i < saved.elements.size(); ++i) saved.elements[i] = store.ReadBool(ElementKey(i));
    saved.includeDeleted = store.ReadBool(kIncludeDeleted);
    saved.includeLoans = store.ReadBool(kIncludeLoans);
    saved.includeCovers = store.ReadBool(kIncludeCovers);
    // Unlike the file type, the cover size has no absent state, so Save writes it each time.
    saved.coverSize = InRange(store.ReadInt(kCoverSize)).value_or(0);
    saved.inlineStyle = store.ReadBool(kInlineStyle);
    saved.pageTitle = store.ReadText(kPageTitle);
    saved.openFile = store.ReadBool(kOpenFile);
    saved.orderElement = store.ReadText(kOrderElement).value_or(QStringLiteral("Titolo"));
    // A missing direction reads as ascending; any saved text other than exactly "ASC" reads as
    // descending.
    saved.descending = store.ReadText(kDirection).value_or(kAscending) != kAscending;
    saved.subOrder = store.ReadText(kSubOrder);
    saved.group = store.ReadBool(kGroup);
    saved.groups = ReadGroups(store);
    return saved;
}

void SavedExportOptions::Save(SettingsStore& store) const {
    for (size_t i = 0; i < elements.size(); ++i) WriteBool(store, ElementKey(i), elements[i]);
    WriteBool(store, kIncludeDeleted, includeDeleted);
    WriteBool(store, kIncludeLoans, includeLoans);
    WriteBool(store, kIncludeCovers, includeCovers);
    store.WriteInt(kCoverSize, coverSize);
    WriteBool(store, kInlineStyle, inlineStyle);
    WriteText(store, kPageTitle, pageTitle);
    WriteBool(store, kOpenFile, openFile);
    store.WriteText(kOrderElement, orderElement);
    store.WriteText(kDirection, descending ? kDescending : kAscending);
    WriteText(store, kSubOrder, subOrder);
    WriteBool(store, kGroup, group);
    // The old list goes first: if five values were saved and two are written now, numbers 2 to 4
    // would otherwise remain and be loaded again.
    store.DeleteSubkey(kGroups);
    // An empty list writes nothing, just as an absent one does.
    for (qsizetype i = 0; groups && i < groups->size(); ++i)
        store.WriteText(kGroups + u'/' + QString::number(i), groups->at(i));
}

void SavedExportOptions::SaveDefaultFileType(SettingsStore& store) const {
    if (defaultFileType)
        store.WriteInt(kFileType, *defaultFileType);
    else
        store.DeleteSubkey(kFileType);
}
