#pragma once

// How other windows open the about window; its class stays private to its folder.

class QWidget;

// Shows the about window modally over parent, centred on the desktop.
void OpenAboutWindow(QWidget* parent);
