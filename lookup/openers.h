#pragma once

// How other windows open the look-up in the online music database.

#include <QByteArray>
#include <QString>
#include <optional>

#include "lookup/music_release.h"

class QWidget;

// The release the user chose, what it puts in a title's fields, and its front cover when the
// user asked for it: the bytes as they came (unchecked), or why none came.
struct LookupChoice {
    MusicRelease release;
    TitleFill fill;
    bool coverAsked = false;
    QByteArray cover;
    QString coverFailure;
};

// Whether the advanced settings leave the look-up on.
bool MusicLookupOffered();
// Opens the look-up modally over parent; offerCover shows the choice to fetch the front cover.
// Nothing when the user closed it without choosing.
std::optional<LookupChoice> OpenMusicLookup(bool offerCover, QWidget* parent);
