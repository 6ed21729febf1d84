#include "data/work_aside.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QObject>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>

#include "data/database.h"

namespace {
void RunHere(Database& db, QEventLoop::ProcessEventsFlags flags, const AsideWork& work) {
    // Calls come back between the work's steps, never from inside a statement: events may run.
    work(db, [flags](const std::function<void()>& call) {
        call();
        QCoreApplication::processEvents(flags);
    });
}
}  // namespace

void RunAside(Database& db, AsideAccess access, QEventLoop::ProcessEventsFlags flags, const AsideWork& work) {
    // A catalogue in memory (tests) has no file for another connection.
    if ((access == AsideAccess::Writes && db.Busy()) || !QFileInfo(db.Path()).isFile()) {
        RunHere(db, flags, work);
        return;
    }
    std::unique_ptr<Database> own = db.OpenAnother();
    QEventLoop loop;
    // Calls posted to one receiver arrive in order: every report before the end.
    QObject receiver;
    const SendBack sendBack = [&receiver](std::function<void()> call) {
        QMetaObject::invokeMethod(&receiver, std::move(call), Qt::QueuedConnection);
    };
    std::exception_ptr failure;
    bool finished = false;
    std::thread worker;
    try {
        worker = std::thread([&] {
            try {
                work(*own, sendBack);
            } catch (...) {
                failure = std::current_exception();
            }
            // Closed here: the connection belongs to this thread until the end.
            own.reset();
            sendBack([&loop, &finished] {
                finished = true;
                loop.quit();
            });
        });
    } catch (const std::system_error&) {
        own.reset();
        RunHere(db, flags, work);  // no thread to spare
        return;
    }
    // A quit meant for the application ends this loop too, and every loop started after it at
    // once: events are then taken one by one, and the quit passed on once the work is done.
    bool quitting = false;
    while (!finished) {
        if (quitting) {
            QCoreApplication::processEvents(flags | QEventLoop::WaitForMoreEvents);
            continue;
        }
        loop.exec(flags);
        quitting = !finished;
    }
    worker.join();
    db.ClearStatementCache();
    if (quitting) QCoreApplication::quit();
    if (failure) std::rethrow_exception(failure);
}
