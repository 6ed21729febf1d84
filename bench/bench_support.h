#pragma once

#include <sys/resource.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

#include "common/app_error.h"
#include "data/settings_store.h"

// CPU of every thread of the process so far, in seconds.
inline double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A catalogue copied over whatever stands at to, readable and writable by its owner alone.
inline void CopyCatalogueFile(const QString& from, const QString& to) {
    QFile::remove(to);
    if (!QFile::copy(from, to)) throw AppError(QStringLiteral("copia non riuscita: ") + to);
    QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// The process's peak resident memory so far, in kB; -1 when the system does not say.
inline long PeakKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Settings of the benchmark's own, in a temporary folder: the catalogue in the folder given and
// no loans window at start.
inline void UseCatalogueFolder(const QTemporaryDir& settings, const QString& folder) {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    SaveDatabaseFolder(folder);
    SaveStartupChoices({.showLoansAtStart = false});
}

// The longest stretch a job went between two calls that let its window draw, its start and end
// included: Tick() from each such call (an engine tick, a progress report).
class Stretches {
  public:
    Stretches() { FSince.start(); }
    void Tick() {
        FLongest = std::max(FLongest, FSince.nsecsElapsed() / 1e6);
        FSince.restart();
    }
    double LongestMs() {
        Tick();
        return FLongest;
    }

  private:
    QElapsedTimer FSince;
    double FLongest = 0;
};

// Ticks a Stretches from this thread's event loop every 5 ms while it lives: the longest stretch is
// then the longest the loop went without handling events.
class LoopWatch {
  public:
    explicit LoopWatch(Stretches& stretches) {
        QObject::connect(&FTimer, &QTimer::timeout, [&stretches] { stretches.Tick(); });
        FTimer.start(5);
    }

  private:
    QTimer FTimer;
};
