/*
 * Describes the fields of a title in one table and turns their values into text. InfoOf finds a
 * field's row by its enum value, and KindOf, IsFixedWidth and IsTextField answer from that row.
 * TitlePlainText gives the raw text of a value; TitleFieldText adds the type's name and trims
 * padding, and TitleFieldTexts calls it for a list of fields. Captions are stored untranslated and
 * serve as keys; ShownCaption translates them for display.
 */
#include "data/title_fields.h"

#include <QCoreApplication>

#include "common/formats.h"
#include "data/types.h"

const std::vector<TitleFieldInfo>& TitleFields() {
    // The rows must follow the order of the TitleField enum, because InfoOf uses the enum value as
    // the index. QT_TRANSLATE_NOOP only marks a caption for translation and leaves the string as
    // it is.
    static const std::vector<TitleFieldInfo> fields = {
        {TitleField::Id, QStringLiteral(QT_TRANSLATE_NOOP("TitleField", "ID")), QStringLiteral("IDMateriale"),
         25, FieldKind::Number, false},
        {TitleField::Quantity, QStringLiteral(QT_TRANSLATE_NOOP("TitleField", "Q.")),
         QStringLiteral("Quantita"), 30, FieldKind::Number, true},
        {TitleField::Numbering, QStringLiteral(QT_TRANSLATE_NOOP("TitleField", "Numerazione")),
         QStringLiteral("Numerazione"), 75, FieldKind::PaddedText, true},
        {TitleField::Marker, QStringLiteral(QT_TRANSLATE_NOOP("TitleField", "Marcatore")),
         QStringLiteral("Marcatore"), 130, FieldKind::PaddedText, true},
        {TitleField::Title, kTitleCaption, QStringLiteral("Titolo"), 175, FieldKind::Text, false},
        {TitleField::Type, QStringLiteral(QT_TRANSLATE_NOOP("TitleField", "Tipo di cd/dvd")),
         QStringLiteral("Tipo"), 100, FieldKind::TypeRef, true},
        {TitleField::Entered, QStringLiteral(QT_TRANSLATE_NOOP("TitleField", "Data inserimento")),
         QStringLiteral("DataInserimento"), 115, FieldKind::Moment, true},
        {TitleField::Rating, QStringLiteral(QT_TRANSLATE_NOOP("TitleField", "Voto")), QStringLiteral("Voto"),
         60, FieldKind::Number, true},
        {TitleField::Notes, QStringLiteral(QT_TRANSLATE_NOOP("TitleField", "Note e commenti")),
         QStringLiteral("Nota"), 150, FieldKind::LongText, true},
    };
    return fields;
}

const TitleFieldInfo& InfoOf(TitleField field) {
    // at() throws std::out_of_range for a value with no row, where [] would read past the end.
    return TitleFields().at(static_cast<size_t>(field));
}

// The context has to match the one in the table's QT_TRANSLATE_NOOP marks. A caption with no
// translation comes back unchanged.
QString ShownCaption(const QString& caption) {
    return QCoreApplication::translate("TitleField", caption.toUtf8().constData());
}

// Compares with the untranslated caption, so the result of ShownCaption may not be found. The
// pointer leads into the static table and is not the caller's to delete.
const TitleFieldInfo* FieldByCaption(const QString& caption) {
    for (const TitleFieldInfo& info : TitleFields())
        if (info.caption == caption) return &info;
    return nullptr;
}

// typeText is used for TitleField::Type alone; the record itself holds just the type's number.
QString TitlePlainText(const TitleRecord& t, TitleField field, const QString& typeText) {
    switch (field) {
        case TitleField::Id:
            return QString::number(t.id);
        case TitleField::Quantity:
            return QString::number(t.quantita);
        case TitleField::Numbering:
            return t.numerazione;
        case TitleField::Marker:
            return t.marcatore;
        case TitleField::Title:
            return t.titolo;
        case TitleField::Type:
            return typeText;
        case TitleField::Entered:
            return FormatDateTime(t.data);
        case TitleField::Rating:
            return FormatGeneral(t.voto);
        case TitleField::Notes:
            return t.nota;
    }
    return QString();
}

bool IsFixedWidth(TitleField field) {
    return KindOf(field) == FieldKind::PaddedText;
}

// A type is shown by name, yet its kind is TypeRef, so it does not count as text here.
bool IsTextField(TitleField field) {
    const FieldKind kind = KindOf(field);
    return kind == FieldKind::Text || kind == FieldKind::PaddedText || kind == FieldKind::LongText;
}

QString TitleFieldText(const TitleRecord& t, TitleField field, const QHash<qint64, QString>& typeNames,
                       bool keepPadding) {
    const QString text =
        TitlePlainText(t, field, field == TitleField::Type ? ShownTypeNameOr(typeNames, t.tipo) : QString());
    // Only PaddedText loses its trailing blanks; those in a title or a note are kept.
    return keepPadding || !IsFixedWidth(field) ? text : WithoutTrailingBlanks(text);
}

QString TypicalText(TitleField field) {
    // Seven digits: a catalogue of millions of titles shows its numbers whole.
    if (field == TitleField::Id) return QStringLiteral("9999999");
    switch (KindOf(field)) {
        case FieldKind::Number:
            return QStringLiteral("99");
        case FieldKind::Moment:
            // Day, month, hour, minute and second all have two digits here, so the sample is not
            // shortened by a one-digit part.
            return FormatDateTime(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
        default:
            return QString();
    }
}

// The table's first seven fields in the same order, without Rating and Notes.
const std::vector<TitleField>& ListedTitleFields() {
    static const std::vector<TitleField> fields = {
        TitleField::Id,    TitleField::Quantity, TitleField::Numbering, TitleField::Marker,
        TitleField::Title, TitleField::Type,     TitleField::Entered};
    return fields;
}

// The texts stand in the order of fields, one for each, so a caller can match them by position.
// Padding is trimmed, as keepPadding stays at its default.
QStringList TitleFieldTexts(const TitleRecord& title, const std::vector<TitleField>& fields,
                            const QHash<qint64, QString>& typeNames) {
    QStringList texts;
    for (TitleField field : fields) texts.append(TitleFieldText(title, field, typeNames));
    return texts;
}
