// Prints one scenario of the table as JSON, its steps the primitives the reader makes of the
// written ones, for the web driver (tests/web/scenarios.js): the page is driven by the same
// reader as every window, and the driver in JavaScript only performs primitives.
//   scenario_json FOLDER NAME
//   scenario_json --walk [SEED [ACTIONS]]   the form's random walk, as one scenario
// Exit status: 0 printed, 2 no such scenario or a bad table (the fault on standard error).

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "fake_window.h"
#include "scenario_table.h"

namespace {

// A JSON string: the text's UTF-8 as it is, quotes, backslashes and control characters escaped.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string List(const std::vector<std::string>& items) {
    std::string out = "[";
    for (const std::string& item : items) out += (out.size() > 1 ? "," : "") + Quoted(item);
    return out + "]";
}

// The scenario as JSON: its name, the drivers that cannot run it, its primitive steps.
std::string Json(const scenarios::Scenario& scenario) {
    std::string out = "{\"name\":" + Quoted(scenario.name) + ",\"unsupported\":{";
    bool first = true;
    for (const auto& [driver, reason] : scenario.unsupported) {
        out += (first ? "" : ",") + Quoted(driver) + ":" + Quoted(reason);
        first = false;
    }
    out += "},\"steps\":[";
    first = true;
    for (const scenarios::Step& step : scenario.steps) {
        out += first ? "\n" : ",\n";
        first = false;
        out += "{\"verb\":" + Quoted(step.verb) + ",\"aspect\":" + Quoted(step.aspect) +
               ",\"names\":" + List(step.names) + ",\"text\":" + Quoted(step.text) +
               ",\"parts\":" + List(step.Parts()) + ",\"words\":" + List(step.Words()) +
               ",\"continued\":" + (step.continued ? "true" : "false") +
               ",\"source\":" + Quoted(step.source) + ",\"where\":" + Quoted(scenarios::Where(step)) + "}";
    }
    return out + "]}\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--walk") {
        const std::uint32_t seed = scenarios::WalkSeed(argc > 2 ? argv[2] : nullptr);
        scenarios::Scenario walk;
        walk.name = "walk_" + std::to_string(seed);
        walk.steps = fake::RandomWalk(seed, argc > 3 ? std::atoi(argv[3]) : 400);
        std::cout << Json(walk);
        return std::cout ? 0 : 2;
    }
    if (argc != 3) {
        std::cerr << "usage: scenario_json FOLDER NAME | --walk [SEED [ACTIONS]]\n";
        return 2;
    }
    const std::string name = argv[2];
    std::string error;
    const std::vector<scenarios::Scenario> table = scenarios::ReadFolder(argv[1], error);
    if (!error.empty()) {
        std::cerr << error << "\n";
        return 2;
    }
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const scenarios::Scenario& s) { return s.name == name; });
    if (found == table.end()) {
        std::cerr << "no scenario " << name << " in " << argv[1] << "\n";
        return 2;
    }
    std::cout << Json(*found);
    return std::cout ? 0 : 2;
}
