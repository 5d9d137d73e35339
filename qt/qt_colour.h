#pragma once

#include "colour.h"

class QColor;
class QPalette;

// ToQColor gives the colour that `color` stands for. System colours come from `system` (the
// application's palette): 5 is Base, 8 Text, 15 Button, 18 ButtonText; 10, the active window
// border, has no palette role and is a fixed light grey. A system index not listed here gives
// an invalid QColor.
QColor ToQColor(ColorValue color, const QPalette& system);
