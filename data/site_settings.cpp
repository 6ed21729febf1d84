#include "data/site_settings.h"

#include <QUrl>

#include "data/settings_store.h"

namespace {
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
}  // namespace

SiteSettings ReadSiteSettings() {
    const SettingsStore store;
    return {WebAddressOr(store, QStringLiteral("SitoWeb"), kDefaultSiteAddress),
            ReadOr(store, QStringLiteral("NomeSito"), kDefaultSiteName),
            WebAddressOr(store, QStringLiteral("PaginaProgramma"), kDefaultProductPage)};
}
