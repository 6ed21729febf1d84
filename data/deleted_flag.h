#pragma once

#include <QString>

// The Eliminato column of the four tables: a title or a type deleted, a loan returned, a recipient
// removed. Stored as "N" or "Y"; this type everywhere else, turned into the text where it is bound.
enum class DeletedFlag { No, Yes };

// The text stored for the flag.
inline QString StoredFlag(DeletedFlag flag) {
    return flag == DeletedFlag::Yes ? QStringLiteral("Y") : QStringLiteral("N");
}

// What a stored text means: exactly "Y" is set, as the lists that ask for "Y" find it.
inline DeletedFlag FlagFromStored(const QString& stored) {
    return stored == QLatin1StringView("Y") ? DeletedFlag::Yes : DeletedFlag::No;
}
