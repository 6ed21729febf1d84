#pragma once

#include <QHash>
#include <QStringList>

#include "data/titles.h"

// The cells the entry and search lists show for a title, in their column order: "ID", "Q.",
// "Numerazione", "Marcatore", "Titolo cd/dvd", "Tipo di cd/dvd", "Data inserimento".
QStringList TitleCells(const TitleRecord& title, const QHash<qint64, QString>& typeNames);
