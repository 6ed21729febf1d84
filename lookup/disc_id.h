#pragma once

#include <QList>
#include <QString>

// Why the disc in the drive gave no disc ID.
enum class DiscFault { None, NoDrive, NoDisc, DataDisc, Unreadable };

struct DiscReading {
    QString discId;
    DiscFault fault = DiscFault::None;
};

// The disc ID of a table of contents: the first and last track numbers, the lead-out's sector
// and each track's first sector (the two-second pregap included, as drives report them). Empty
// when the table is not one a CD can have.
QString DiscIdOfToc(int firstTrack, int lastTrack, int leadOut, const QList<int>& trackOffsets);

// Reads the table of contents of the disc in the default drive. Blocks, for seconds while a
// drive spins up: never on the window's thread.
DiscReading ReadDiscInDrive();

// The fault a failed read reported as the library's message.
DiscFault DiscFaultOf(const QString& message);
// What the window says about a fault.
QString DiscFaultText(DiscFault fault);
