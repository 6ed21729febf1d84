#pragma once

// How other windows open the advanced settings; the classes stay private to their folder.

class QWidget;
class SharedState;

// What the main window does once the advanced settings close.
enum class AdvancedOutcome {
    GoOn,          // refresh its lists and carry on
    EndAtOnce,     // the catalogue moved: end without the closing steps
    CloseProgram,  // a backup was restored: close as the user would
};

// Shows the advanced settings modally over parent.
AdvancedOutcome OpenAdvancedSettings(SharedState& state, QWidget* parent);
