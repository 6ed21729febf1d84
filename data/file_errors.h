#pragma once

#include <QFileDevice>
#include <QString>
#include <system_error>

// The one place where a failure of the file system becomes the text the user reads: our own
// words for the common causes, whatever language the system speaks. Each text follows a colon
// ("Impossibile scrivere il file \"x\": il disco è pieno ...").

// The cause named by a system error number (errno).
QString FileCauseText(int systemError);
QString FileCauseText(const std::error_code& error);
// A failed QFile call: the system's number when it names a cause, else the kind of failure Qt
// reports. The number must be read right after the call.
QString FileCauseText(const QFileDevice& file, int systemError);

// Why a file chosen as a picture cannot be used.
enum class PictureFault { UnsupportedFormat, NotAPicture, Truncated };
QString PictureFaultText(PictureFault fault);
