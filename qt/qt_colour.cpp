#include "qt_colour.h"

#include <QColor>
#include <QPalette>

namespace {

// The grey of the active window border: the light grey that classic desktops used for it.
constexpr QRgb kActiveBorderGrey = qRgb(0xD4, 0xD0, 0xC8);

}  // namespace

QColor ToQColor(ColorValue color, const QPalette& system) {
    if (!IsSystemColor(color)) {
        return QColor(color.value & 0xFF, (color.value >> 8) & 0xFF, (color.value >> 16) & 0xFF);
    }
    switch (SystemColorIndex(color)) {
        case 5:
            return system.color(QPalette::Active, QPalette::Base);
        case 8:
            return system.color(QPalette::Active, QPalette::Text);
        case 10:
            return QColor(kActiveBorderGrey);
        case 15:
            return system.color(QPalette::Active, QPalette::Button);
        case 18:
            return system.color(QPalette::Active, QPalette::ButtonText);
        default:
            return {};
    }
}
