/*
 * Turns a table of contents, given as numbers or read from the drive, into a disc ID through
 * libdiscid, and sorts the library's failures into a few faults with a text for the window.
 * Reading the drive yields either an ID or a fault, while the numeric way returns an empty string
 * for a table it refuses. Both make their own library handle on each call, so nothing is shared
 * between calls.
 */
#include "lookup/disc_id.h"

#include <discid/discid.h>
#include <QCoreApplication>
#include <QFile>
#include <memory>
#include <vector>

namespace {
using DiscHandle = std::unique_ptr<DiscId, decltype(&discid_free)>;

// The deleter runs only for a handle that was made; callers test for null and need no cleanup on
// their early returns.
DiscHandle NewDisc() {
    return DiscHandle(discid_new(), &discid_free);
}
}  // namespace

QString DiscIdOfToc(int firstTrack, int lastTrack, int leadOut, const QList<int>& trackOffsets) {
    // Tracks 1 to 3 need exactly 3 offsets. The check also keeps the indexes written below within
    // 1 to 99 of the 100 entries.
    if (firstTrack < 1 || lastTrack > 99 || firstTrack > lastTrack ||
        trackOffsets.size() != lastTrack - firstTrack + 1)
        return {};
    // The library's layout: the lead-out first, then track N at index N.
    std::vector<int> offsets(100, 0);
    offsets[0] = leadOut;
    for (int track = firstTrack; track <= lastTrack; ++track)
        offsets[static_cast<size_t>(track)] = trackOffsets[track - firstTrack];
    const DiscHandle disc = NewDisc();
    if (!disc || !discid_put(disc.get(), firstTrack, lastTrack, offsets.data())) return {};
    return QString::fromLatin1(discid_get_id(disc.get()));
}

DiscReading ReadDiscInDrive() {
    const DiscHandle disc = NewDisc();
    if (!disc) return {{}, DiscFault::Unreadable};
    // The library's usual name is a link that not every system makes: the first drive itself then.
    const char* device = discid_get_default_device();
    if (!device || !QFile::exists(QString::fromLocal8Bit(device))) device = "/dev/sr0";
    if (!QFile::exists(QString::fromLocal8Bit(device))) return {{}, DiscFault::NoDrive};
    // With no extra features asked for, only the table of contents is read. The message is copied
    // into a QString while the handle that owns it still lives.
    if (!discid_read_sparse(disc.get(), device, 0))
        return {{}, DiscFaultOf(QString::fromLocal8Bit(discid_get_error_msg(disc.get())))};
    return {QString::fromLatin1(discid_get_id(disc.get())), DiscFault::None};
}

DiscFault DiscFaultOf(const QString& message) {
    // The cause is recognised by fragments of the message, and the first match wins; a wording not
    // listed here ends as Unreadable.
    if (message.contains(QStringLiteral("cannot open device")) ||
        message.contains(QStringLiteral("cannot find cd device")))
        return DiscFault::NoDrive;
    if (message.contains(QStringLiteral("no actual audio tracks"))) return DiscFault::DataDisc;
    if (message.contains(QStringLiteral("cannot read"))) return DiscFault::NoDisc;
    return DiscFault::Unreadable;
}

QString DiscFaultText(DiscFault fault) {
    switch (fault) {
        case DiscFault::None:
            return {};
        case DiscFault::NoDrive:
            return QCoreApplication::translate("MusicLookup", "Nessuna unità CD trovata.");
        case DiscFault::NoDisc:
            return QCoreApplication::translate("MusicLookup", "Nessun disco nell'unità.");
        case DiscFault::DataDisc:
            return QCoreApplication::translate("MusicLookup", "Il disco nell'unità non è un CD audio.");
        // Leaves the switch for the general text at the end.
        case DiscFault::Unreadable:
            break;
    }
    return QCoreApplication::translate("MusicLookup", "Impossibile leggere il disco nell'unità.");
}
