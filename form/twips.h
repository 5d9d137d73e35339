#pragma once

// Window geometry is kept in twips, 1/1440 inch: 15 to the pixel at 96 dots per inch.
inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kDefaultDpi = 96;

// TwipsToPixels gives `twips` in whole pixels at `dpi` (twips * dpi / 1440), the nearest one,
// halves away from zero. At 96 DPI a whole number of twips never lies half way.
int TwipsToPixels(double twips, int dpi = kDefaultDpi);

// PixelsToTwips gives `pixels` at `dpi` in twips.
double PixelsToTwips(int pixels, int dpi = kDefaultDpi);

struct TwipsSize {
    float width;
    float height;
};

struct TwipsPoint {
    float left;
    float top;
};

// LoadPositionTwips gives the window's left and top, in twips, for a screen of `screen` twips:
// (width - 9500) / 2 and (height - 5760) / 2 in single precision. The constants do not follow
// the window's size, so it stands somewhat right of and below the middle. On a screen smaller
// than that the position is negative and not clamped: the window starts partly off it.
TwipsPoint LoadPositionTwips(TwipsSize screen);
