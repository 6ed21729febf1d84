#pragma once

#include <functional>

class QString;

class Database;

// What the start-up adds to a catalogue that lacks it, in this order; each step is skipped when
// its work is already there, so a current catalogue passes in a moment.
enum class PreparationStep { Indexes, SearchIndex, Totals };

// Called before each index (done of total), between batches of the search index (done percent of
// 100) and before counting the totals (0 of 1).
using PreparationProgress = std::function<void(PreparationStep step, int done, int total)>;

// Text columns kept as typed, the indexes, the search index and the kept totals, in one
// transaction. Throws AppError, leaving the catalogue as it was.
void PrepareCatalogue(Database& db, const PreparationProgress& progress = {});

// PrepareCatalogue on a connection of its own in a worker thread, while this thread's event loop
// runs: the engine does not call back during one long step (the sort of a large index), and the
// window must keep repainting. Progress arrives in this thread; beforeWrite guards the worker's
// writes as the window's own connection is guarded. Throws what the work threw. The caller's
// connections to the file must hold no transaction, and re-read their schema afterwards.
void PrepareCatalogueAside(const QString& path, const std::function<void()>& beforeWrite,
                           const PreparationProgress& progress);
