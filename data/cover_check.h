#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class Database;

// A present title whose cover file is missing from the cover folder.
struct MissingCover {
    qint64 id = 0;
    QString path;
};

// Whether any present title records a cover (a Copertina holding a full stop).
bool AnyRecordedCover(Database& db);
// The present titles with a recorded cover whose file is not a plain file in dataFolder's cover
// folder, in IDMateriale order.
std::vector<MissingCover> MissingCovers(Database& db, const QString& dataFolder);
// The plain files of dataFolder's cover folder that no title names, deleted titles included (a
// deleted title may come back with its cover), sorted by name.
QStringList OrphanCovers(Database& db, const QString& dataFolder);
// Sets a title's Copertina (empty drops the cover); false when no title has that IDMateriale.
bool SetTitleCover(Database& db, qint64 id, const QString& copertina);
