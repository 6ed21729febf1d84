/*
 * Builds a small catalogue in a test world and then breaks it in the way a fault name asks for, or
 * holds a lock on a catalogue from a second connection. Faults in the data go through SQL; faults
 * in the file are written straight over its bytes once the database is closed. The b-tree root and
 * page size are therefore read beforehand, and turn page numbers into file offsets.
 */
#include "tests/support/catalogue_faults.h"

#include <QFile>

namespace {
qint64 Number(Database& db, const QString& sql) {
    Query q = db.Prepare(sql);
    return q.Next() ? q.IntAt(0) : 0;
}
// The first or last leaf of a b-tree: down the first cell's or the right-most child of each
// interior page.
qint64 EndLeaf(const QByteArray& file, qint64 page, qint64 pageSize, bool last) {
    for (int depth = 0; depth < 20; ++depth) {
        const qint64 start = (page - 1) * pageSize;
        // Page 1 begins with the 100-byte database header, so its b-tree header comes after that.
        const qint64 header = start + (page == 1 ? 100 : 0);
        const auto byteAt = [&](qint64 at) { return quint8(file.at(at)); };
        const quint8 kind = byteAt(header);
        if (kind != 0x02 && kind != 0x05) return page;
        // Cell pointers count from the page start, not from the b-tree header. Bytes 0x0F 0xFB
        // give 15 * 256 + 251 = 4091, where the first cell opens with its four-byte child page
        // number.
        const qint64 cell = last ? header + 8 : start + (byteAt(header + 12) << 8 | byteAt(header + 13));
        page = qint64(byteAt(cell)) << 24 | byteAt(cell + 1) << 16 | byteAt(cell + 2) << 8 | byteAt(cell + 3);
    }
    return page;
}

// Many titles, each lent once and given back: a b-tree of several levels for both.
void FillForLeaves(Database& db) {
    const qint64 recipient = AddRecipient(db, QStringLiteral("Amico"));
    Transaction transaction(db);
    for (int i = 0; i < 2000; ++i) {
        const qint64 id = AddTitle(db, {.titolo = QStringLiteral("Titolo %1").arg(i, 4, 10, QChar(u'0'))});
        AddLoan(db, id, recipient, 1, QStringLiteral("Y"));
    }
    transaction.Commit();
}
}  // namespace

void DamageCatalogue(TestWorld& world, const QString& fault) {
    Database& db = world.Db();
    for (const QString& titolo : {QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Tre")})
        AddTitle(db, {.titolo = titolo});
    for (int i = 0; i < 300; ++i) AddRecipient(db, QStringLiteral("Destinatario %1 ").arg(i).repeated(4));
    // With the counter at the largest 64-bit value, the next automatic id cannot be assigned and
    // the insert fails.
    if (fault == QStringLiteral("identity counter spent"))
        db.Exec(
            QStringLiteral("UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = 'Materiali'"));
    const QString leafOf = fault == QStringLiteral("leaf of the titles") ? QStringLiteral("Materiali")
                           : fault == QStringLiteral("leaf of the loans' index")
                               ? QStringLiteral("PromemoriaEliminato")
                               : QString();
    if (!leafOf.isEmpty()) FillForLeaves(db);
    const qint64 pageSize = Number(db, QStringLiteral("PRAGMA page_size"));
    const qint64 page = [&] {
        Query root = db.Prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"));
        root.Bind(1, leafOf.isEmpty() ? QStringLiteral("Destinatari") : leafOf);
        return root.Next() ? root.IntAt(0) : qint64(0);
    }();
    world.CloseDb();
    QFile file(world.CatalogueFile());
    const auto overwrite = [&](qint64 at, qint64 size) {
        QByteArray garbage(size, '\0');
        // A fixed pattern keeps runs repeatable: the first bytes are 13 and 151.
        for (int i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 7919 + 13) % 251);
        if ((file.isOpen() || file.open(QIODevice::ReadWrite)) && file.seek(at)) file.write(garbage);
    };
    if (fault == QStringLiteral("cut short")) {
        file.resize(file.size() - 1000);
    } else if (fault == QStringLiteral("page of garbage")) {
        overwrite((page - 1) * pageSize, pageSize);
    } else if (!leafOf.isEmpty()) {
        QByteArray bytes;
        // Both walks use this intact copy, since the first overwrite may damage pages the second
        // needs. Closing lets overwrite reopen the file for writing.
        if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
        file.close();
        for (const bool last : {false, true})
            overwrite((EndLeaf(bytes, page, pageSize, last) - 1) * pageSize, 64);
    }
}

// The transaction stays open on return, so the caller must keep the connection for as long as the
// lock is needed.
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
