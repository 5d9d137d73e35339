#pragma once

#include "colour.h"

class QColor;
class QPalette;

// ToQColor gives the colour that `color` stands for. System colours come from `system` (the
// application's palette): the window background is Base, window text Text, the button face
// Button, button text ButtonText; the active window border has no palette role and is the
// form's kActiveBorderGrey. A system colour that SystemColor does not name gives an invalid QColor.
QColor ToQColor(ColorValue color, const QPalette& system);
