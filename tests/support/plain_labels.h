#pragma once

#include <QString>

class QWidget;

// Empty when some label of window shows value and every label showing it is plain text, so that
// markup typed or stored in a value is read as written; otherwise what is wrong.
QString ValueShownAsWritten(const QWidget* window, const QString& value);
