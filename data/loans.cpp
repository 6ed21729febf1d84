/*
 * Reads and writes the loans in Promemoria and shapes their rows for the callers. The LEFT JOINs
 * keep a loan in the results when its recipient or title row is gone. One group of readers gathers
 * outstanding loans by title, sharing kActiveLoans and TakeLoanRow; the other returns whole
 * records through kLoanSelect and LoanFrom. In both, the row code reads columns by position, so a
 * select and its reader must change together. Lending wraps its look-up and its write in one
 * transaction.
 */
#include "data/loans.h"

#include "data/database.h"

namespace {
// The outstanding loans with their borrowers' names, in loan order.
const QString kActiveLoans = QStringLiteral(
    "SELECT p.Materiale, COALESCE(d.Nome, ''), p.Quantita FROM Promemoria p "
    "LEFT JOIN Destinatari d ON d.IDDestinatario = p.Destinatario WHERE p.Eliminato = 'N'");

// Expects the column order of kActiveLoans. Each loan adds its own name, even an empty or repeated
// one, so Any() holds after a single row: ("Anna", 2) and ("", 1) give two names and quantity 3.
void TakeLoanRow(ActiveLoans& loans, const Query& row) {
    loans.names.append(row.TextAt(1));
    loans.quantity += row.IntAt(2);
}
}  // namespace

ActiveLoans TitleActiveLoans(Database& db, qint64 titleId) {
    // kActiveLoans already ends in a WHERE clause, so a further condition has to be joined with
    // AND.
    Query q = db.Prepare(kActiveLoans + QStringLiteral(" AND p.Materiale = ? ORDER BY p.IDPromemoria"));
    q.Bind(1, titleId);
    ActiveLoans loans;
    while (q.Next()) TakeLoanRow(loans, q);
    return loans;
}

QHash<qint64, ActiveLoans> EveryTitleActiveLoans(Database& db) {
    Query q = db.Prepare(kActiveLoans + QStringLiteral(" ORDER BY p.IDPromemoria"));
    // A title gets its entry when its first row arrives; one with no outstanding loan has no key
    // at all.
    QHash<qint64, ActiveLoans> loans;
    while (q.Next()) TakeLoanRow(loans[q.IntAt(0)], q);
    return loans;
}

QSet<qint64> LentTitleIds(Database& db) {
    Query q = db.Prepare(QStringLiteral("SELECT DISTINCT Materiale FROM Promemoria WHERE Eliminato = 'N'"));
    QSet<qint64> ids;
    while (q.Next()) ids.insert(q.IntAt(0));
    return ids;
}

bool HasOutstandingLoans(Database& db) {
    Query q = db.Prepare(QStringLiteral("SELECT 1 FROM Promemoria WHERE Eliminato='N' LIMIT 1"));
    return q.Next();
}

QHash<qint64, std::vector<LoanDetail>> EveryTitleActiveLoanDetails(Database& db) {
    // The date is fetched by name and the rest by position, so the alias must match the name asked
    // for below.
    Query q = db.Prepare(
        QStringLiteral("SELECT p.Materiale, COALESCE(d.Nome, ''), COALESCE(d.Email, ''), p.Quantita, "
                       "p.DataInserimento AS DataInserimento FROM Promemoria p "
                       "LEFT JOIN Destinatari d ON d.IDDestinatario = p.Destinatario "
                       "WHERE p.Eliminato = 'N' ORDER BY p.IDPromemoria"));
    QHash<qint64, std::vector<LoanDetail>> loans;
    while (q.Next())
        loans[q.IntAt(0)].push_back(
            {q.TextAt(1), q.TextAt(2), q.IntAt(3), q.DateTime(QLatin1StringView("DataInserimento"))});
    return loans;
}

// The result is not clamped: 5 media with loans of 2 and 1 leave 2, while loans above
// titleQuantity give a negative number.
qint64 AvailableMedia(Database& db, qint64 titleId, qint64 titleQuantity) {
    return titleQuantity - TitleActiveLoans(db, titleId).quantity;
}

