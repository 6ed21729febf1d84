/*
 * Turns one title record into the strings a list shows for it, cutting trailing blanks and
 * resolving the type id through the caller's hash.
 */
#include "entry/title_cells.h"

#include "common/formats.h"
#include "data/types.h"

QStringList TitleCells(const TitleRecord& t, const QHash<qint64, QString>& typeNames) {
    return {QString::number(t.id),
            QString::number(t.quantita),
            WithoutTrailingBlanks(t.numerazione),
            WithoutTrailingBlanks(t.marcatore),
            t.titolo,
            TypeNameOr(typeNames, t.tipo),
            FormatDateTime(t.data)};
}
