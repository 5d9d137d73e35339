#pragma once

// A window of plain values over the form's decisions: what a desktop toolkit does with each
// user action, and exactly the wired events that action raises (fake_window.cpp).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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

// A seeded random walk of user actions (characters of every kind typed, Backspace, Shift, Home,
// End, Tab, Shift+Tab, the three buttons, picks from the lists, arrow keys in a list, texts
// retyped into the settings, pastes of a line or of several, an input method's commits), each
// followed by what the form alone shows after it: the amount boxes' texts and the focus. Every
// window that runs it is compared with the form, and so with each other, on the same actions;
// one with no input method (`inputMethod` false) gets the same walk without the commits.
std::vector<scenarios::Step> RandomWalk(std::uint32_t seed, int actions, bool inputMethod = true);

// Runs the walk of `driver --walk [SEED [ACTIONS]]` (argv[2], argv[3]) on a window that
// `setUp` makes, as scenarios::RunNamed runs a scenario; prints the outcome, naming the seed,
// the action and the driver, and gives the exit status (0 held, 1 not).
int RunWalk(std::string_view driver, int argc, char** argv, bool inputMethod,
            const std::function<std::string()>& setUp, const scenarios::RunSteps& run);

}  // namespace fake
