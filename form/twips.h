#pragma once

// Window geometry is kept in twips, 1/1440 inch: 15 to the pixel at 96 dots per inch.
inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kDefaultDpi = 96;

// TwipsToPixels gives `twips` in whole pixels at `dpi` (twips * dpi / 1440), the nearest one,
// halves away from zero. At 96 DPI a whole number of twips never lies half way.
int TwipsToPixels(double twips, int dpi = kDefaultDpi);

// PixelsToTwips gives `pixels` at `dpi` in twips.
double PixelsToTwips(int pixels, int dpi = kDefaultDpi);

// A rectangle in twips, measured from the top-left corner of the client area.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

// The same in whole pixels.
struct PixelRect {
    int left;
    int top;
    int width;
    int height;

    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

// ToPixels gives a rectangle in pixels at `dpi`: its corner's coordinates and its sides, each
// by TwipsToPixels, so that a side keeps its length wherever the rectangle stands.
PixelRect ToPixels(const TwipsRect& rect, int dpi = kDefaultDpi);

struct TwipsSize {
    float width;
    float height;
};

struct TwipsPoint {
    float left;
    float top;
};

struct PixelPoint {
    int x;
    int y;
};

// ToPixels gives a point in whole pixels at `dpi`, each coordinate by TwipsToPixels.
PixelPoint ToPixels(TwipsPoint point, int dpi = kDefaultDpi);

// ScreenTwips gives the size of a screen of `width` by `height` pixels at `dpi`, in twips.
TwipsSize ScreenTwips(int width, int height, int dpi = kDefaultDpi);

// LoadPositionTwips gives the window's left and top, in twips, for a screen of `screen` twips:
// (width - 9500) / 2 and (height - 5760) / 2 in single precision. The constants do not follow
// the window's size, so it stands somewhat right of and below the middle. On a screen smaller
// than that the position is negative and not clamped: the window starts partly off it.
TwipsPoint LoadPositionTwips(TwipsSize screen);
