#pragma once

#include <QIcon>

// The program's icon, drawn here so that every window shows it without an image plugin; the
// desktop's copy, resources/discarium.svg, draws the same picture.
QIcon AppIcon();
