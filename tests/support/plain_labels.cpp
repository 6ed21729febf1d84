/*
 * Searches the labels under a window, hidden ones included, and reports those containing the value
 * whose format is not exactly Qt::PlainText, so Qt::AutoText counts as markup too.
 */
#include "tests/support/plain_labels.h"

#include <QLabel>

QString ValueShownAsWritten(const QWidget* window, const QString& value) {
    QStringList drawn;
    int shown = 0;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->text().contains(value)) continue;
        ++shown;
        if (label->textFormat() != Qt::PlainText) drawn.append(label->objectName());
    }
    if (shown == 0) return QStringLiteral("no label shows ") + value;
    if (!drawn.isEmpty()) return QStringLiteral("markup drawn by ") + drawn.join(u", ");
    return {};
}
