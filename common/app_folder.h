#pragma once

#include <QString>

// Folder of the running executable, with a trailing delimiter.
QString AppFolder();

// Test support only: makes AppFolder answer with another folder (empty restores the real one).
void SetAppFolderForTests(const QString& folder);
