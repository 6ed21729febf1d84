/*
 * Looks types up by number or by name and supplies the names that lists and exports show. Callers
 * read the whole map once and then resolve each title's type from it without another query.
 */
#include "data/types.h"

#include <QCoreApplication>

#include "data/database.h"

QHash<qint64, QString> TypeNames(Database& db) {
    QHash<qint64, QString> names;
    Query q = db.Prepare(QStringLiteral("SELECT IDTipo, Descrizione FROM Tipi"));
    while (q.Next()) names.insert(q.IntAt(0), q.TextAt(1));
    return names;
}

QStringList PresentTypeNames(Database& db) {
    QStringList names;
    Query q =
        db.Prepare(QStringLiteral("SELECT Descrizione FROM Tipi WHERE Eliminato='N' ORDER BY Ordine ASC"));
    while (q.Next()) names.append(q.TextAt(0));
    return names;
}

std::optional<qint64> FindTypeId(Database& db, const QString& descrizione) {
    Query q = db.Prepare(
        QStringLiteral("SELECT IDTipo FROM Tipi WHERE Descrizione=? COLLATE JET ORDER BY IDTipo LIMIT 1"));
    q.Bind(1, descrizione);
    if (!q.Next()) return std::nullopt;
    return q.IntAt(0);
}

namespace {
// The macro marks the text for the translators but leaves it unchanged, so one constant serves
// both the fixed form and the translated one.
const char* const kUnknownType = QT_TRANSLATE_NOOP("TitleField", "(sconosciuto)");
}

QString TypeNameOr(const QHash<qint64, QString>& names, qint64 id) {
    const auto found = names.constFind(id);
    return found == names.constEnd() ? QString::fromUtf8(kUnknownType) : *found;
}

QString ShownUnknownType() {
    return QCoreApplication::translate("TitleField", kUnknownType);
}

QString ShownTypeNameOr(const QHash<qint64, QString>& names, qint64 id) {
    const auto found = names.constFind(id);
    return found == names.constEnd() ? ShownUnknownType() : *found;
}

QStringList TypeChoices(Database& db) {
    // The no-type entry comes first even when no type is present, so the first present type is at
    // index 1.
    return QStringList{kNoTypeEntry} + PresentTypeNames(db);
}
