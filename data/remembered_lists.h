#pragma once

#include <QString>
#include <QStringList>

// The markers and numberings most recently entered, kept in the settings under
// "Memory/<list>" as values "0", "1", ... with "0" the most recent.
inline const QString kRememberedMarkers = QStringLiteral("Marcatore");
inline const QString kRememberedNumberings = QStringLiteral("Numerazione");
inline constexpr int kRememberedLimit = 15;

// The list as stored, one entry per value; a value missing from the sequence reads empty.
QStringList ReadRememberedList(const QString& list);
// Puts the entries just used first (repeats dropped, letter case ignored) and the old non-empty
// entries after them, keeping at most 15. False when the settings could not be written.
bool SaveRememberedList(const QString& list, const QStringList& used);
