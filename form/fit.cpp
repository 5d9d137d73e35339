#include "fit.h"

#include <algorithm>

double FitScale(int clientWidth, int clientHeight, int extraWidth, int extraHeight,
                int availableWidth, int availableHeight) {
    if (clientWidth <= 0 || clientHeight <= 0) return 1;
    const double across = static_cast<double>(availableWidth - extraWidth) / clientWidth;
    const double down = static_cast<double>(availableHeight - extraHeight) / clientHeight;
    return std::clamp(std::min(across, down), kSmallestFitScale, 1.0);
}

int KeepInside(int wanted, int size, int first, int available) {
    const int last = first + available - size;
    if (last < first) return first;
    return std::clamp(wanted, first, last);
}
