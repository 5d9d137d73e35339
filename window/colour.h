#pragma once

#include <cstdint>

class QColor;
class QPalette;

// A colour as the window stores it: 0x00BBGGRR for an RGB colour, or 0x800000nn for the
// system colour with index nn. Recalculate compares these whole values, never QColors.
struct ColorValue {
    std::uint32_t value;

    friend constexpr bool operator==(ColorValue, ColorValue) = default;
};

// The system colours the window uses.
inline constexpr ColorValue kWindowBackground{0x80000005};
inline constexpr ColorValue kWindowText{0x80000008};
inline constexpr ColorValue kActiveBorder{0x8000000A};
inline constexpr ColorValue kButtonFace{0x8000000F};
inline constexpr ColorValue kButtonText{0x80000012};

// ToQColor gives the colour that `color` stands for. System colours come from `system` (the
// application's palette): 5 is Base, 8 Text, 15 Button, 18 ButtonText; 10, the active window
// border, has no palette role and is a fixed light grey. A system index not listed here gives
// an invalid QColor.
QColor ToQColor(ColorValue color, const QPalette& system);
