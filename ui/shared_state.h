#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Database;
class TFindFile;

// What the main window shares with the windows it opens: the catalogue connection, the settings
// it read at start, the selected title, and the few services other windows call. No widgets: a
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
    // The title the commands act on, by its Titolo; empty when none is selected.
    QString FSelectedTitle;
    // Its IDMateriale, so that a namesake is never taken for it; 0 when only the Titolo is known.
    qint64 FSelectedTitleId = 0;
    // Media of the selected title still free to lend, set by AddSelectedToLoans.
    qint64 FAvailableQuantity = 0;
    TFindFile* ffile = nullptr;

    // Checks that the selected title has media left to lend and opens the loan entry for it.
    virtual void AddSelectedToLoans() = 0;
    // Reads the types again into the type filter (after the types changed).
    virtual void RefillTypeFilter() = 0;
    // Closes the catalogue, runs whileClosed (which may replace or remove files), then opens the
    // catalogue at path as FDatabaseFile, with its damage check and the lists refilled. When
    // either fails the catalogue in use before is opened again and the failure is rethrown.
    virtual void ReopenCatalogue(const QString& path, const std::function<void()>& whileClosed) = 0;
};
