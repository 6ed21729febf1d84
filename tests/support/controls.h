#pragma once

#include <QLatin1StringView>
#include <QList>
#include <QObject>
#include <QtGlobal>

// The one control of that type and object name in window. A driver holds what this returns, so
// that a control renamed or gone stops the test at once instead of letting a check pass on nothing.
template <typename T>
T* Control(const QObject& window, const char* name) {
    const QList<T*> found = window.findChildren<T*>(QLatin1StringView(name));
    if (found.size() != 1)
        qFatal("%s: %lld controls named %s of the expected type", qPrintable(window.objectName()),
               static_cast<long long>(found.size()), name);
    return found.first();
}
