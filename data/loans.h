#pragma once

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/deleted_flag.h"

class Database;

// A loan is outstanding while its Eliminato is "N"; its Quantita is the media the recipient still
// holds. These are the one place that rule is written.

// The outstanding loans of a title: the borrowers' names in loan order (empty for a recipient
// that no longer exists) and the media they hold together.
struct ActiveLoans {
    QStringList names;
    qint64 quantity = 0;
    bool Any() const { return !names.isEmpty(); }
};
ActiveLoans TitleActiveLoans(Database& db, qint64 titleId);
// The same for every title that has any, read at once: cheaper than one look per title when
// many titles are wanted.
QHash<qint64, ActiveLoans> EveryTitleActiveLoans(Database& db);
// The titles that have an outstanding loan: the only ones whose loans need looking up.
QSet<qint64> LentTitleIds(Database& db);

// Whether any loan of the catalogue is outstanding.
bool HasOutstandingLoans(Database& db);

// One outstanding loan of a title with its recipient, for the catalogue exports; the name and mail
// address are empty for a recipient that no longer exists.
struct LoanDetail {
    QString nome;
    QString email;
    qint64 quantita = 0;
    QDateTime data;
};
// Every title's, read at once in loan order: an export looking up each title costs a statement per
// title.
QHash<qint64, std::vector<LoanDetail>> EveryTitleActiveLoanDetails(Database& db);

// The media of a title free to lend: its Quantita minus what its outstanding loans hold.
qint64 AvailableMedia(Database& db, qint64 titleId, qint64 titleQuantity);

// One loan as the register lists it, with its title's and recipient's names when they exist.
struct LoanRecord {
    qint64 id = 0;
    qint64 materiale = 0;
    qint64 destinatario = 0;
    qint64 quantita = 0;
    QDateTime data;
    DeletedFlag eliminato = DeletedFlag::No;
    std::optional<QString> titolo;  // none when the title no longer exists
    std::optional<QString> nome;    // none when the recipient no longer exists
};
// The outstanding (flag not set) or the returned loans, oldest first.
std::vector<LoanRecord> LoansWithFlag(Database& db, DeletedFlag deleted);
std::optional<LoanRecord> LoadLoan(Database& db, qint64 id);

// Lends media of a title to a recipient on a date: added to the recipient's outstanding loan of
// that title (which takes the new date), or a new loan. Throws AppError, storing nothing.
void LendTitle(Database& db, qint64 titleId, qint64 recipientId, qint64 quantity, const QDateTime& date);
// Sets what a loan holds: an outstanding loan with a quantity, or returned ("Y") with 0.
// False when the loan no longer exists. Throws AppError.
bool SetLoanHolding(Database& db, qint64 loanId, qint64 quantity, DeletedFlag deleted);
// Removes every loan with the flag for good.
void DeleteLoansWithFlag(Database& db, DeletedFlag deleted);
