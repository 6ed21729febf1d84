#include "data/site_settings.h"

#include "data/settings_store.h"

namespace {
QString Configured(const QString& name, const QString& fallback) {
    const std::optional<QString> value = SettingsStore().ReadText(name);
    return value && !value->trimmed().isEmpty() ? value->trimmed() : fallback;
}
}  // namespace

QString MakerSiteUrl() {
    return Configured(QStringLiteral("Sito/Produttore"), QStringLiteral("https://www.velmora.example/"));
}

QString ProductPageUrl() {
    return Configured(QStringLiteral("Sito/Prodotto"),
                      QStringLiteral("https://www.velmora.example/discarium/"));
}
