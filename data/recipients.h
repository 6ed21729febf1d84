#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "data/deleted_flag.h"

class Database;

// One row of Destinatari. TipoContatto and Contatto are kept as typed (their padding removed).
struct RecipientRecord {
    qint64 id = 0;
    QString nome;
    QString telefono;
    QString email;
    QString indirizzo;
    QString tipoContatto;
    QString contatto;
    DeletedFlag eliminato = DeletedFlag::No;
};

// The present (flag not set) or the removed recipients, by IDDestinatario.
std::vector<RecipientRecord> RecipientsWithFlag(Database& db, DeletedFlag deleted);
std::optional<RecipientRecord> LoadRecipient(Database& db, qint64 id);

// What adding a recipient by name came to.
enum class RecipientAdded {
    Added,           // a new row
    Restored,        // a removed recipient of that name is present again, its data unchanged
    AlreadyPresent,  // a present recipient bears the name: nothing stored
};
// Adds a recipient unless one bears its name already (letter case aside); a removed one is
// brought back. Throws AppError, leaving nothing half stored.
RecipientAdded AddRecipientByName(Database& db, const RecipientRecord& recipient);
// Writes every field of the recipient with that IDDestinatario and makes it present; false when
// there is no such row. Throws AppError.
bool SaveRecipient(Database& db, const RecipientRecord& recipient);
void SetRecipientFlag(Database& db, qint64 id, DeletedFlag deleted);

// The contact as a list shows it: "type: contact", the contact alone without a type, empty
// without a contact.
QString ContactText(const QString& tipoContatto, const QString& contatto);
