#pragma once

#include <cstdint>

// A colour as the window stores it: 0x00BBGGRR for an RGB colour, or 0x800000nn for the
// system colour with index nn. Recalculate compares these whole values, never the colours
// they stand for.
struct ColorValue {
    std::uint32_t value;

    friend constexpr bool operator==(ColorValue, ColorValue) = default;
};

inline constexpr std::uint32_t kSystemColorFlag = 0x80000000;

// Whether `color` names a system colour, and which.
constexpr bool IsSystemColor(ColorValue color) { return (color.value & kSystemColorFlag) != 0; }
constexpr int SystemColorIndex(ColorValue color) {
    return static_cast<int>(color.value & ~kSystemColorFlag);
}

// The system colours the window uses, by their indices: 5 window background, 8 window text,
// 10 active window border, 15 button face, 18 button text.
inline constexpr ColorValue kWindowBackground{0x80000005};
inline constexpr ColorValue kWindowText{0x80000008};
inline constexpr ColorValue kActiveBorder{0x8000000A};
inline constexpr ColorValue kButtonFace{0x8000000F};
inline constexpr ColorValue kButtonText{0x80000012};
