#include "tests/support/fake_state.h"

#include "common/app_error.h"
#include "data/catalogue_preparation.h"
#include "data/database.h"
#include "data/schema_upgrade.h"
#include "data/settings_store.h"
#include "tests/support/fixture.h"

namespace {
// What the start-up adds to a catalogue before any window opens.
std::unique_ptr<Database> OpenReady(const QString& path) {
    auto db = Database::Open(path);
    const SchemaFields fields = ReadSchemaFields(*db);
    if (!IsCurrentLayout(fields)) UpgradeSchema(*db, fields);
    PrepareCatalogue(*db);
    return db;
}
}  // namespace

FakeState::FakeState(TestWorld& world) {
    // Its schema may change here: the test's own connection closes and opens again on next use.
    world.CloseDb();
    // The same start-up settings the main window would read; the catalogue is the world's.
    const StartupSettings settings = ReadStartupSettings();
    FShowLoansAtStart = settings.showLoansAtStart;
    FAutoBackup = settings.autoBackup;
    FBackupFile = settings.backupFile;
    FDatabaseFile = world.CatalogueFile();
    FConnection = OpenReady(FDatabaseFile);
}

FakeState::~FakeState() = default;

Database& FakeState::cntData() {
    if (!FConnection) throw AppError(QStringLiteral("catalogo non aperto"));
    return *FConnection;
}

Database& FakeState::ReadingConnection() {
    if (!FReader) FReader = Database::Open(FDatabaseFile);
    return *FReader;
}

void FakeState::RefillTypeFilter() {
    FCalls.append(QStringLiteral("RefillTypeFilter"));
}

void FakeState::ReopenCatalogue(const QString& path, const std::function<void()>& whileClosed) {
    FCalls.append(QStringLiteral("ReopenCatalogue ") + path);
    const QString inUse = FDatabaseFile;
    FReader.reset();
    FConnection.reset();
    try {
        if (whileClosed) whileClosed();
        FConnection = OpenReady(path);
        FDatabaseFile = path;
    } catch (const AppError&) {
        FConnection = OpenReady(inUse);
        throw;
    }
}
