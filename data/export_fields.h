#pragma once

#include <QString>
#include <vector>

#include "data/title_fields.h"

// What each of the nine fields a title shows in an export is, in one place: the export window's
// box and lists, the settings, the web page's cells and the text file's legend read it. Listed in
// the order of the export window's boxes.
struct ExportElement {
    TitleField field;
    QString caption;          // as the window's lists show it and the settings keep the order
    QString settingsName;     // the box's value under "Esportazione"
    const char* controlName;  // the export window's box
    QString boxCaption;       // the box's own text
    QString htmlHeading;      // the web page's cell heading
    QString cssClass;         // the web page's cell class
    QString textLabel;        // the text file's legend, with its comma
    int readRank;             // the saved boxes are read in this order (see the export window)
};
const std::vector<ExportElement>& ExportElements();
const ExportElement& ExportInfoOf(TitleField field);
// A caption or box caption as the export window shows it, in the user's language; the files and
// the settings keep the caption itself.
QString ShownExportCaption(const QString& caption);
// The element with this caption; null for anything else (a settings file's garbage included).
const ExportElement* ExportElementByCaption(const QString& caption);

// A field's value as plain text for an export: the type as named, the date in the system's short
// form without the time. Each writer escapes, trims and frames it.
QString ExportFieldText(const TitleRecord& title, TitleField field, const QString& typeText);
