#pragma once

class SharedState;

// The backup made at every close when it is switched on: a snapshot of the catalogue at
// FBackupFile and the cover files in "cover_bak" beside it. A failure is told in the error box;
// the close goes on.
void RunAutomaticBackup(SharedState& state);
