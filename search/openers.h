#pragma once

// How other windows open the search window; its class stays private to its folder.

class QWidget;
class SharedState;

// Opens the search window over parent.
void OpenSearchWindow(SharedState& state, QWidget* parent);
