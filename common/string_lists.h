#pragma once

#include <QStringList>

// Removes repeated strings, compared without regard to letter case (accented capitals match
// their small letters); the first of each survives in its own case, in order.
void EliminaDoppioni(QStringList& strings);
