#pragma once

#include <QString>

// The look-up of a CD's data in the online music database: whether it is offered, and the
// addresses of the database and of its cover archive (settings, so that a mirror or a test
// can stand in for them).
struct MusicLookupSettings {
    bool enabled = true;
    QString serviceAddress;
    QString coverArchiveAddress;
};

inline const QString kDefaultMusicService = QStringLiteral("https://musicbrainz.org");
inline const QString kDefaultCoverArchive = QStringLiteral("https://coverartarchive.org");

// A missing or empty address takes its default.
MusicLookupSettings ReadMusicLookupSettings();
// False when the file could not be written.
bool SaveMusicLookupEnabled(bool enabled);
