/*
 * Supplies the maker's site addresses, credits and payment details from the settings, with a
 * built-in default wherever the stored value is missing or unusable. Each read opens its own
 * SettingsStore and nothing is kept between calls, so a changed setting counts from the next call
 * on. Single values go through ReadOr, the site's own address and product page also through a
 * check for a web address, and multi-line values through ConfiguredLines.
 */
#include "data/site_settings.h"

#include <QCoreApplication>
#include <QUrl>

#include "data/settings_store.h"

namespace {
// A value made only of blanks counts as missing. The stored text is trimmed, the fallback returned
// as it stands.
QString ReadOr(const SettingsStore& store, const QString& name, const QString& fallback) {
    const std::optional<QString> value = store.ReadText(name);
    return value && !value->trimmed().isEmpty() ? value->trimmed() : fallback;
}

// Pages link to these: only a web address will do, never a script or a local file.
QString WebAddressOr(const SettingsStore& store, const QString& name, const QString& fallback) {
    const QString text = ReadOr(store, name, fallback);
    const QUrl url(text, QUrl::StrictMode);
    const bool web = url.isValid() && !url.host().isEmpty() &&
                     (url.scheme() == QStringLiteral("https") || url.scheme() == QStringLiteral("http"));
    return web ? text : fallback;
}

// A multi-line value keeps its lines; blank lines are dropped.
QStringList ConfiguredLines(const SettingsStore& store, const QString& name, const QStringList& fallback) {
    QStringList lines;
    // A missing setting reads as an empty text, which splits into one blank line, is dropped and
    // so leads to the fallback. "a\n\n b " gives "a" and "b".
    for (const QString& line : ReadOr(store, name, QString()).split(u'\n')) {
        if (!line.trimmed().isEmpty()) lines.append(line.trimmed());
    }
    return lines.isEmpty() ? fallback : lines;
}
}  // namespace

SiteSettings ReadSiteSettings() {
    const SettingsStore store;
    return {WebAddressOr(store, QStringLiteral("SitoWeb"), kDefaultSiteAddress),
            ReadOr(store, QStringLiteral("NomeSito"), kDefaultSiteName),
            WebAddressOr(store, QStringLiteral("PaginaProgramma"), kDefaultProductPage)};
}

MakerDetails ReadMakerDetails() {
    const SettingsStore store;
    // The placeholders shown until the maker configures the values, in the user's language.
    const auto text = [&store](const char* name, const char* fallback) {
        // The fallback reaches translate() as a variable, so the QT_TRANSLATE_NOOP marks at the
        // calls are what let the translation tools find the texts. The unmarked addresses come
        // back unchanged.
        return ReadOr(store, QStringLiteral("Produttore/") + QLatin1StringView(name),
                      QCoreApplication::translate("SiteSettings", fallback));
    };
    MakerDetails details;
    details.authorName = text("Autore", QT_TRANSLATE_NOOP("SiteSettings", "Autore di Velmora"));
    details.secondSiteUrl = text("SecondoSito", "https://software.velmora.example/");
    details.graphicsName = text("Grafica", QT_TRANSLATE_NOOP("SiteSettings", "Studio grafico d'esempio"));
    details.graphicsSiteUrl = text("SitoGrafica", "https://grafica.example/");
    details.collaboratorName =
        text("Collaboratore", QT_TRANSLATE_NOOP("SiteSettings", "Collaboratore d'esempio"));
    details.collaboratorSiteUrl = text("SitoCollaboratore", "https://collaboratore.example/");
    details.testerName = text("BetaTester", QT_TRANSLATE_NOOP("SiteSettings", "Beta tester d'esempio"));
    details.testerSiteUrl = text("SitoBetaTester", "https://tester.example/");
    details.forumUrl = text("Forum", "https://forum.velmora.example/discarium/");
    // Stored lines replace the whole default list; they are not merged with it line by line.
    details.bankTransfer =
        ConfiguredLines(store, QStringLiteral("Produttore/Bonifico"),
                        {QCoreApplication::translate("SiteSettings", "Banca: Banca d'esempio"),
                         QCoreApplication::translate("SiteSettings", "Beneficiario: Velmora"),
                         QCoreApplication::translate("SiteSettings", "Codici: da configurare"),
                         QCoreApplication::translate("SiteSettings", "Conto: da configurare")});
    details.postalOrder =
        ConfiguredLines(store, QStringLiteral("Produttore/Vaglia"),
                        {QCoreApplication::translate("SiteSettings", "Beneficiario: Velmora"),
                         QCoreApplication::translate("SiteSettings", "Indirizzo: da configurare")});
    details.paymentMail = text("EmailPagamenti", "pagamenti@velmora.example");
    return details;
}

QString UpdateInfoUrl() {
    // Resolved against the site's root, whatever path the configured address carries.
    return QUrl(MakerSiteUrl()).resolved(QUrl(QStringLiteral("/aggiornamenti/discarium.txt"))).toString();
}
