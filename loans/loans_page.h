#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "data/site_settings.h"

// The web page of the loans a register lists, built from the rows as shown (loan number, media,
// recipient, title, date). Needs no window.
struct LoansPage {
    QList<QStringList> rows;
    SiteSettings site;
    // Read anew for each line that shows the moment.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

// The page's lines, each without its line end. Every text from the catalogue or the settings is
// escaped, so a title shows as typed and cannot add markup.
QStringList LoansPageLines(const LoansPage& page);
// Writes the page in Windows-1252 with CR LF line ends, replacing the file only once it is
// whole. Throws AppError with the system's message.
void WriteLoansPage(const QString& path, const LoansPage& page);
