#pragma once

#include <QString>

enum class LanguageChoice;

// The languages the windows speak. Italian is the program's own; English comes from its
// translation.
enum class UiLanguage { Italian, English };

// The language the environment asks for (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG): the first
// of them naming Italian or English, Italian when none does.
UiLanguage SystemLanguage();
UiLanguage ResolveLanguage(LanguageChoice choice);

// Installs the program's texts and Qt's own (standard buttons, file choosers) in language,
// replacing those installed before. Call after the application object exists.
void UseLanguage(UiLanguage language);
