// The scenario table's driver for the form alone, over the window of plain values of
// fake_window.h.
//
//   form_scenarios FOLDER NAME
//   form_scenarios --walk [SEED [ACTIONS]]   prints the random walk as a scenario of the table

#include <cstdlib>
#include <iostream>
#include <string>
#include <optional>

#include "fake_window.h"

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--walk") {
        const std::uint32_t seed = scenarios::WalkSeed(argc > 2 ? argv[2] : nullptr);
        std::cout << "scenario walk_" << seed << "\n";
        for (const scenarios::Step& step : fake::RandomWalk(seed, argc > 3 ? std::atoi(argv[3]) : 400)) {
            if (!step.continued) std::cout << "  " << step.source << "\n";
        }
        return 0;
    }
    if (argc != 3) {
        std::cerr << "usage: form_scenarios FOLDER NAME\n";
        return 2;
    }
    std::optional<fake::Session> window;
    return scenarios::RunNamed(
        argv[1], "form", argv[2], [&] { return window.emplace(), std::string(); },
        scenarios::EachStep([&](const scenarios::Step& step) { return window->Run(step); }));
}
