#pragma once

#include <QByteArray>
#include <QString>
#include <filesystem>

// Cover pictures are files named <IDMateriale><Copertina> in the folder "cover" beside the
// catalogue. These helpers never follow a link that stands in the cover folder and never write
// outside it.

// The extension of a path's file name from its last dot, dot included, letter case kept.
QString FileExtension(const QString& path);
// The names of the catalogue's cover folder and of the one a backup keeps beside itself.
inline const QString kCoverFolderName = QStringLiteral("cover");
inline const QString kBackupCoverFolderName = QStringLiteral("cover_bak");
// <data folder>cover/
QString CoverFolder(const QString& dataFolder);
// <data folder>cover/<id><Copertina without trailing blanks>
QString CoverFilePath(const QString& dataFolder, qint64 id, const QString& copertina);

// A path as the file system takes it.
std::filesystem::path PathOf(const QString& path);
// Whether the path itself is a plain file: not a link, folder, pipe or device.
bool IsPlainFile(const QString& path);
// Whether anything at all stands at the path, a dangling link included.
bool EntryExists(const QString& path);

// The bytes of a picture file. A stored cover (followLinks false) must be a plain file; a file
// the user chose may be reached through links but must end in a plain file. Throws AppError.
QByteArray ReadPictureFile(const QString& path, bool followLinks);

// A new cover written beside its final name, then moved into place in one step by Commit():
// whatever stood at the final name (a link included) is replaced as a directory entry, never
// written through, and comes back if Commit's caller fails afterwards and calls Undo().
class CoverReplacement {
  public:
    // Writes the bytes under a temporary name in the cover folder, creating the folder when it is
    // missing. Throws AppError.
    CoverReplacement(const QString& target, const QByteArray& bytes);
    ~CoverReplacement();
    CoverReplacement(const CoverReplacement&) = delete;
    CoverReplacement& operator=(const CoverReplacement&) = delete;

    // Puts the new file at the target; the old entry is kept aside. Throws AppError.
    void Commit();
    // Puts the old entry back (after Commit) or drops the new file (before).
    void Undo();
    // Drops the old entry for good.
    void Finish();

  private:
    QString FTarget;
    QString FTemporary;
    QString FAside;
    bool FCommitted = false;
};

// Removes a cover's directory entry (a link itself, never its target); a folder stays. True when
// nothing is left at the path.
bool RemoveCoverEntry(const QString& path);
