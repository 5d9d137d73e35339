/*
 * Converts a ColorValue to a QColor: a plain value is unpacked by bytes, a system colour comes
 * from the active group of the caller's palette, or from the fixed grey for the border.
 */
#include "qt_colour.h"

#include <QColor>
#include <QPalette>

namespace {

// The grey of the active window border: the light grey that classic desktops used for it.
constexpr QRgb kActiveBorderGrey = qRgb(0xD4, 0xD0, 0xC8);

}  // namespace

QColor ToQColor(ColorValue color, const QPalette& system) {
    if (!IsSystemColor(color)) {
        // Red is the lowest byte, the reverse of QRgb: 0x0000FF gives red, 0xFF0000 blue.
        return QColor(color.value & 0xFF, (color.value >> 8) & 0xFF, (color.value >> 16) & 0xFF);
    }
    switch (SystemColorOf(color)) {
        case SystemColor::WindowBackground:
            return system.color(QPalette::Active, QPalette::Base);
        case SystemColor::WindowText:
            return system.color(QPalette::Active, QPalette::Text);
        case SystemColor::ActiveBorder:
            return QColor(kActiveBorderGrey);
        case SystemColor::ButtonFace:
            return system.color(QPalette::Active, QPalette::Button);
        case SystemColor::ButtonText:
            return system.color(QPalette::Active, QPalette::ButtonText);
    }
    // A system colour without a case above gives an invalid QColor.
    return {};
}
