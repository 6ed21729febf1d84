/*
 * Picks Italian or English from a setting or the environment and installs the matching
 * translators. Installed() owns the translators in use: UseLanguage empties it and Install fills
 * it, so a change of language leaves none of the earlier ones behind.
 */
#include "ui/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>
#include <memory>
#include <vector>

#include "data/settings_store.h"

namespace {
// "en_GB.UTF-8", "en-US", "it" -> the language's two letters.
QString LanguageCode(const QString& locale) {
    // The whole leading run of letters is kept, so "C" gives "c" and "ita" stays "ita"; neither
    // matches a language in SystemLanguage.
    qsizetype end = 0;
    while (end < locale.size() && locale.at(end).isLetter()) ++end;
    return locale.left(end).toLower();
}

std::vector<std::unique_ptr<QTranslator>>& Installed() {
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

void Install(const QString& name, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    // A file that cannot be loaded is passed over, and its texts stay untranslated.
    if (!translator->load(name, folder)) return;
    QCoreApplication::installTranslator(translator.get());
    Installed().push_back(std::move(translator));
}
}  // namespace

UiLanguage SystemLanguage() {
    QStringList asked = qEnvironmentVariable("LANGUAGE").split(u':', Qt::SkipEmptyParts);
    // Only the first of the three that is not empty counts: without LANGUAGE, LC_ALL=fr_FR hides
    // LANG=en_GB and the answer is Italian.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const QString value = qEnvironmentVariable(name); !value.isEmpty()) {
            asked.append(value);
            break;
        }
    }
    for (const QString& locale : asked) {
        const QString code = LanguageCode(locale);
        if (code == u"it") return UiLanguage::Italian;
        if (code == u"en") return UiLanguage::English;
    }
    return UiLanguage::Italian;
}

UiLanguage ResolveLanguage(LanguageChoice choice) {
    switch (choice) {
        case LanguageChoice::Italian:
            return UiLanguage::Italian;
        case LanguageChoice::English:
            return UiLanguage::English;
        case LanguageChoice::System:
            break;
    }
    return SystemLanguage();
}

void UseLanguage(UiLanguage language) {
    // The application keeps bare pointers to its translators, so each is taken out before clear()
    // destroys it.
    for (const auto& translator : Installed()) QCoreApplication::removeTranslator(translator.get());
    Installed().clear();
    if (language == UiLanguage::English) {
        // Qt's own texts are English without a translation.
        Install(QStringLiteral("discarium_en"), QStringLiteral(":/i18n"));
    } else {
        // The plural forms of the program's own texts ("1 titolo"); without Qt's file its
        // standard buttons stay English.
        Install(QStringLiteral("discarium_it"), QStringLiteral(":/i18n"));
        Install(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
}
