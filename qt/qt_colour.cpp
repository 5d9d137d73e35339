/*
 * Turns a form colour into a QColor, unpacking a plain value byte by byte and taking system
 * colours from the palette's active group, whether or not the window is active.
 */
#include "qt_colour.h"

#include <QColor>
#include <QPalette>

QColor ToQColor(ColorValue color, const QPalette& system) {
    if (!IsSystemColor(color)) {
        // Red is the lowest byte: 0x0080FF gives red 255, green 128, blue 0.
        return QColor(color.value & 0xFF, (color.value >> 8) & 0xFF, (color.value >> 16) & 0xFF);
    }
    switch (SystemColorOf(color)) {
        case SystemColor::WindowBackground:
            return system.color(QPalette::Active, QPalette::Base);
        case SystemColor::WindowText:
            return system.color(QPalette::Active, QPalette::Text);
        case SystemColor::ActiveBorder:
            return ToQColor(kActiveBorderGrey, system);
        case SystemColor::ButtonFace:
            return system.color(QPalette::Active, QPalette::Button);
        case SystemColor::ButtonText:
            return system.color(QPalette::Active, QPalette::ButtonText);
    }
    return {};
}
