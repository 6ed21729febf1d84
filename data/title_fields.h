#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "data/titles.h"

// The fields of a title as every list, the card and the exports know them: the caption of
// their column, the column of Materiali behind it, the design width of the column in pixels,
// and how a value is shown.
enum class TitleField { Id, Quantity, Numbering, Marker, Title, Type, Entered, Rating, Notes };

// What a field's values are wherever they are shown, sorted, grouped or written: a number, a line
// of text, text kept padded with blanks to its column's width, text of several lines, a moment,
// or a type named by its number.
enum class FieldKind { Number, Text, PaddedText, LongText, Moment, TypeRef };

struct TitleFieldInfo {
    TitleField field;
    QString caption;
    QString column;  // the column of Materiali; also the list's sort column
    int width;
    FieldKind kind;
    bool groupable;  // an export can group its titles by the field's values
};

// Every field, in the order of the main list's full layout.
const std::vector<TitleFieldInfo>& TitleFields();
const TitleFieldInfo& InfoOf(TitleField field);
// A caption as the windows show it, in the user's language; the caption itself stays the key
// the settings and the lists know a column by.
QString ShownCaption(const QString& caption);
// The field whose column has this caption; null for any other caption.
const TitleFieldInfo* FieldByCaption(const QString& caption);

// A field's value as plain text: fixed-width values with their padding, the type as named, the
// date in the system's short date and long time, ratings in general format.
QString TitlePlainText(const TitleRecord& title, TitleField field, const QString& typeText);
// Whether a field's column pads its values with blanks (Marcatore, Numerazione).
bool IsFixedWidth(TitleField field);
// Whether a field's values are text, compared as the catalogue compares text.
bool IsTextField(TitleField field);
inline FieldKind KindOf(TitleField field) {
    return InfoOf(field).kind;
}

// The text a list shows for a field of a title: fixed-width values without their trailing
// blanks unless keepPadding, dates in the system's short date and long time, ratings in
// general format, types by name ("(sconosciuto)" for a type that does not exist).
QString TitleFieldText(const TitleRecord& title, TitleField field, const QHash<qint64, QString>& typeNames,
                       bool keepPadding = false);

// A long value of the field as the lists show it ("99999" for an ID), for sizing columns; empty
// for a text of any length.
QString TypicalText(TitleField field);

// The captions of the seven fields that the entry and search lists begin with: "ID", "Q.",
// "Numerazione", "Marcatore", "Titolo cd/dvd", "Tipo di cd/dvd", "Data inserimento".
const std::vector<TitleField>& ListedTitleFields();
QStringList TitleFieldTexts(const TitleRecord& title, const std::vector<TitleField>& fields,
                            const QHash<qint64, QString>& typeNames);

inline const QString kTitleCaption = QStringLiteral(QT_TRANSLATE_NOOP("TitleField", "Titolo cd/dvd"));
