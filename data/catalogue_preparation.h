#pragma once

#include <functional>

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

// PrepareCatalogue through RunAside (user input waits): the sort of a large index takes seconds
// in which the engine does not call back, and the window must keep repainting. Progress arrives
// in this thread.
void PrepareCatalogueAside(Database& db, const PreparationProgress& progress);
