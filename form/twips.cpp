/*
 * Converts window geometry between twips and pixels, with rounding to whole pixels done in one
 * place, TwipsToPixels.
 */
#include "twips.h"

#include <cmath>

int TwipsToPixels(double twips, int dpi) {
    return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}

double PixelsToTwips(int pixels, int dpi) {
    // The cast comes first, so the division keeps fractions: 1 pixel at 200 DPI is 7.2 twips.
    return static_cast<double>(pixels) * kTwipsPerInch / dpi;
}

PixelRect ToPixels(const TwipsRect& rect, int dpi) {
    return {TwipsToPixels(rect.left, dpi), TwipsToPixels(rect.top, dpi),
            TwipsToPixels(rect.width, dpi), TwipsToPixels(rect.height, dpi)};
}

PixelPoint ToPixels(TwipsPoint point, int dpi) {
    return {TwipsToPixels(point.left, dpi), TwipsToPixels(point.top, dpi)};
}

TwipsSize ScreenTwips(int width, int height, int dpi) {
    return {static_cast<float>(PixelsToTwips(width, dpi)),
            static_cast<float>(PixelsToTwips(height, dpi))};
}

TwipsPoint LoadPositionTwips(TwipsSize screen) {
    // A 1920 by 1080 screen at 96 DPI is 28800 by 16200 twips, giving 9650 and 5220.
    return {(screen.width - 9500.0F) / 2.0F, (screen.height - 5760.0F) / 2.0F};
}
