#pragma once

#include <QString>

// Folder of the running executable, with a trailing delimiter. It holds what the program ships
// (the template catalogue, the default style sheet, the help and bug pages), read-only once
// installed.
QString AppFolder();

// The one place where the user's own files live (the default catalogue folder "data", the
// editable style sheet), with a trailing delimiter. A program run from where it was built keeps
// them beside itself, in AppFolder(); an installed one, whose folder its user cannot write, keeps
// them in $XDG_DATA_HOME/Velmora/Discarium/.
QString UserDataFolder();

// The installation leaves this file beside the program; a build folder has none.
inline const QString kInstalledMarker = QStringLiteral("discarium.installed");
bool RunsInstalled();

// Copies into the user's data folder each shipped template the user does not have yet (the
// catalogue, the style sheet); what the user already has is never replaced. Nothing to do when
// the program is not installed. False when a copy failed.
bool PrepareUserDataFolder();

// A folder as the program writes it, with one trailing delimiter; the same without it.
QString WithDelimiter(const QString& folder);
QString WithoutDelimiter(QString folder);
// The folder of a file, absolute, with a trailing delimiter.
QString FolderOf(const QString& file);

// Test support only: makes AppFolder answer with another folder (empty restores the real one).
void SetAppFolderForTests(const QString& folder);
