#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class SettingsStore;

// The export window's saved choices, as the settings keep them under "Export". A value the file
// lacks, or holds in a form not understood, is absent here: the window then leaves its control as
// it was. Saving an absent value removes it from the file.
struct SavedExportOptions {
    // Whether anything at all is saved under "Export"; only read.
    bool anySaved = false;
    std::optional<int> defaultFileType;           // 0 web page, 1 text, 2 CSV
    std::array<std::optional<bool>, 9> elements;  // in the order of ExportElements()
    std::optional<bool> includeDeleted;
    std::optional<bool> includeLoans;
    std::optional<bool> includeCovers;
    int coverSize = 0;                // 0 to 2; anything else reads as 0
    std::optional<bool> inlineStyle;  // absent while the style box is off
    std::optional<QString> pageTitle;
    std::optional<bool> openFile;
    QString orderElement = QStringLiteral("Titolo");  // as saved; the window takes only its captions
    bool descending = false;
    std::optional<QString> subOrder;  // absent while the sub-order is off
    std::optional<bool> group;
    // The group values in their saved order; absent when none is saved, so that the list is left
    // as filled.
    std::optional<QStringList> groups;

    static SavedExportOptions Load(const SettingsStore& store);
    // Everything but the default file type, which "Imposta ..." keeps on its own.
    void Save(SettingsStore& store) const;
    void SaveDefaultFileType(SettingsStore& store) const;

    bool operator==(const SavedExportOptions&) const = default;
};
