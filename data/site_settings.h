#pragma once

#include <QString>
#include <QStringList>

// The maker's addresses that pages and files name, as configured, or their defaults.
QString MakerSiteUrl();
QString ProductPageUrl();

// The people credited in the about window, the maker's other pages, and where a contribution
// goes. Each value is a setting under "Produttore/" with a placeholder default: reserved
// ".example" addresses, no real person's or bank's data.
struct MakerDetails {
    QString authorName;
    QString secondSiteUrl;  // the maker's other site, beside MakerSiteUrl()
    QString graphicsName;
    QString graphicsSiteUrl;
    QString collaboratorName;
    QString collaboratorSiteUrl;
    QString testerName;
    QString testerSiteUrl;
    QString forumUrl;
    // One item a line.
    QStringList bankTransfer;
    QStringList postalOrder;
    QString paymentMail;
};
MakerDetails ReadMakerDetails();

// The update information, under the maker's site.
QString UpdateInfoUrl();
