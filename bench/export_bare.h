#pragma once

#include <QDate>
#include <QString>

class Database;

// The three export files as the simplest streaming code writes them: one SQL statement on the
// catalogue's own connection (for its collation), each row appended to a byte buffer in
// Windows-1252, the buffer written out, flushed to disk and renamed into place. Every present title
// with every element and its loans, ordered by title, dates as an Italian system writes them: the
// same bytes the program's writers give with those options, so the bench can compare them.
void WriteBareHtml(Database& db, const QString& path, const QString& pageTitle, const QDate& today);
void WriteBareText(Database& db, const QString& path, const QString& pageTitle, const QDate& today);
void WriteBareCsv(Database& db, const QString& path);
