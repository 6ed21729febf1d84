#pragma once

// How other windows open the statistics window; its class stays private to its folder.

class QWidget;
class SharedState;

// Shows the statistics window modally over parent.
void OpenStatistics(SharedState& state, QWidget* parent);
