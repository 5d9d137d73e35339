#pragma once

// A window of plain values over the form's decisions: what a desktop toolkit does with each
// user action, and exactly the wired events that action raises (fake_window.cpp).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scenario_table.h"

namespace fake {

// A freshly opened window, run one scenario step at a time.
class Session {
public:
    Session();
    ~Session();
    // Performs an action or checks an expectation; gives "" when it holds.
    std::string Run(const scenarios::Step& step);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A seeded random walk of user actions (characters typed, Backspace, Shift, Home, End, Tab,
// Shift+Tab, the three buttons, picks from the lists, arrow keys in a list), each followed by
// what the form alone shows after it: the amount boxes' texts and the focus. Every window that
// runs it is compared with the form, and so with each other, on the same actions.
std::vector<scenarios::Step> RandomWalk(std::uint32_t seed, int actions);

}  // namespace fake
