#pragma once

#include <optional>

#include "data/titles.h"

// How other windows open the windows of this folder; their classes stay private to it.

class QString;
class QWidget;
class SharedState;

enum class LoanOutcome { NotLent, Lent };
// Checks that the chosen title (none when nothing is chosen) has media free to lend, saying why
// not when it has none, and opens the loan entry for them.
LoanOutcome OpenLoanEntry(SharedState& state, const std::optional<ChosenTitle>& chosen, QWidget* parent);

// Opens the loans register over parent with a caption ("Promemoria prestiti" but at start-up).
void OpenLoansRegister(SharedState& state, QWidget* parent, const QString& caption);