namespace {
// Columns 6 and 8 tell whether each join found a row, which a NULL Titolo or Nome alone could not.
// The trailing space separates the WHERE that callers append.
const QString kLoanSelect = QStringLiteral(
    "SELECT p.IDPromemoria, p.Materiale, p.Destinatario, p.Quantita, p.DataInserimento, p.Eliminato, "
    "m.IDMateriale IS NOT NULL, m.Titolo, d.IDDestinatario IS NOT NULL, d.Nome FROM Promemoria p "
    "LEFT JOIN Materiali m ON m.IDMateriale = p.Materiale "
    "LEFT JOIN Destinatari d ON d.IDDestinatario = p.Destinatario ");

LoanRecord LoanFrom(const Query& q) {
    LoanRecord loan;
    loan.id = q.IntAt(0);
    loan.materiale = q.IntAt(1);
    loan.destinatario = q.IntAt(2);
    loan.quantita = q.IntAt(3);
    loan.data = q.DateTime(QLatin1StringView("DataInserimento"));
    loan.eliminato = FlagFromStored(q.TextAt(5));
    // A title that exists with a NULL Titolo gives an empty text, not nullopt; nullopt is kept for
    // a missing row.
    if (q.IntAt(6) != 0) loan.titolo = q.TextAt(7);
    if (q.IntAt(8) != 0) loan.nome = q.TextAt(9);
    return loan;
}
}  // namespace

std::vector<LoanRecord> LoansWithFlag(Database& db, DeletedFlag deleted) {
    // The id settles the order of loans stored with the same moment.
    Query q = db.Prepare(kLoanSelect +
                         QStringLiteral("WHERE p.Eliminato=? ORDER BY p.DataInserimento, p.IDPromemoria"));
    q.Bind(1, deleted);
    std::vector<LoanRecord> loans;
    while (q.Next()) loans.push_back(LoanFrom(q));
    return loans;
}

std::optional<LoanRecord> LoadLoan(Database& db, qint64 id) {
    Query q = db.Prepare(kLoanSelect + QStringLiteral("WHERE p.IDPromemoria=?"));
    q.Bind(1, id);
    if (!q.Next()) return std::nullopt;
    return LoanFrom(q);
}

void LendTitle(Database& db, qint64 titleId, qint64 recipientId, qint64 quantity, const QDateTime& date) {
    Transaction transaction(db);
    qint64 existing = 0;
    qint64 held = 0;
    {
        // The inner block ends this SELECT before the write below, since destroying the Query
        // resets its statement. Should several outstanding loans match, the lowest id is taken.
        Query q =
            db.Prepare(QStringLiteral("SELECT IDPromemoria, Quantita FROM Promemoria WHERE Materiale=? AND "
                                      "Destinatario=? AND Eliminato='N' ORDER BY IDPromemoria LIMIT 1"));
        q.Bind(1, titleId).Bind(2, recipientId);
        if (q.Next()) {
            existing = q.IntAt(0);
            held = q.IntAt(1);
        }
    }
    // 0 stands for no loan found, which relies on no stored id being 0.
    if (existing != 0) {
        // The new media are added to those held: 2 held and 3 lent store 5, with the date
        // replaced.
        db.Update(QStringLiteral("Promemoria"), QStringLiteral("IDPromemoria"), existing,
                  {{QStringLiteral("Quantita"), held + quantity}, {QStringLiteral("DataInserimento"), date}});
    } else {
        db.Append(QStringLiteral("Promemoria"), {{QStringLiteral("Eliminato"), StoredFlag(DeletedFlag::No)},
                                                 {QStringLiteral("Materiale"), titleId},
                                                 {QStringLiteral("Destinatario"), recipientId},
                                                 {QStringLiteral("DataInserimento"), date},
                                                 {QStringLiteral("Quantita"), quantity}});
    }
    transaction.Commit();
}

// Quantity and flag are written as given, in one update; pairing a returned loan with 0 is up to
// the caller.
bool SetLoanHolding(Database& db, qint64 loanId, qint64 quantity, DeletedFlag deleted) {
    return db.Update(QStringLiteral("Promemoria"), QStringLiteral("IDPromemoria"), loanId,
                     {{QStringLiteral("Quantita"), quantity},
                      {QStringLiteral("Eliminato"), StoredFlag(deleted)}}) > 0;
}

void DeleteLoansWithFlag(Database& db, DeletedFlag deleted) {
    Query q = db.Prepare(QStringLiteral("DELETE FROM Promemoria WHERE Eliminato=?"));
    q.Bind(1, deleted);
    q.Run();
}
