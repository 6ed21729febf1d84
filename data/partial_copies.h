#pragma once

#include <QString>

// A copy written beside its target is named <target>.parziale-<8 hex digits> and locked while it
// is written, so that one left by a killed program is told from one still being written, and
// removed at the next job in its folder or the next start.

// Makes a new, empty file (or folder) of our own beside target and locks it; no other file or
// link can stand there. Sets name and returns the lock's descriptor. Throws AppError.
int NewPartialBeside(const QString& target, bool folder, QString& name);
// Gives up the lock of a partial copy (made whole or removed); fd becomes -1.
void Unlock(int& fd, const QString& name);
// Removes what a killed copy left in a folder: the partial copies of the catalogue and the
// half-copied cover folders that no running copy is still writing. A user's file that only bears
// such a name is left alone. Returns how many of ours are left.
int RemovePartialCopies(const QString& folder);
// The same in every folder where a copy was begun since a start last found it clean.
void RemoveCopiesLeftBehind();
