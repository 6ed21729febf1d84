#pragma once

#include <QApplication>
#include <QComboBox>
#include <QString>

// What the export window's own files share; nothing else includes this.
namespace export_window {
// A list's entry shows a text in the user's language and carries the Italian text the options
// and the settings know it by.
inline QString Key(const QComboBox* combo) {
    const QVariant key = combo->currentData();
    return key.isValid() ? key.toString() : combo->currentText();
}

// The status line before an export, and again once the file type changes: a finished file's
// message would otherwise stand beside a name no longer chosen.
inline const char* const kStartPrompt =
    QT_TRANSLATE_NOOP("TfrmEsporta", "Clicca su \"Esporta\" per avviare il processo:");

inline const QString kAscending = QStringLiteral("Crescente");
inline const QString kDescending = QStringLiteral("Decrescente");
}  // namespace export_window
