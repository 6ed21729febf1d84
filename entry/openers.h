#pragma once

// How other windows open the windows of this folder; their classes stay private to it.

class QWidget;
class SharedState;
struct ChosenTitle;

// Opens the window over parent; true when the main list should be reloaded: titles were added,
// or the window was left otherwise than by "&Chiudi".
bool OpenMultiAdd(SharedState& state, QWidget* parent);
// Opens the card on a title over parent; true unless the card answered abort.
bool OpenTitleCard(SharedState& state, const ChosenTitle& title, QWidget* parent);
// Shows the types manager modally over parent.
void OpenTypeManager(SharedState& state, QWidget* parent);
