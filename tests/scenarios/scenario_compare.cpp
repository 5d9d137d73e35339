// The table's comparison of an expectation with what a window shows, for the web driver
// (tests/web/scenarios.js), built for node as a module (scenario-compare.js) that the driver
// loads once: the page's driver reads the page into a snapshot, and this holds it against the
// step, as Compare does for every other driver.
//
// The expectation comes as the line it was written as; the snapshot as lines of "FIELD VALUE",
// each value in the table's escapes (\n a line break, \\ a backslash): text1..3, enabled1..3
// (on or off), colour1..3, look1..3 (3d or flat), tip1..3, focus, note, combo, heard, announced
// (the boxes' names, spaced), clipboard, copy-item (one line an item, in order; none where the
// box's menu is its editing menu), edit-item (the same of an editing menu; none where the field
// has none), message, link (one line a link of the message, in order), sheet-row (none where the
// sheet has no such row), cut (none where the named box shows its whole text).

#include <sstream>
#include <string>

#include "scenario_table.h"

namespace {

std::string Unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            out += text[++i] == 'n' ? '\n' : text[i];
        } else {
            out += text[i];
        }
    }
    return out;
}

scenarios::Snapshot Parsed(const std::string& lines) {
    scenarios::Snapshot shown;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        const std::size_t space = line.find(' ');
        const std::string field = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : Unescaped(line.substr(space + 1));
        const char last = field.empty() ? '\0' : field.back();
        const std::size_t box = last >= '1' && last <= '3' ? static_cast<std::size_t>(last - '1') : 0;
        const std::string base = last >= '1' && last <= '3' ? field.substr(0, field.size() - 1) : field;
        if (base == "text") shown.boxes[box].text = value;
        if (base == "enabled") shown.boxes[box].enabled = value == "on";
        if (base == "colour") shown.boxes[box].colour = value;
        if (base == "look") shown.boxes[box].threeD = value == "3d";
        if (base == "tip") shown.boxes[box].tip = value;
        if (field == "focus") shown.focus = value;
        if (field == "note") shown.note = value;
        if (field == "combo") shown.combo = value;
        if (field == "heard") shown.heard = value;
        if (field == "clipboard") shown.clipboard = value;
        if (field == "message") shown.message = value;
        if (field == "sheet-row") shown.sheetRow = value;
        if (field == "cut") shown.cut = value;
        if (field == "link") shown.links.push_back(value);
        if (field == "edit-item") {
            if (!shown.editItems) shown.editItems.emplace();
            shown.editItems->push_back(value);
        }
        if (field == "copy-item") {
            if (!shown.copyItems) shown.copyItems.emplace();
            shown.copyItems->push_back(value);
        }
        if (field == "announced") {
            std::istringstream words(value);
            for (std::string word; words >> word;) shown.announced.push_back(word);
        }
    }
    return shown;
}

}  // namespace

// "" when the expectation `line` holds of the snapshot `shown`, else what was expected and
// what was shown (or what is wrong with the line).
extern "C" const char* zelmo_scenario_compare(const char* line, const char* shown) {
    static std::string result;
    std::string error;
    const std::vector<scenarios::Scenario> read =
        scenarios::ReadTable("scenario compared\n" + std::string(line) + "\n", "compared", error);
    if (!error.empty() || read.empty() || read[0].steps.size() != 1 ||
        read[0].steps[0].verb != "expect") {
        result = "not an expectation: " + std::string(line) + (error.empty() ? "" : " (" + error + ")");
    } else {
        result = scenarios::Compare(read[0].steps[0], Parsed(shown));
    }
    return result.c_str();
}
