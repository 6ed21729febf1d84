/*
 * Builds release JSON by plain concatenation, so callers pass text already escaped and credits as
 * the array's inner elements, and points the look-up's settings at a local site.
 */
#include "tests/support/music_site.h"

#include "data/settings_store.h"

QByteArray ReleaseJson(const QByteArray& mbid, const QByteArray& title, const QByteArray& credits,
                       const QByteArray& rest) {
    return R"({"id": ")" + mbid + R"(", "title": ")" + title + R"(", "artist-credit": [)" + credits + "]" +
           (rest.isEmpty() ? QByteArray() : ", " + rest) + "}";
}

void UseSite(const LocalSite& site) {
    SettingsStore store;
    store.WriteText(kMusicServiceSetting, site.Root());
    store.WriteText(kCoverArchiveSetting, site.Root() + QStringLiteral("/archivio"));
    store.Sync();
}
