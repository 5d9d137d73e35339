// Twips to pixels at a DPI, and the start position in twips.

#include <gtest/gtest.h>

#include <algorithm>

#include "fit.h"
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
// largest DPI at which it fits, frame and all, but never below half the screen's own.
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
        {96, 300, 200, 48},     // no smaller than half the screen's own
        {192, 300, 200, 96},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitDpi(c.dpi, {10395, 5955}, 16, 60, c.workWidth, c.workHeight), c.fit)
            << c.dpi << " DPI on " << c.workWidth << " x " << c.workHeight;
    }
}

namespace {

// The window is drawn smaller only when it does not fit, just enough, and never below the
// legible scale; the frame and menu bar around the client area keep their size.
TEST(FitScale, ShrinksAWindowThatDoesNotFitJustEnough) {
    const struct {
        int client[2];
        int extra[2];
        int available[2];
        double scale;
    } cases[] = {
        {{693, 397}, {8, 60}, {1280, 984}, 1.0},  // fits
        {{693, 397}, {8, 60}, {701, 457}, 1.0},   // exactly
        {{693, 397}, {8, 60}, {700, 457}, 692.0 / 693},
        {{1386, 794}, {16, 96}, {1280, 984}, 1264.0 / 1386},  // 2x on 1280x1024, by the width
        {{1386, 794}, {16, 96}, {2560, 700}, 604.0 / 794},    // by the height
        {{1386, 794}, {16, 96}, {320, 240}, kSmallestFitScale},
        {{0, 0}, {0, 0}, {10, 10}, 1.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(FitScale(c.client[0], c.client[1], c.extra[0], c.extra[1], c.available[0],
                                  c.available[1]),
                         c.scale)
            << c.available[0] << "x" << c.available[1];
    }
}

TEST(KeepInside, MovesASpanOntoTheAreaAsLittleAsItTakes) {
    EXPECT_EQ(KeepInside(100, 500, 0, 1280), 100);  // inside already
    EXPECT_EQ(KeepInside(900, 500, 0, 1280), 780);  // over the far edge
    EXPECT_EQ(KeepInside(-40, 500, 0, 1280), 0);    // over the near edge
    EXPECT_EQ(KeepInside(50, 500, 30, 1280), 50);
    EXPECT_EQ(KeepInside(10, 500, 30, 1280), 30);    // a work area that starts after a panel
    EXPECT_EQ(KeepInside(100, 1500, 30, 1280), 30);  // larger than the area: its start
}

// A computed amount is lettered at its box's size while it fits 19/20 of the text area, else at
// the largest smaller size that fits, whatever the font's widths do between sizes; the typed
// measure is the font's, so each row gives the widths a size letters the text at.
TEST(FitAmountPixels, LettersAWideAmountAtTheLargestSizeThatFits) {
    struct Case {
        const char* what;
        int pixels, area;
        int (*width)(int pixels);  // the text's width at a size
        int fit;
    };
    const Case cases[] = {
        {"fits as it is", 56, 500, [](int p) { return 8 * p; }, 56},  // 448 <= 475
        {"exactly the room", 56, 500, [](int) { return 475; }, 56},
        {"a pixel over the room", 56, 500, [](int p) { return p == 56 ? 476 : 8 * p; }, 55},
        {"in proportion", 56, 500, [](int p) { return 23 * p; }, 20},  // 460; 21 gives 483
        // Whole-pixel glyphs: the proportional size is still too wide, and steps down.
        {"wider than proportional", 56, 500, [](int p) { return 23 * p + 40; }, 18},
        // Narrower than proportional: the size steps up as far as it fits.
        {"narrower than proportional", 56, 500, [](int p) { return p > 30 ? 30 * p : 15 * p; }, 30},
        // No floor of legibility above a pixel, and never nothing: an area of none letters at it.
        {"far too wide", 56, 500, [](int p) { return 1000 * p; }, 1},
        {"no area", 56, 0, [](int p) { return p; }, 1},
        {"a font a pixel high", 1, 10, [](int) { return 100; }, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitAmountPixels(c.pixels, c.area, c.width), c.fit) << c.what;
    }
}

// Only sizes from the box's own down are measured: a view need make no font larger than its own.
TEST(FitAmountPixels, MeasuresNoSizeAboveTheBoxsOwn) {
    int largest = 0;
    FitAmountPixels(40, 300, [&](int p) {
        largest = std::max(largest, p);
        return p > 20 ? 100 * p : 5 * p;
    });
    EXPECT_EQ(largest, 40);
}

}  // namespace
