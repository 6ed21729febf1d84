#pragma once

class SharedState;

#include <QDateTime>

// The backup made at every close when it is switched on: a snapshot of the catalogue beside
// FBackupFile, named after it and the moment `at`, and the cover files in "cover_bak" beside it.
// Once the snapshot is complete, the oldest copies beyond the number the settings keep go. A
// failure is told in the error box; the close goes on.
void RunAutomaticBackup(SharedState& state, const QDateTime& at = QDateTime::currentDateTime());
