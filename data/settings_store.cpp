/*
 * Wraps the program's settings file and, on top of it, reads and saves the startup, database
 * folder and language choices. Values are written as text and read back through ReadText, with
 * ReadInt and ReadBool each built on the reader before it. A value that is missing or of the wrong
 * form comes back as nothing, and the caller picks the default. The save functions end with Sync,
 * whose result tells whether the file took the change.
 */
#include "data/settings_store.h"

#include <QFileInfo>

#include "common/app_folder.h"

SettingsStore::SettingsStore()
    : FSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Velmora"),
                QStringLiteral("Discarium")) {}

bool SettingsStore::KeyExists() const {
    return !FSettings.allKeys().isEmpty();
}

// Values in nested groups count too, unlike in ValueNames, which lists only those directly under
// the subkey.
bool SettingsStore::SubkeyExists(const QString& subkey) const {
    FSettings.beginGroup(subkey);
    const bool exists = !FSettings.allKeys().isEmpty();
    // Without this the group would stay in force and later names would be looked up beneath it.
    FSettings.endGroup();
    return exists;
}

void SettingsStore::DeleteSubkey(const QString& subkey) {
    // Takes the values and nested groups under the name as well; an empty name would clear the
    // whole store.
    FSettings.remove(subkey);
}

QStringList SettingsStore::ValueNames(const QString& subkey) const {
    FSettings.beginGroup(subkey);
    const QStringList names = FSettings.childKeys();
    FSettings.endGroup();
    return names;
}

std::optional<QString> SettingsStore::ReadText(const QString& name) const {
    const QVariant value = FSettings.value(name);
    // A list (an unquoted comma in the file) or anything else is not a text value.
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString();
}

std::optional<qint64> SettingsStore::ReadInt(const QString& name) const {
    const std::optional<QString> text = ReadText(name);
    if (!text) return std::nullopt;
    bool ok = false;
    const qint64 number = text->trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return number;
}

// Any number but 0 is true; a word such as "true" is not a number and gives nothing.
std::optional<bool> SettingsStore::ReadBool(const QString& name) const {
    const std::optional<qint64> number = ReadInt(name);
    if (!number) return std::nullopt;
    return *number != 0;
}

void SettingsStore::WriteText(const QString& name, const QString& value) {
    FSettings.setValue(name, value);
}
void SettingsStore::WriteInt(const QString& name, qint64 value) {
    // Stored as text because ReadText refuses any other type, even for a value just set.
    FSettings.setValue(name, QString::number(value));
}
void SettingsStore::WriteBool(const QString& name, bool value) {
    WriteInt(name, value ? 1 : 0);
}

bool SettingsStore::Sync() {
    FSettings.sync();
    return FSettings.status() == QSettings::NoError;
}

QString DefaultDatabaseFolder() {
    return UserDataFolder() + QStringLiteral("data");
}

StartupSettings ReadStartupSettings() {
    StartupSettings result;
    const QString defaultFile = DefaultDatabaseFolder() + u'/' + kDatabaseFileName;
    SettingsStore store;
    // With no settings at all the default file is returned at once: its existence is not checked
    // and nothing is written.
    if (!store.KeyExists()) {
        result.databaseFile = defaultFile;
        return result;
    }
    if (const auto folder = store.ReadText(kDatabaseFolderSetting); folder && !folder->isEmpty()) {
        // "/a/b" and "/a/b/" lead to the same file.
        result.databaseFile = (folder->endsWith(u'/') ? *folder : *folder + u'/') + kDatabaseFileName;
    } else {
        result.databaseFile = defaultFile;
    }
    result.showLoansAtStart = store.ReadBool(kShowLoansAtStartSetting).value_or(true);
    // A stored backup file is passed on only while automatic backup is on.
    if (store.ReadBool(kAutoBackupSetting).value_or(false)) {
        result.autoBackup = true;
        result.backupFile = store.ReadText(kBackupFileSetting).value_or(QString());
    }
    if (!QFileInfo(result.databaseFile).isFile()) {
        result.fellBackToDefault = true;
        // Stored so that the next start looks in the default folder.
        store.WriteText(kDatabaseFolderSetting, DefaultDatabaseFolder());
        store.Sync();
    }
    return result;
}

bool SaveStartupChoices(const StartupChoices& choices) {
    SettingsStore store;
    store.WriteBool(kShowLoansAtStartSetting, choices.showLoansAtStart);
    store.WriteBool(kAutoBackupSetting, choices.autoBackup);
    // With backup off, the file and the number kept stay as last stored, ready for when it is
    // turned on again.
    if (choices.autoBackup) {
        store.WriteText(kBackupFileSetting, choices.backupFile);
        store.WriteInt(kBackupsKeptSetting, choices.backupsKept);
    }
    return store.Sync();
}

bool SaveDatabaseFolder(const QString& folder) {
    SettingsStore store;
    store.WriteText(kDatabaseFolderSetting, folder);
    return store.Sync();
}

namespace {
// As the settings file keeps each choice; anything else is the system's.
const std::pair<LanguageChoice, QString> kLanguageValues[] = {
    {LanguageChoice::Italian, QStringLiteral("it")},
    {LanguageChoice::English, QStringLiteral("en")},
};
}  // namespace

// A missing or unknown value means the system's language.
LanguageChoice ReadLanguageChoice() {
    const QString stored = SettingsStore().ReadText(kLanguageSetting).value_or(QString());
    for (const auto& [choice, value] : kLanguageValues)
        if (stored == value) return choice;
    return LanguageChoice::System;
}

bool SaveLanguageChoice(LanguageChoice choice) {
    SettingsStore store;
    // System has no entry in the table, so it is stored as an empty text, which matches no entry
    // when read back.
    QString value;
    for (const auto& [known, text] : kLanguageValues)
        if (known == choice) value = text;
    store.WriteText(kLanguageSetting, value);
    return store.Sync();
}
