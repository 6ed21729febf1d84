/*
 * Reads and writes the rows of Destinatari through Database. Reads select one shared column list
 * and build each record by position, while adds and saves send one shared set of column values. A
 * removed recipient keeps its row with a flag set, so bringing it back is an update of that flag.
 * Adding by name runs in a transaction, because it first looks through the namesakes and then
 * restores one or appends a row.
 */
#include "data/recipients.h"

#include "common/formats.h"
#include "data/database.h"

namespace {
// RecordFrom reads these by position, so a column added or moved here needs the same change there.
const QString kColumns =
    QStringLiteral("IDDestinatario, Nome, Telefono, Email, Indirizzo, TipoContatto, Contatto, Eliminato");

RecipientRecord RecordFrom(const Query& q) {
    RecipientRecord r;
    r.id = q.IntAt(0);
    r.nome = q.TextAt(1);
    r.telefono = q.TextAt(2);
    r.email = q.TextAt(3);
    r.indirizzo = q.TextAt(4);
    r.tipoContatto = WithoutTrailingBlanks(q.TextAt(5));
    r.contatto = WithoutTrailingBlanks(q.TextAt(6));
    r.eliminato = FlagFromStored(q.TextAt(7));
    return r;
}

// The identity is left out: an update uses it only to find the row, and an append ignores it. The
// flag does not come from r.eliminato, so saving a removed recipient brings it back.
Database::Values FieldsOf(const RecipientRecord& r) {
    return {{QStringLiteral("Nome"), r.nome},
            {QStringLiteral("Telefono"), r.telefono},
            {QStringLiteral("Email"), r.email},
            {QStringLiteral("Indirizzo"), r.indirizzo},
            {QStringLiteral("Contatto"), r.contatto},
            {QStringLiteral("TipoContatto"), r.tipoContatto},
            {QStringLiteral("Eliminato"), StoredFlag(DeletedFlag::No)}};
}
}  // namespace

std::vector<RecipientRecord> RecipientsWithFlag(Database& db, DeletedFlag deleted) {
    Query q = db.Prepare(
        QStringLiteral("SELECT %1 FROM Destinatari WHERE Eliminato=? ORDER BY IDDestinatario").arg(kColumns));
    q.Bind(1, deleted);
    std::vector<RecipientRecord> rows;
    while (q.Next()) rows.push_back(RecordFrom(q));
    return rows;
}

std::optional<RecipientRecord> LoadRecipient(Database& db, qint64 id) {
    Query q = db.Prepare(QStringLiteral("SELECT %1 FROM Destinatari WHERE IDDestinatario=?").arg(kColumns));
    q.Bind(1, id);
    if (!q.Next()) return std::nullopt;
    return RecordFrom(q);
}

RecipientAdded AddRecipientByName(Database& db, const RecipientRecord& recipient) {
    Transaction transaction(db);
    // Any present namesake means the name is taken; otherwise the first removed one comes back.
    Query q = db.Prepare(
        QStringLiteral("SELECT IDDestinatario, Eliminato FROM Destinatari WHERE Nome=? COLLATE JET "
                       "ORDER BY IDDestinatario"));
    q.Bind(1, recipient.nome);
    qint64 removed = 0;
    while (q.Next()) {
        // Returning here skips the commit, but nothing has been written yet.
        if (FlagFromStored(q.TextAt(1)) == DeletedFlag::No) return RecipientAdded::AlreadyPresent;
        // Rows come by identity, so with removed namesakes 3 and 7 this keeps 3; 0 means none so
        // far. The loop goes on, since a later row may be present.
        if (removed == 0) removed = q.IntAt(0);
    }
    RecipientAdded outcome = RecipientAdded::Added;
    if (removed != 0) {
        SetRecipientFlag(db, removed, DeletedFlag::No);
        outcome = RecipientAdded::Restored;
    } else {
        db.Append(QStringLiteral("Destinatari"), FieldsOf(recipient));
    }
    transaction.Commit();
    return outcome;
}

bool SaveRecipient(Database& db, const RecipientRecord& recipient) {
    return db.Update(QStringLiteral("Destinatari"), QStringLiteral("IDDestinatario"), recipient.id,
                     FieldsOf(recipient)) > 0;
}

void SetRecipientFlag(Database& db, qint64 id, DeletedFlag deleted) {
    db.Update(QStringLiteral("Destinatari"), QStringLiteral("IDDestinatario"), id,
              {{QStringLiteral("Eliminato"), StoredFlag(deleted)}});
}

QString ContactText(const QString& tipoContatto, const QString& contatto) {
    const QString contact = WithoutTrailingBlanks(contatto);
    // A type without a contact shows nothing; "Cell " with "333" gives "Cell: 333".
    if (contact.isEmpty()) return QString();
    const QString type = WithoutTrailingBlanks(tipoContatto);
    return type.isEmpty() ? contact : type + QStringLiteral(": ") + contact;
}
