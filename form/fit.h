#pragma once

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
