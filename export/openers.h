#pragma once

// How other windows open the export window; its class stays private to its folder.

class QWidget;
class SharedState;

// Shows the export window modally over parent.
void OpenExportWindow(SharedState& state, QWidget* parent);
