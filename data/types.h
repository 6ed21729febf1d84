#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class Database;

// Descriptions of every type by IDTipo, deleted ones included.
QHash<qint64, QString> TypeNames(Database& db);
// Descriptions of the present types, in ascending Ordine.
QStringList PresentTypeNames(Database& db);
// What a list of types offers: "------" (no type) followed by the present types in their order.
inline const QString kNoTypeEntry = QStringLiteral("------");
QStringList TypeChoices(Database& db);
// IDTipo of the first type whose Descrizione equals the text without regard to letter case,
// deleted types included.
std::optional<qint64> FindTypeId(Database& db, const QString& descrizione);
// A title's type by name; a type that no longer exists is "(sconosciuto)", the text exported files
// keep; the lists show it translated (ShownUnknownType).
QString TypeNameOr(const QHash<qint64, QString>& names, qint64 id);
QString ShownTypeNameOr(const QHash<qint64, QString>& names, qint64 id);
QString ShownUnknownType();
