#include "tests/support/catalogue_faults.h"

#include <QFile>

namespace {
qint64 Number(Database& db, const QString& sql) {
    Query q = db.Prepare(sql);
    return q.Next() ? q.IntAt(0) : 0;
}
}  // namespace

void DamageCatalogue(TestWorld& world, const QString& fault) {
    Database& db = world.Db();
    for (const QString& titolo : {QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Tre")})
        AddTitle(db, {.titolo = titolo});
    for (int i = 0; i < 300; ++i) AddRecipient(db, QStringLiteral("Destinatario %1 ").arg(i).repeated(4));
    if (fault == QStringLiteral("identity counter spent"))
        db.Exec(
            QStringLiteral("UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = 'Materiali'"));
    const qint64 pageSize = Number(db, QStringLiteral("PRAGMA page_size"));
    const qint64 page =
        Number(db, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Destinatari'"));
    world.CloseDb();
    QFile file(world.CatalogueFile());
    if (fault == QStringLiteral("cut short")) {
        file.resize(file.size() - 1000);
    } else if (fault == QStringLiteral("page of garbage")) {
        QByteArray garbage(pageSize, '\0');
        for (int i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 7919 + 13) % 251);
        if (file.open(QIODevice::ReadWrite) && file.seek((page - 1) * pageSize)) file.write(garbage);
    }
}

std::unique_ptr<Database> HoldLock(const QString& path, const QString& how) {
    auto other = Database::Open(path);
    if (how == QStringLiteral("exclusive")) {
        other->Exec(QStringLiteral("BEGIN EXCLUSIVE"));
    } else {
        other->Exec(QStringLiteral("BEGIN IMMEDIATE"));
        other->Exec(QStringLiteral("INSERT INTO Tipi (Descrizione, Ordine) VALUES ('altro programma', 9)"));
    }
    return other;
}
