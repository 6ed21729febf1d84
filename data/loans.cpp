#include "data/loans.h"

#include "data/database.h"

ActiveLoans TitleActiveLoans(Database& db, qint64 titleId) {
    // One statement per title: the borrowers come with their loans.
    Query q =
        db.Prepare(QStringLiteral("SELECT COALESCE(d.Nome, ''), p.Quantita FROM Promemoria p "
                                  "LEFT JOIN Destinatari d ON d.IDDestinatario = p.Destinatario "
                                  "WHERE p.Materiale = ? AND p.Eliminato = 'N' ORDER BY p.IDPromemoria"));
    q.Bind(1, titleId);
    ActiveLoans loans;
    while (q.Next()) {
        loans.names.append(q.TextAt(0));
        loans.quantity += q.IntAt(1);
    }
    return loans;
}

bool HasOutstandingLoans(Database& db) {
    Query q = db.Prepare(QStringLiteral("SELECT 1 FROM Promemoria WHERE Eliminato='N' LIMIT 1"));
    return q.Next();
}

std::vector<LoanDetail> TitleActiveLoanDetails(Database& db, qint64 titleId) {
    Query q = db.Prepare(
        QStringLiteral("SELECT COALESCE(d.Nome, '') AS Nome, COALESCE(d.Email, '') AS Email, p.Quantita, "
                       "p.DataInserimento AS DataInserimento FROM Promemoria p "
                       "LEFT JOIN Destinatari d ON d.IDDestinatario = p.Destinatario "
                       "WHERE p.Materiale = ? AND p.Eliminato = 'N' ORDER BY p.IDPromemoria"));
    q.Bind(1, titleId);
    std::vector<LoanDetail> loans;
    while (q.Next())
        loans.push_back(
            {q.TextAt(0), q.TextAt(1), q.IntAt(2), q.DateTime(QLatin1StringView("DataInserimento"))});
    return loans;
}
