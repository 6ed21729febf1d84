#pragma once

#include <QString>

// Copies one file without questions: an existing target is replaced, missing folders of the
// target path are created. The target is written under a temporary name and renamed over the
// old one, so a failed copy never leaves half a file. True when the copy succeeded.
bool CopyFileShell(const QString& source, const QString& target);

// The permissions a new file gets when made with 0666: the process's creation mask taken away.
// Read without changing the mask, which other threads rely on while they create files.
unsigned NewFileMode();
