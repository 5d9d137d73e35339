#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// A colour as the window stores it: 0x00BBGGRR for an RGB colour, or 0x800000nn for the
// system colour with index nn. Recalculate compares these whole values, never the colours
// they stand for.
struct ColorValue {
    std::uint32_t value;

    friend constexpr bool operator==(ColorValue, ColorValue) = default;
};

inline constexpr std::uint32_t kSystemColorFlag = 0x80000000;

// Whether `color` names a system colour.
constexpr bool IsSystemColor(ColorValue color) { return (color.value & kSystemColorFlag) != 0; }

// The system colours the window uses, the roles a front-end gives its own colours for; the
// values are the indices a stored colour carries.
enum class SystemColor : std::uint32_t {
    WindowBackground = 5,
    WindowText = 8,
    ActiveBorder = 10,
    ButtonFace = 15,
    ButtonText = 18,
};

// The system colour that `color` names; a value of SystemColor only where IsSystemColor.
constexpr SystemColor SystemColorOf(ColorValue color) {
    return static_cast<SystemColor>(color.value & ~kSystemColorFlag);
}
constexpr ColorValue ValueOf(SystemColor color) {
    return {kSystemColorFlag | static_cast<std::uint32_t>(color)};
}

inline constexpr ColorValue kWindowBackground = ValueOf(SystemColor::WindowBackground);
inline constexpr ColorValue kWindowText = ValueOf(SystemColor::WindowText);
inline constexpr ColorValue kActiveBorder = ValueOf(SystemColor::ActiveBorder);
inline constexpr ColorValue kButtonFace = ValueOf(SystemColor::ButtonFace);
inline constexpr ColorValue kButtonText = ValueOf(SystemColor::ButtonText);

// Each role by name, for a front-end that names its colours: the page's style sheet.
struct ColourRole {
    SystemColor role;
    std::string_view name;
};
inline constexpr std::array<ColourRole, 5> kColourRoles = {{
    {SystemColor::WindowBackground, "WindowBackground"},
    {SystemColor::WindowText, "WindowText"},
    {SystemColor::ActiveBorder, "ActiveBorder"},
    {SystemColor::ButtonFace, "ButtonFace"},
    {SystemColor::ButtonText, "ButtonText"},
}};

// The active window border's colour where a platform has none of its own (the Qt window, the
// page): the light grey that classic desktops gave it.
inline constexpr ColorValue kActiveBorderGrey{0x00C8D0D4};
