#pragma once

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "data/settings_store.h"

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
