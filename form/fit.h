#pragma once

#include <functional>

#include "twips.h"

// A window too large for the screen's work area (a high scale factor on a small screen) is
// drawn smaller until it fits, down to a scale at which its smallest text stays legible.

// The smallest scale a window is drawn at: its 14.25-point captions stay above 7 points.
inline constexpr double kSmallestFitScale = 0.5;

// FitScale gives the factor, from kSmallestFitScale to 1, by which a client area of
// `clientWidth` × `clientHeight` pixels at its layout's size is drawn so that the window fits
// a work area of `availableWidth` × `availableHeight` pixels; `extraWidth` and `extraHeight` are
// what the window adds around its client area (frame, title bar, menu bar), which keeps its
// size. 1 when the window fits as it is.
double FitScale(int clientWidth, int clientHeight, int extraWidth, int extraHeight,
                int availableWidth, int availableHeight);

// KeepInside gives where a span of `size` pixels placed at `wanted` starts once it is moved, as
// little as it takes, to lie within the `available` pixels from `first`; at `first` when it is
// larger than that. A window drawn smaller to fit is kept wholly on the work area.
int KeepInside(int wanted, int size, int first, int available);

// FitDpi gives the DPI to lay out a window at so that it fits its screen's work area: `dpi`,
// the screen's own, when the window fits at it, else the largest lower one at which it does,
// by FitScale's rule and floor. `client` is the window's client area in twips, `frame` what its
// frame, title bar and menu bar add in pixels (at `dpi`), `work` the work area in pixels.
// Everything in the window, its fonts too, is laid out at that DPI, so it is smaller but
// whole: no control and no digit runs off the screen.
int FitDpi(int dpi, TwipsSize client, int frameWidth, int frameHeight, int workWidth,
           int workHeight);

// A computed amount wider than its box is lettered smaller until it fits, never cut: cut at
// the left, "200,000,000,000,238,752" would read as a smaller amount. The typed amount is not
// fitted: its box scrolls to the cursor, as a text box does.

// The share of a box's text area a fitted amount fills, as a fraction: some room is left to
// spare at the left, so that it does not read as cut.
inline constexpr int kAmountRoomNumerator = 19;
inline constexpr int kAmountRoomDenominator = 20;
// The smallest size an amount is lettered at, in pixels: no floor of legibility, since a cut
// amount misleads where a tiny one only asks for a closer look (or its tooltip, its 复制).
inline constexpr int kSmallestAmountPixels = 1;

// AmountRoom gives how many pixels of a text area `area` pixels wide a fitted amount fills.
constexpr int AmountRoom(int area) { return area * kAmountRoomNumerator / kAmountRoomDenominator; }

// FitAmountPixels gives the size, in pixels, at which a computed amount is lettered in a box
// whose font is `pixels` high and whose text area is `area` pixels wide. `measure(size)` gives
// the text's width lettered at `size` pixels, in the view's own font. `pixels` when the text
// fits AmountRoom of the area at it; else the largest smaller size at which it fits, found from
// its width in proportion and then a pixel at a time (glyph widths are whole pixels, so a width
// does not shrink quite in step), but never below kSmallestAmountPixels.
int FitAmountPixels(int pixels, int area, const std::function<int(int)>& measure);
