/*
 * Keeps a set of the case-folded strings already met and rebuilds the list from the first of each.
 */
#include "common/string_lists.h"

#include <QSet>

void EliminaDoppioni(QStringList& strings) {
    QStringList kept;
    QSet<QString> seen;
    for (const QString& s : strings) {
        const QString folded = s.toCaseFolded();
        if (seen.contains(folded)) continue;
        seen.insert(folded);
        kept.append(s);
    }
    strings = kept;
}
