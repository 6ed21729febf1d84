/*
 * Two spin boxes whose typed text is judged by Check, read by ParseNumber and written back by
 * textFromValue. While the user types, validate lets Intermediate text stand and refuses Invalid
 * text; when the box is left, fixup turns what can be read into a value within the limits. These
 * steps must agree: what textFromValue writes has to pass validate.
 */
#include "ui/number_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <cmath>

#include "common/formats.h"
#include "data/jet.h"

namespace {
// Acceptable: a whole number text; Intermediate: on the way to one (a lone sign, a trailing mark,
// too many decimals); Invalid: anything else, a second mark or a grouping separator included.
QValidator::State Check(const QString& text, int decimals) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t == u'-' || t == u'+') return QValidator::Intermediate;
    int marks = 0, afterMark = 0, digits = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if ((c == u'-' || c == u'+') && i == 0) continue;
        if (c == u'.' || c == u',') {
            if (++marks > 1) return QValidator::Invalid;
            continue;
        }
        if (!c.isDigit() || c.unicode() > 0x7f) return QValidator::Invalid;
        ++digits;
        if (marks) ++afterMark;
    }
    // With two decimals "7,5" is Acceptable, while "7," and "7,125" are Intermediate; "1.234,5"
    // never gets this far, its second mark being Invalid.
    if (!digits) return QValidator::Intermediate;
    if (marks && (afterMark == 0 || afterMark > decimals)) return QValidator::Intermediate;
    return QValidator::Acceptable;
}

// Returns true once it has put in the language's mark for the keypad's decimal key; the caller
// must then not pass the key on, or the spin box would handle it as well.
bool TypeDecimalMark(QLineEdit* edit, QKeyEvent* event) {
    const bool keypadMark =
        (event->modifiers() & Qt::KeypadModifier) &&
        (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma || event->key() == Qt::Key_Delete);
    if (!keypadMark || event->text().isEmpty()) return false;
    edit->insert(QLocale().decimalPoint());
    return true;
}
}  // namespace

DecimalBox::DecimalBox(QWidget* parent) : QDoubleSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

QValidator::State DecimalBox::validate(QString& text, int&) const {
    const QValidator::State state = Check(text, decimals());
    if (state != QValidator::Acceptable) return state;
    const double value = valueFromText(text);
    // Out of range is Intermediate, not Invalid, so that in a box from 10 to 100 the "2" of "25"
    // can be typed.
    return value < minimum() || value > maximum() ? QValidator::Intermediate : state;
}

double DecimalBox::valueFromText(const QString& text) const {
    // Unreadable text keeps the current value.
    return ParseNumber(text).value_or(value());
}

QString DecimalBox::textFromValue(double value) const {
    QLocale locale;
    // A grouping separator would make the box's own text Invalid: "1.234,50" has two marks.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals());
}

void DecimalBox::fixup(QString& text) const {
    // In a box up to 100, "250" becomes 100; text that is no number is left as it is.
    if (const auto number = ParseNumber(text))
        text = textFromValue(std::clamp(*number, minimum(), maximum()));
}

void DecimalBox::keyPressEvent(QKeyEvent* event) {
    if (!TypeDecimalMark(lineEdit(), event)) QDoubleSpinBox::keyPressEvent(event);
}

WholeNumberBox::WholeNumberBox(QWidget* parent) : QSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

QValidator::State WholeNumberBox::validate(QString& text, int&) const {
    QValidator::State state = Check(text, 15);
    if (state != QValidator::Acceptable) return state;
    // A fraction is on its way to a whole number: fixup rounds it when the box is left.
    if (text.contains(u'.') || text.contains(u',')) return QValidator::Intermediate;
    const auto number = ParseNumber(text);
    return !number || *number < minimum() || *number > maximum() ? QValidator::Intermediate : state;
}

int WholeNumberBox::valueFromText(const QString& text) const {
    const auto number = ParseNumber(text);
    if (!number) return value();
    // Half-even rounding gives 6 for "6.5" and 8 for "7.5". The clamp works in 64 bits and before
    // the cast, so 3000000000 lands on the maximum instead of overflowing int.
    return static_cast<int>(std::clamp<qint64>(jet::RoundHalfEven(*number), minimum(), maximum()));
}

QString WholeNumberBox::textFromValue(int value) const {
    return QString::number(value);
}

void WholeNumberBox::fixup(QString& text) const {
    if (ParseNumber(text)) text = textFromValue(valueFromText(text));
}

void WholeNumberBox::keyPressEvent(QKeyEvent* event) {
    if (!TypeDecimalMark(lineEdit(), event)) QSpinBox::keyPressEvent(event);
}
