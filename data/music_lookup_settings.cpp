/*
 * Reads the look-up settings, replacing what is missing with defaults, and saves the on/off
 * switch.
 */
#include "data/music_lookup_settings.h"

#include "data/settings_store.h"

namespace {
// The test is on the trimmed text, so an address of spaces alone also takes the fallback.
QString AddressOr(const SettingsStore& store, const QString& name, const QString& fallback) {
    const std::optional<QString> value = store.ReadText(name);
    return value && !value->trimmed().isEmpty() ? value->trimmed() : fallback;
}
}  // namespace

MusicLookupSettings ReadMusicLookupSettings() {
    const SettingsStore store;
    MusicLookupSettings settings;
    settings.enabled = store.ReadBool(kMusicLookupSetting).value_or(true);
    settings.serviceAddress = AddressOr(store, kMusicServiceSetting, kDefaultMusicService);
    settings.coverArchiveAddress = AddressOr(store, kCoverArchiveSetting, kDefaultCoverArchive);
    return settings;
}

bool SaveMusicLookupEnabled(bool enabled) {
    SettingsStore store;
    store.WriteBool(kMusicLookupSetting, enabled);
    // The result of Sync is what tells the caller whether the write succeeded.
    return store.Sync();
}
