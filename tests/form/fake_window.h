#pragma once

// A window of plain values over the form's decisions: what a desktop toolkit does with each
// user action, and exactly the wired events that action raises (fake_window.cpp).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "colour.h"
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

// A box's back colour as the table names it: "known", "window" or "other".
std::string ColourWord(ColorValue colour);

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

// Runs a window's driver from its command line, `FOLDER NAME` (one scenario) or `--walk [SEED
// [ACTIONS]]`, each on a fresh Driver (its SetUp opens the window, its Run performs the steps,
// Driver::current names the one running) kept in `driver`.
template <typename Driver>
int RunDriver(std::string_view name, int argc, char** argv, bool inputMethod,
              std::unique_ptr<Driver>& driver) {
    const auto setUp = [&] {
        driver = std::make_unique<Driver>();
        Driver::current = driver.get();
        return driver->SetUp();
    };
    const auto run = [&](const std::vector<scenarios::Step>& steps, std::size_t& failed) {
        return driver->Run(steps, failed);
    };
    if (argc >= 2 && std::string_view(argv[1]) == "--walk") {
        return RunWalk(name, argc, argv, inputMethod, setUp, run);
    }
    return scenarios::RunNamed(argv[1], name, argv[2], setUp, run);
}

}  // namespace fake
