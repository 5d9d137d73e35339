#pragma once

#include <cmath>

// Twips are 1/1440 inch, so 15 make one device-independent pixel (Qt scales those to the
// screen). TwipsToPixels rounds to the nearest pixel; a whole number of twips is never
// exactly half way, so no tie arises from the layout.
inline constexpr int kTwipsPerPixel = 15;

inline int TwipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}
