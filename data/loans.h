#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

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
std::vector<LoanDetail> TitleActiveLoanDetails(Database& db, qint64 titleId);
