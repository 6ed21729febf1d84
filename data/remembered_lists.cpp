/*
 * Keeps short lists of recent entries in the settings, one numbered value per entry. Saving puts
 * the new entries before the stored ones and cuts the result to the limit. The old list has to be
 * read before its subkey is deleted.
 */
#include "data/remembered_lists.h"

#include "common/string_lists.h"
#include "data/settings_store.h"

namespace {
QString SubkeyOf(const QString& list) {
    return QStringLiteral("Memory/") + list;
}

QStringList ReadFrom(const SettingsStore& store, const QString& list) {
    const QString subkey = SubkeyOf(list);
    const qsizetype count = store.ValueNames(subkey).size();
    QStringList entries;
    for (qsizetype i = 0; i < count; ++i)
        entries.append(store.ReadText(subkey + u'/' + QString::number(i)).value_or(QString()));
    return entries;
}
}  // namespace

QStringList ReadRememberedList(const QString& list) {
    return ReadFrom(SettingsStore(), list);
}

bool SaveRememberedList(const QString& list, const QStringList& used) {
    SettingsStore store;
    QStringList entries = used;
    EliminaDoppioni(entries);
    for (const QString& old : ReadFrom(store, list))
        if (!old.isEmpty()) entries.append(old);
    // New entries come first, so the cut drops the oldest: 3 new and 15 old leave 3 new and 12
    // old.
    entries = entries.mid(0, kRememberedLimit);
    // Rewritten whole, so no value of the old sequence is left behind the new one.
    const QString subkey = SubkeyOf(list);
    store.DeleteSubkey(subkey);
    for (int i = 0; i < entries.size(); ++i) store.WriteText(subkey + u'/' + QString::number(i), entries[i]);
    return store.Sync();
}
