#pragma once

#include <QString>

// Moves a file or folder to the desktop's trash (the freedesktop one, which the file managers
// show), creating it when missing. False when the entry is not in a trash afterwards.
bool MovedToTrash(const QString& path);
