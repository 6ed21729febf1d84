/*
 * Runs the start-up steps on a catalogue inside one transaction, telling the caller how far each
 * has come. The aside variant runs the same function on the Database that RunAside hands it and
 * sends the progress calls back to the caller's thread.
 */
#include "data/catalogue_preparation.h"

#include "data/database.h"
#include "data/schema_upgrade.h"
#include "data/search_index.h"
#include "data/title_totals.h"
#include "data/work_aside.h"

void PrepareCatalogue(Database& db, const PreparationProgress& progress) {
    const auto report = [&](PreparationStep step, int done, int total) {
        if (progress) progress(step, done, total);
    };
    // One transaction: each step in its own would sync the file to disk once more.
    Transaction transaction(db);
    KeepTextAsTyped(db);
    EnsureIndexes(db, [&](int done, int total) { report(PreparationStep::Indexes, done, total); });
    EnsureSearchIndex(db, [&](int percent) { report(PreparationStep::SearchIndex, percent, 100); });
    if (TitleTotalsDue(db)) {
        report(PreparationStep::Totals, 0, 1);
        EnsureTitleTotals(db);
    }
    // A step that throws leaves before this line, so the steps already done are not kept either.
    transaction.Commit();
}

void PrepareCatalogueAside(Database& db, const PreparationProgress& progress) {
    RunAside(db, AsideAccess::Writes, QEventLoop::ExcludeUserInputEvents,
             [&progress](Database& own, const SendBack& sendBack) {
                 PrepareCatalogue(own, [&](PreparationStep step, int done, int total) {
                     // The three values are copied into the call sent back, since they are
                     // parameters that may be gone when it runs.
                     if (progress) sendBack([&progress, step, done, total] { progress(step, done, total); });
                 });
             });
}
