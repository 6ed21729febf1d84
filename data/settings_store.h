#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <optional>

// The program's settings tree, kept by QSettings in an INI file. The tree's root is the key
// "Software\Velmora\Discarium"; subkeys are groups written with '/' ("Memory/Colonne/Caption").
// A value of the wrong kind reads as absent.
class SettingsStore {
  public:
    SettingsStore();

    // The key exists when the file holds at least one value.
    bool KeyExists() const;
    // A subkey exists when it holds at least one value, at any depth.
    bool SubkeyExists(const QString& subkey) const;
    void DeleteSubkey(const QString& subkey);
    // Names of the values directly in a subkey (not in its own subkeys).
    QStringList ValueNames(const QString& subkey) const;

    std::optional<QString> ReadText(const QString& name) const;
    std::optional<qint64> ReadInt(const QString& name) const;
    std::optional<bool> ReadBool(const QString& name) const;

    void WriteText(const QString& name, const QString& value);
    void WriteInt(const QString& name, qint64 value);
    void WriteBool(const QString& name, bool value);
    // Stores the change now; false when the file could not be written.
    bool Sync();

  private:
    mutable QSettings FSettings;
};

// The names of the settings outside "Export" (data/export_options_store.cpp keeps those).
inline const QString kDatabaseFolderSetting = QStringLiteral("DatabaseFolder");
inline const QString kShowLoansAtStartSetting = QStringLiteral("AperturaPromemoria");
inline const QString kAutoBackupSetting = QStringLiteral("AutoBak");
inline const QString kBackupFileSetting = QStringLiteral("BakFile");
inline const QString kBackupsKeptSetting = QStringLiteral("AutoBakCopie");
// The look-up of a CD's data in the online music database (data/music_lookup_settings.h).
inline const QString kMusicLookupSetting = QStringLiteral("CercaInRete/Attiva");
inline const QString kMusicServiceSetting = QStringLiteral("CercaInRete/Servizio");
inline const QString kCoverArchiveSetting = QStringLiteral("CercaInRete/Copertine");
inline const QString kLanguageSetting = QStringLiteral("Lingua");
// Folders where a copy of the catalogue or of its covers was begun (data/backup.cpp).
inline const QString kCopiesBegunSetting = QStringLiteral("CopieIniziate");

// What the start-up reads from the settings.
struct StartupSettings {
    QString databaseFile;
    bool showLoansAtStart = true;
    bool autoBackup = false;
    QString backupFile;
    // The settings pointed to a folder without a catalogue: the default folder is used, and has
    // been written back for the next start.
    bool fellBackToDefault = false;
};

StartupSettings ReadStartupSettings();

// What the advanced settings keep for the next start. The backup's file and the copies kept are
// written only while the automatic backup is on, so that switching it off forgets neither.
struct StartupChoices {
    bool showLoansAtStart = true;
    bool autoBackup = false;
    QString backupFile;
    int backupsKept = 0;
};
// False when the file could not be written.
bool SaveStartupChoices(const StartupChoices& choices);
// The folder the next start opens the catalogue in. False when the file could not be written.
bool SaveDatabaseFolder(const QString& folder);

// The language the windows speak, read at start: the system's, or one forced in the advanced
// settings.
enum class LanguageChoice { System, Italian, English };
LanguageChoice ReadLanguageChoice();
// False when the file could not be written.
bool SaveLanguageChoice(LanguageChoice choice);

// The catalogue's default folder: "data" in the user's data folder (UserDataFolder).
QString DefaultDatabaseFolder();
inline const QString kDatabaseFileName = QStringLiteral("Discarium.mdb");
