#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "common/app_folder.h"

class Database;

// What the main window shares with the windows it opens: the catalogue connection, the settings
// it read at start, and the few services other windows call. No widgets: a
// window takes this, never the main window itself.
class SharedState {
  public:
    virtual ~SharedState() = default;

    // The one connection to the catalogue, open for the program's whole life.
    virtual Database& cntData() = 0;
    // A second connection to the same catalogue, kept while the program runs, for a long read
    // during which a window takes events (the search): what those events do may use cntData().
    // Opened at first use; throws AppError when it cannot be.
    virtual Database& ReadingConnection() = 0;

    QString FDatabaseFile;
    QString FBackupFile;
    bool FShowLoansAtStart = true;
    bool FAutoBackup = false;
    // The catalogue's folder, with a trailing delimiter: its covers and exports' pictures live there.
    QString CatalogueFolder() const { return FolderOf(FDatabaseFile); }

    // Reads the types again into the type filter (after the types changed).
    virtual void RefillTypeFilter() = 0;
    // Closes the catalogue, runs whileClosed (which may replace or remove files), then opens the
    // catalogue at path as FDatabaseFile, with its damage check and the lists refilled. When
    // either fails the catalogue in use before is opened again and the failure is rethrown.
    virtual void ReopenCatalogue(const QString& path, const std::function<void()>& whileClosed) = 0;
};
