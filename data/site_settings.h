#pragma once

#include <QString>
#include <QStringList>

// The maker's web site as the program's pages and the about window name it. Settings, so that
// the addresses can change without a new build; the defaults use a reserved domain.
struct SiteSettings {
    QString siteAddress;  // the maker's web site
    QString siteName;     // its name, as link text
    QString productPage;  // the program's page on that site
};

inline const QString kDefaultSiteAddress = QStringLiteral("https://discarium.example/");
inline const QString kDefaultSiteName = QStringLiteral("discarium.example");
inline const QString kDefaultProductPage = QStringLiteral("https://discarium.example/discarium/");

// Reads the values "SitoWeb", "NomeSito" and "PaginaProgramma"; a missing or empty one, or an
// address that is not an http(s) web address, takes its default.
SiteSettings ReadSiteSettings();

// The two addresses alone, for the catalogue exports.
inline QString MakerSiteUrl() {
    return ReadSiteSettings().siteAddress;
}
inline QString ProductPageUrl() {
    return ReadSiteSettings().productPage;
}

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
