#pragma once

#include <QString>

// The program's version, as the build names it (the project's VERSION in CMakeLists.txt): the
// windows' titles, the pages and files it writes, the name it gives the music database.
QString ProgramVersion();
