/*
 * Shrinks a window or an amount to the space it has. FitDpi and FitAmountPixels both start from a
 * proportional estimate and then correct it pixel by pixel, since rounded sizes do not scale
 * exactly. Both stop at a floor, even if the result is still too large there.
 */
#include "fit.h"

#include <algorithm>
#include <cmath>

double FitScale(int clientWidth, int clientHeight, int extraWidth, int extraHeight,
                int availableWidth, int availableHeight) {
    if (clientWidth <= 0 || clientHeight <= 0) return 1;
    const double across = static_cast<double>(availableWidth - extraWidth) / clientWidth;
    const double down = static_cast<double>(availableHeight - extraHeight) / clientHeight;
    return std::clamp(std::min(across, down), kSmallestFitScale, 1.0);
}

int KeepInside(int wanted, int size, int first, int available) {
    const int last = first + available - size;
    // Without this return, an oversized span would give std::clamp a lower bound above its upper
    // one, which is undefined.
    if (last < first) return first;
    return std::clamp(wanted, first, last);
}

int FitDpi(int dpi, TwipsSize client, int frameWidth, int frameHeight, int workWidth,
           int workHeight) {
    const double scale =
        FitScale(TwipsToPixels(client.width, dpi), TwipsToPixels(client.height, dpi), frameWidth,
                 frameHeight, workWidth, workHeight);
    const int smallest = static_cast<int>(std::ceil(dpi * kSmallestFitScale));
    int fit = static_cast<int>(dpi * scale);
    // Each size is rounded to whole pixels at the new DPI, which can still leave it a pixel over.
    while (fit > smallest && (TwipsToPixels(client.width, fit) + frameWidth > workWidth ||
                              TwipsToPixels(client.height, fit) + frameHeight > workHeight)) {
        --fit;
    }
    // At 97 DPI and scale 0.5, fit truncates to 48 while smallest rounds up to 49, so the floor
    // wins.
    return std::max(fit, smallest);
}

int FitAmountPixels(int pixels, int area, const std::function<int(int)>& measure) {
    const int room = AmountRoom(area);
    const int width = measure(pixels);
    if (width <= room || pixels <= kSmallestAmountPixels) return pixels;
    // Here width exceeds room, so a positive room rules out division by zero: 20 pixels, room 95
    // and width 120 give 15.
    const long long proportional = room > 0 ? static_cast<long long>(pixels) * room / width : 0;
    int size =
        static_cast<int>(std::clamp<long long>(proportional, kSmallestAmountPixels, pixels - 1));
    while (size + 1 < pixels && measure(size + 1) <= room) ++size;
    while (size > kSmallestAmountPixels && measure(size) > room) --size;
    return size;
}
