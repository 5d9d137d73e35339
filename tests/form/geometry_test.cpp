// Twips to pixels at a DPI, and the start position in twips.

#include <gtest/gtest.h>

#include "twips.h"

namespace {

TEST(TwipsToPixels, RoundsToTheNearestPixelAtTheGivenDpi) {
    struct Case {
        double twips;
        int dpi;
        int pixels;
    };
    const Case cases[] = {
        // 15 twips a pixel at 96 DPI: the client area and the start position on 1024 x 768.
        {10395, 96, 693},
        {5955, 96, 397},
        {2930, 96, 195},
        {2880, 96, 192},
        {-255, 96, -17},
        // 10 twips a pixel at 144 DPI; a half goes away from zero.
        {10395, 144, 1040},
        {-2935, 144, -294},
        {7665, 120, 639},
        {0, 144, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi;
    }
    EXPECT_EQ(PixelsToTwips(1024), 15360);
    EXPECT_EQ(PixelsToTwips(1024, 144), 10240);
}

TEST(LoadPositionTwips, HalvesWhatTheFixedSizeLeavesOfTheScreen) {
    struct Case {
        TwipsSize screen;
        TwipsPoint expected;
    };
    const Case cases[] = {
        {{15360, 11520}, {2930, 2880}},        // 1024 x 768
        {{28800, 16200}, {9650, 5220}},        // 1920 x 1080
        {{15361, 11521}, {2930.5F, 2880.5F}},  // a true division
        // Smaller than 9500 x 5760 twips: negative, not clamped.
        {{9000, 5250}, {-250, -255}},
    };
    for (const Case& c : cases) {
        const TwipsPoint p = LoadPositionTwips(c.screen);
        EXPECT_EQ(p.left, c.expected.left) << c.screen.width;
        EXPECT_EQ(p.top, c.expected.top) << c.screen.height;
    }
}

}  // namespace

// A window that fits its work area keeps the screen's DPI; one that does not is laid out at the
// largest DPI at which it fits, frame and all, but never below half the usual.
TEST(FitDpi, ScalesDownOnlyAsFarAsTheWorkAreaNeeds) {
    struct Case {
        int dpi, workWidth, workHeight, fit;
    };
    // The client area 10395 x 5955 twips, a frame of 16 x 60 pixels.
    const Case cases[] = {
        {96, 1280, 984, 96},    // fits as it is
        {144, 1280, 984, 144},  // 1040 + 16 wide
        {192, 1024, 728, 139},  // 1003 + 16 <= 1024; at 140, 1011 + 16 does not fit
        {192, 1280, 984, 175},  // 1263 + 16 <= 1280
        {192, 1280, 500, 106},  // the height decides: 438 + 60 <= 500
        {96, 300, 200, kSmallestFitDpi},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitDpi(c.dpi, {10395, 5955}, 16, 60, c.workWidth, c.workHeight), c.fit)
            << c.dpi << " DPI on " << c.workWidth << " x " << c.workHeight;
    }
}
