#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <functional>

class Database;

// Sends a call back to the thread that started the work, where calls run in the order sent.
using SendBack = std::function<void(std::function<void()>)>;
using AsideWork = std::function<void(Database& own, const SendBack& sendBack)>;

// Whether a job's progress is worth sending back now: the window draws no faster than every few
// tens of milliseconds, and a call per row would flood its loop.
class ReportPace {
  public:
    bool Due() {
        if (FSince.isValid() && FSince.elapsed() < kEveryMs) return false;
        FSince.start();
        return true;
    }

  private:
    static constexpr qint64 kEveryMs = 20;
    QElapsedTimer FSince;
};

// A job that writes to the catalogue cannot go aside while db holds a transaction or a statement
// part-way through its rows: the other connection could not commit. One that only reads can.
enum class AsideAccess { Reads, Writes };

// Runs work on a connection of its own to db's file in a worker thread while this thread's event
// loop runs, taking user input or not as flags say: the engine does not call back during one long
// step (an index's sort, a commit's sync), and the window must keep drawing. The connection's
// writes are guarded as db's. Throws what the work threw; a quit meant for the application is
// passed on once the work is done. Where the work cannot go aside (see AsideAccess, or no thread
// to spare) it runs on db itself, here, events handled after each call sent back. db's cached
// statements are dropped afterwards, since the work may have changed the schema. Meanwhile this
// thread must not read the catalogue through db for longer than a moment.
void RunAside(Database& db, AsideAccess access, QEventLoop::ProcessEventsFlags flags, const AsideWork& work);
