// Prints one scenario of the table as JSON, its steps the primitives the reader makes of the
// written ones, for the web driver (tests/web/scenarios.js): the page is driven by the same
// reader as every window, and the driver in JavaScript only performs primitives.
//   scenario_json FOLDER NAME
// Exit status: 0 printed, 2 no such scenario or a bad table (the fault on standard error).

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: scenario_json FOLDER NAME\n";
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
    std::string out = "{\"name\":" + Quoted(found->name) + ",\"unsupported\":{";
    bool first = true;
    for (const auto& [driver, reason] : found->unsupported) {
        out += (first ? "" : ",") + Quoted(driver) + ":" + Quoted(reason);
        first = false;
    }
    out += "},\"steps\":[";
    first = true;
    for (const scenarios::Step& step : found->steps) {
        out += first ? "\n" : ",\n";
        first = false;
        out += "{\"verb\":" + Quoted(step.verb) + ",\"aspect\":" + Quoted(step.aspect) +
               ",\"names\":" + List(step.names) + ",\"text\":" + Quoted(step.text) +
               ",\"parts\":" + List(step.Parts()) + ",\"words\":" + List(step.Words()) +
               ",\"continued\":" + (step.continued ? "true" : "false") +
               ",\"where\":" + Quoted(scenarios::Where(step)) + "}";
    }
    std::cout << out << "]}\n";
    return std::cout ? 0 : 2;
}
