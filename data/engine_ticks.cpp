#include <sqlite3.h>

#include <QElapsedTimer>
#include <QScopeGuard>

#include "common/app_error.h"
#include "data/database.h"

// ---- EngineTicks ----

namespace {
// Engine instructions between two looks at the clock: well under a millisecond of work.
constexpr int kInstructionsPerLook = 10000;
constexpr qint64 kTickIntervalMs = 25;

qint64 NowMs() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}
}  // namespace

EngineTicks::EngineTicks(Database& db, std::function<void()> tick)
    : FDb(db), FTick(std::move(tick)), FLastTick(NowMs()) {
    sqlite3_progress_handler(FDb.Handle(), kInstructionsPerLook, &EngineTicks::Handler, this);
}

EngineTicks::~EngineTicks() {
    sqlite3_progress_handler(FDb.Handle(), 0, nullptr, nullptr);
}

int EngineTicks::Handler(void* self) {
    auto* ticks = static_cast<EngineTicks*>(self);
    if (NowMs() - ticks->FLastTick >= kTickIntervalMs) {
        ticks->FDb.FTicking = true;
        const auto ticked = qScopeGuard([ticks] { ticks->FDb.FTicking = false; });
        ticks->FTick();
        ticks->FLastTick = NowMs();
    }
    return 0;  // never interrupts the statement
}

// ---- Transaction ----

Transaction::Transaction(Database& db) : FDb(db) {
    FDb.Exec(QStringLiteral("SAVEPOINT discarium"));
}

Transaction::~Transaction() {
    if (FDone) return;
    try {
        FDb.Exec(QStringLiteral("ROLLBACK TO discarium; RELEASE discarium"));
    } catch (const AppError&) {
        // Nothing more can be done here; SQLite has already undone what it could.
    }
}

void Transaction::Commit() {
    FDb.Exec(QStringLiteral("RELEASE discarium"));
    FDone = true;
}
