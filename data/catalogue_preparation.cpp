#include "data/catalogue_preparation.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <exception>
#include <thread>

#include "data/database.h"
#include "data/schema_upgrade.h"
#include "data/search_index.h"
#include "data/title_totals.h"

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
    transaction.Commit();
}

void PrepareCatalogueAside(const QString& path, const std::function<void()>& beforeWrite,
                           const PreparationProgress& progress) {
    QEventLoop loop;
    // Events posted to the loop arrive in order: every progress report before the end.
    QObject receiver;
    std::exception_ptr failure;
    bool finished = false;
    std::thread worker([&] {
        try {
            const std::unique_ptr<Database> db = Database::Open(path);
            if (beforeWrite) db->GuardWrites(beforeWrite);
            PrepareCatalogue(*db, [&](PreparationStep step, int done, int total) {
                if (progress)
                    QMetaObject::invokeMethod(
                        &receiver, [&progress, step, done, total] { progress(step, done, total); },
                        Qt::QueuedConnection);
            });
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(
            &receiver,
            [&loop, &finished] {
                finished = true;
                loop.quit();
            },
            Qt::QueuedConnection);
    });
    // A quit meant for the application must not leave the splash frozen until the work ends: it
    // is passed on once the work is done.
    int quits = 0;
    while (!finished) {
        loop.exec();
        if (!finished) ++quits;
    }
    worker.join();
    if (quits > 0) QCoreApplication::quit();
    if (failure) std::rethrow_exception(failure);
}
