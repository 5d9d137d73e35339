/*
 * Turns a key or wheel step into the list index to pick, and a browser's wheel distance into the
 * units WheelTurns gathers; no state is kept here.
 */
#include "list_steps.h"

#include <algorithm>
#include <cmath>

std::optional<std::size_t> NamedItem(std::span<const std::string_view> items,
                                     std::string_view text) {
    const auto found = std::find(items.begin(), items.end(), text);
    if (found == items.end()) return std::nullopt;
    return static_cast<std::size_t>(found - items.begin());
}

std::optional<std::size_t> StepList(ListKey key, std::size_t count,
                                    std::optional<std::size_t> named,
                                    std::optional<std::size_t> picked) {
    // Must come before `count - 1`, which would wrap round to a huge index for an empty list.
    if (count == 0) return std::nullopt;
    const std::size_t last = count - 1;
    const std::optional<std::size_t> start = named ? named : picked;
    std::size_t to = 0;
    switch (key) {
        case ListKey::PageUp:
            to = 0;
            break;
        case ListKey::PageDown:
            to = last;
            break;
        case ListKey::Up:
        case ListKey::WheelUp:
            // Clamping first lets a stale pick of 7 in a list of 4 step to 2.
            to = start ? std::min(*start, last) : 0;
            if (to > 0) --to;
            break;
        case ListKey::Down:
        case ListKey::WheelDown:
            // Without a start, `to` stays 0, the first item.
            if (start) to = *start < last ? *start + 1 : last;
            break;
    }
    // Compares with `named`, not `start`, so landing on the old pick still replaces unmatched
    // text.
    if (named && *named == to) return std::nullopt;
    return to;
}

int PageWheelDelta(double deltaY, WheelUnit unit) {
    // NaN would pass through the clamp and give lround no valid result.
    if (!std::isfinite(deltaY)) return 0;
    double notches = 0;
    switch (unit) {
        case WheelUnit::Pixels:
            // 50 pixels become -60, so two such events complete one WheelDown notch.
            notches = deltaY / 100;
            break;
        case WheelUnit::Lines:
            notches = deltaY / 3;
            break;
        case WheelUnit::Pages:
            notches = deltaY;
            break;
    }
    // A turn far past any wheel's stays within an int.
    return static_cast<int>(std::lround(std::clamp(-notches * WheelTurns::kNotch, -1e6, 1e6)));
}
