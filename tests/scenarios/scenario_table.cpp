/*
 * Reads scenario tables from text, rewrites their actions as primitive key steps, and checks what
 * a window shows against the expectations. RunNamed is the way in for a driver: it reads the
 * folder, finds one scenario, and hands its steps to the driver's run function, which EachStep can
 * build from a function for a single step. Reading goes from ReadFolder through ReadTable to
 * Primitives, so drivers get expanded steps. Compare stands apart and needs only a step and a
 * Snapshot. Faults travel as strings, an empty one meaning that all is well, and the only shared
 * state is the two constant word-count tables.
 */
#include "scenario_table.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

namespace scenarios {
namespace {

// How many words each verb takes before its text; an expect's aspect counts as one of them.
const std::map<std::string, int, std::less<>> kActions = {
    {"click", 1},   {"focus", 1},   {"type", 0},    {"retype", 0}, {"key", 0},
    {"press", 0},   {"release", 0}, {"hold", 1},    {"pick", 1},   {"paste", 0},
    {"compose", 0}, {"commit", 0},  {"copy", 1},    {"clip", 0},   {"edit-menu", 1},
    {"repeat", 0},  {"set", 1},     {"drop", 1},    {"middle", 1}, {"wheel", 1},
    {"double-click", 1},
};
// The words an aspect takes after its own name: `expect tip Text1 hello` gives the aspect tip, the
// names [Text1] and the text "hello". An aspect added here needs a branch in Compare too, or its
// steps read well and then fail there.
const std::map<std::string, int, std::less<>> kAspects = {
    {"texts", 0},     {"enabled", 0},   {"colours", 0},    {"looks", 0},   {"focus", 0},
    {"note", 0},      {"combo", 1},     {"tip", 1},        {"reasons", 0}, {"heard", 1},
    {"announced", 0}, {"clipboard", 0}, {"copy-items", 1}, {"message", 0}, {"sheet-row", 1},
    {"whole", 1},     {"links", 0},     {"edit-items", 1},
};

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// Takes the next word off the front of `rest`.
std::string NextWord(std::string_view& rest) {
    // Only a space separates words here; a tab inside a line stays part of its word. The space
    // that ended the word is left at the front of `rest`, and ReadTable relies on that when it
    // takes the text.
    const auto start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    const auto end = std::min(rest.find(' '), rest.size());
    std::string word(rest.substr(0, end));
    rest.remove_prefix(end);
    return word;
}

// \n a line break, \s a space (for one that starts or ends a text), \\ a backslash.
bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps onto the character after the backslash; a backslash that ends the text has none
        // and is refused.
        if (++i == text.size()) return false;
        switch (text[i]) {
            case 'n': out += '\n'; break;
            case 's': out += ' '; break;
            case '\\': out += '\\'; break;
            default: return false;
        }
    }
    return true;
}

// The keys of a chord, "Shift+Tab": a "+" right at a key's start is the plus key itself.
std::vector<std::string> ChordKeys(const std::string& chord) {
    std::vector<std::string> keys;
    std::size_t start = 0;
    for (;;) {
        // The search starts one past the key's first character, so a "+" there is not taken for a
        // separator. "Ctrl++" splits at index 4 into "Ctrl" and, from index 5, "+"; a lone "+" is
        // one key.
        const auto plus = chord.find('+', start + 1);
        keys.push_back(chord.substr(start, plus - start));
        if (plus == std::string::npos) return keys;
        start = plus + 1;
    }
}

// The characters of a UTF-8 text, each a text of its own.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so "é" (C3 A9) comes out as one
        // text of two bytes. The split is by code point: a combining mark becomes a character of
        // its own.
        while (i + length < text.size() &&
               (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) {
            ++length;
        }
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

// The primitive steps that a written action is made of: each character typed a press and a
// release; retype End, Shift+Home, then the text (Backspace for none); a chord's keys pressed
// in order and released in reverse; paste the clipboard, then Ctrl+V; hold a press, its
// auto-repeats and a release. Any other step is primitive already.
std::vector<Step> Primitives(const Step& written) {
    std::vector<Step> steps;
    const auto add = [&](const std::string& verb, const std::string& text) {
        // Each primitive keeps the place and source of the written line, so a fault can be traced
        // back to it. Its names and aspect are not filled in: what it acts on is in `text`.
        Step step;
        step.file = written.file;
        step.line = written.line;
        step.source = written.source;
        step.verb = verb;
        step.text = text;
        step.expanded = true;
        // False on the first primitive of a written action and true on those after it, which lets
        // a driver tell where an action starts.
        step.continued = !steps.empty();
        steps.push_back(std::move(step));
    };
    const auto chord = [&](const std::string& keys) {
        const std::vector<std::string> pressed = ChordKeys(keys);
        for (const std::string& key : pressed) add("press", key);
        // Reverse order keeps the modifiers down until the key they modify is up: "Shift+Tab"
        // gives press Shift, press Tab, release Tab, release Shift.
        for (auto key = pressed.rbegin(); key != pressed.rend(); ++key) add("release", *key);
    };
    const auto type = [&](const std::string& text) {
        for (const std::string& character : Characters(text)) {
            add("press", character);
            add("release", character);
        }
    };
    const std::string& verb = written.verb;
    if (verb == "type") {
        type(written.text);
    } else if (verb == "retype") {
        chord("End");
        chord("Shift+Home");
        // End and Shift+Home have selected the old text by now, so typing replaces it. With
        // nothing to type, Backspace has to remove the selection.
        if (written.text.empty()) {
            chord("Backspace");
        } else {
            type(written.text);
        }
    } else if (verb == "key") {
        chord(written.text);
    } else if (verb == "paste") {
        add("clip", written.text);
        chord("Ctrl+V");
    } else if (verb == "hold") {
        const std::string& key = written.names.at(0);
        add("press", key);
        // ReadTable has checked that the text is one to four digits, so stoi neither throws nor
        // overflows. `hold Down 3` makes five steps: a press, three repeats and a release; with 0
        // only the press and release remain.
        for (int i = 0; i < std::stoi(written.text); ++i) add("repeat", key);
        add("release", key);
    } else {
        steps.push_back(written);
    }
    return steps;
}

}  // namespace

// Empty parts are kept, since their position tells which box they belong to: "a | | b" gives "a",
// "", "b", and an empty text gives one empty part.
std::vector<std::string> Step::Parts() const {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto bar = text.find('|', start);
        parts.push_back(Trim(std::string_view(text).substr(start, bar - start)));
        if (bar == std::string::npos) return parts;
        start = bar + 1;
    }
}

std::vector<std::string> Step::Words() const {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// For an expanded step the primitive follows the written line, as in "a.scenarios:12 `type ab`
// (press a)", because several primitives share that line.
std::string Where(const Step& step) {
    std::string where = step.file + ":" + std::to_string(step.line) + " `" + step.source + "`";
    if (step.expanded) where += " (" + step.verb + " " + step.text + ")";
    return where;
}

// Returns the file's scenarios in written order, or an empty list with `error` set at the first
// bad line. `error` is not cleared on success, so the caller passes it in empty. Step lines belong
// to the latest `scenario` line above them.
std::vector<Scenario> ReadTable(std::string_view text, const std::string& file,
                                std::string& error) {
    std::vector<Scenario> table;
    int number = 0;
    // Captures `number` by reference, so a fault names the line being read at the moment of the
    // call.
    const auto fail = [&](const std::string& why) {
        error = file + ":" + std::to_string(number) + ": " + why;
        return std::vector<Scenario>{};
    };
    while (!text.empty()) {
        const auto end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // The min covers a last line with no line break, where end + 1 would run past the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        ++number;
        // Takes off the \r of files with CRLF line ends, and trailing spaces as well; a text that
        // must end in a space therefore writes it as \s.
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        // A # starts a comment only at the front of a line; further on it is part of the text.
        // Skipped lines have been counted already, so the numbers in faults stay right.
        if (line.empty() || line.front() == '#') continue;
        std::string_view rest = line;
        const std::string verb = NextWord(rest);
        if (verb == "scenario") {
            const std::string name = NextWord(rest);
            const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
            });
            if (!plain || !Trim(rest).empty()) return fail("a scenario's name is one word of [A-Za-z0-9_-]");
            for (const Scenario& known : table) {
                if (known.name == name) return fail("a second scenario " + name);
            }
            table.push_back({name, file, number, {}, {}});
            continue;
        }
        if (table.empty()) return fail("a step before the first scenario");
        Scenario& scenario = table.back();
        if (verb == "unsupported") {
            const std::string driver = NextWord(rest);
            const std::string reason = Trim(rest);
            if (driver.empty() || reason.empty()) return fail("unsupported DRIVER REASON");
            // May stand anywhere below the scenario's name, and a second line for the same driver
            // replaces the first reason.
            scenario.unsupported[driver] = reason;
            continue;
        }
        Step step;
        step.file = file;
        step.line = number;
        step.source = std::string(line);
        step.verb = verb;
        int words = 0;
        if (verb == "expect") {
            step.aspect = NextWord(rest);
            const auto aspect = kAspects.find(step.aspect);
            if (aspect == kAspects.end()) return fail("nothing to expect called '" + step.aspect + "'");
            words = aspect->second;
        } else {
            const auto action = kActions.find(verb);
            if (action == kActions.end()) return fail("no action '" + verb + "'");
            words = action->second;
        }
        for (int i = 0; i < words; ++i) {
            step.names.push_back(NextWord(rest));
            if (step.names.back().empty()) return fail("too few words");
        }
        // Drops just the one space that separates the text from the words before it; more spaces
        // belong to the text. `type  a`, with two spaces, types a space and then "a".
        if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        // Escapes are resolved only now, after the words are split off, so a name keeps its
        // backslashes as written.
        if (!Unescape(rest, step.text)) return fail("a backslash that is none of \\n \\s \\\\");
        if (verb == "hold" || verb == "double-click") {
            const std::string& count = step.text;
            // Four digits at most keeps the count to 9999, which bounds the steps that a hold
            // expands into and lets Primitives convert it unchecked.
            if (count.empty() || count.size() > 4 ||
                !std::all_of(count.begin(), count.end(),
                             [](char c) { return c >= '0' && c <= '9'; })) {
                return fail(verb == "hold" ? "hold NAME N: N a number of repeats"
                                           : "double-click NAME N: N a character's place");
            }
        }
        if (verb == "wheel" && !step.text.empty() && step.text != "up") {
            return fail("wheel NAME, or wheel NAME up");
        }
        for (Step& primitive : Primitives(step)) scenario.steps.push_back(std::move(primitive));
    }
    // Runs on the expanded steps, so a scenario whose only line is `type` with no text counts as
    // empty: it makes no primitives. `number` is set back to the scenario's own line for the
    // fault.
    for (const Scenario& scenario : table) {
        if (scenario.steps.empty()) {
            number = scenario.line;
            return fail("scenario " + scenario.name + " has no steps");
        }
    }
    return table;
}

// Reads the .scenarios files directly in the folder, not those in subfolders. One bad file, or a
// name used in two files, fails the whole folder: the result is empty and `error` tells why.
std::vector<Scenario> ReadFolder(const std::string& folder, std::string& error) {
    std::vector<std::filesystem::path> files;
    std::error_code failed;
    // A folder that cannot be opened leaves `failed` set and gives an iterator already at its end,
    // so the loop is skipped and the check below it reports the error.
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
        if (entry.path().extension() == ".scenarios") files.push_back(entry.path());
    }
    if (failed) {
        error = folder + ": " + failed.message();
        return {};
    }
    // Directory order is unspecified; sorting makes the order of the scenarios, and which fault is
    // reported first, the same on each run.
    std::sort(files.begin(), files.end());
    std::vector<Scenario> all;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<Scenario> table = ReadTable(text.str(), path.filename().string(), error);
        if (!error.empty()) return {};
        for (Scenario& scenario : table) {
            for (const Scenario& known : all) {
                if (known.name == scenario.name) {
                    error = scenario.file + ": scenario " + scenario.name + " stands in " +
                            known.file + " too";
                    return {};
                }
            }
            all.push_back(std::move(scenario));
        }
    }
    return all;
}

namespace {

std::string Joined(const std::vector<std::string>& parts, const char* between) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i == 0 ? "" : between) + parts[i];
    return out;
}

// The box a step names ("Text2"), or none.
std::optional<std::size_t> BoxNamed(const std::string& name) {
    // The length is checked first because name[4] is read after it. "Text2" gives index 1; "Text4"
    // and "Text10" give none.
    if (name.size() != 5 || name.rfind("Text", 0) != 0 || name[4] < '1' || name[4] > '3') {
        return std::nullopt;
    }
    return static_cast<std::size_t>(name[4] - '1');
}

}  // namespace

// Returns "" when the expectation holds, else the fault. Most branches only fill `got` and bring
// `wanted` to the same spacing, leaving the exact comparison to the end; the others return by
// themselves.
std::string Compare(const Step& step, const Snapshot& shown) {
    const std::string& aspect = step.aspect;
    // combo, heard and copy-items are compared without a look at this name, and whole reads a
    // `cut` that does not say which box it is for. The snapshot must therefore be taken for the
    // very step it is held against.
    const std::string name = step.names.empty() ? std::string() : step.names[0];
    const auto each = [&](auto word) {
        std::vector<std::string> words;
        for (const Snapshot::Box& box : shown.boxes) words.push_back(word(box));
        return words;
    };
    std::string got;
    std::string wanted = step.text;
    if (aspect == "texts") {
        got = Joined(each([](const Snapshot::Box& b) { return b.text; }), " | ");
        // Splitting and joining again evens out the spacing round the bars, so "1|2 |3" is
        // compared as "1 | 2 | 3".
        wanted = Joined(step.Parts(), " | ");
    } else if (aspect == "enabled" || aspect == "colours" || aspect == "looks") {
        got = Joined(each([&](const Snapshot::Box& b) -> std::string {
                         if (aspect == "enabled") return b.enabled ? "on" : "off";
                         if (aspect == "looks") return b.threeD ? "3d" : "flat";
                         return b.colour;
                     }),
                     " ");
        wanted = Joined(step.Words(), " ");
    } else if (aspect == "focus") {
        got = shown.focus;
    } else if (aspect == "note") {
        got = shown.note;
    } else if (aspect == "combo") {
        got = shown.combo;
    } else if (aspect == "tip") {
        const auto box = BoxNamed(name);
        if (!box) return "no amount box " + name;
        got = shown.boxes[*box].tip;
    } else if (aspect == "reasons") {
        const std::vector<std::string> reasons = step.Parts();
        for (std::size_t box = 0; box < shown.boxes.size(); ++box) {
            const std::string& tip = shown.boxes[box].tip;
            // A box with no reason written, or an empty one, must not have the phrase below in its
            // tooltip. "| zero" wants "zero" somewhere in Text2's tooltip and the phrase absent
            // from those of Text1 and Text3.
            const std::string reason = box < reasons.size() ? reasons[box] : std::string();
            const bool holds = reason.empty() ? tip.find("无法计算") == std::string::npos
                                              : tip.find(reason) != std::string::npos;
            if (!holds) return "the tooltip of Text" + std::to_string(box + 1) + " is " + tip;
        }
        return {};
    } else if (aspect == "heard") {
        got = shown.heard;
    } else if (aspect == "announced") {
        got = shown.announced.empty() ? "nothing" : Joined(shown.announced, " ");
        wanted = Joined(step.Words(), " ");
    } else if (aspect == "clipboard") {
        got = shown.clipboard;
    } else if (aspect == "copy-items") {
        // No list means that the menu is of the other kind, which is a fault whatever was
        // expected. A list that is there but empty joins to "" and matches an expectation with no
        // text.
        if (!shown.copyItems) return "the known box's menu is its editing menu";
        got = Joined(*shown.copyItems, " | ");
        wanted = Joined(step.Parts(), " | ");
    } else if (aspect == "message") {
        got = shown.message.value_or("none");
        // Only the expectation is respaced, so the snapshot's message must already have its parts
        // joined by " | ".
        if (wanted != "none") wanted = Joined(step.Parts(), " | ");
    } else if (aspect == "sheet-row") {
        // A missing row can be expected by this wording: `expect sheet-row 5 no row 5` holds when
        // the sheet has no row 5.
        got = shown.sheetRow.value_or("no row " + name);
        wanted = Joined(step.Parts(), " | ");
    } else if (aspect == "links") {
        // Even `expect links none` fails without an open message; "none" stands for a message that
        // has no links.
        if (!shown.message) return "no message is open";
        got = shown.links.empty() ? "none" : Joined(shown.links, " ");
        wanted = Joined(step.Words(), " ");
    } else if (aspect == "edit-items") {
        if (!shown.editItems) return name + " has no editing menu";
        got = Joined(*shown.editItems, " | ");
        wanted = Joined(step.Parts(), " | ");
    } else if (aspect == "whole") {
        if (!BoxNamed(name)) return "no amount box " + name;
        if (shown.cut) return name + " shows " + *shown.cut + ": cut";
        return {};
    } else {
        return "nothing compares " + aspect;
    }
    if (got != wanted) return "expected \"" + wanted + "\", got \"" + got + "\"";
    return {};
}

// Stops at the first step whose result is not empty, leaving its index in `failed`. When every
// step holds, `failed` ends as steps.size(), which names no step.
RunSteps EachStep(std::function<std::string(const Step&)> run) {
    return [run = std::move(run)](const std::vector<Step>& steps, std::size_t& failed) {
        for (failed = 0; failed < steps.size(); ++failed) {
            if (std::string fault = run(steps[failed]); !fault.empty()) return fault;
        }
        return std::string();
    };
}

// Returns the exit status: 0 when the steps hold, 1 for a fault in setting up or running, 2 for a
// bad table or unknown name, and 77 when the scenario lists this driver as unsupported.
int RunNamed(const std::string& folder, std::string_view driver, std::string_view name,
             const std::function<std::string()>& setUp, const RunSteps& run) {
    std::string error;
    const std::vector<Scenario> table = ReadFolder(folder, error);
    if (!error.empty()) {
        std::cerr << error << "\n";
        return 2;
    }
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const Scenario& s) { return s.name == name; });
    if (found == table.end()) {
        std::cerr << "no scenario " << name << " in " << folder << "\n";
        return 2;
    }
    if (const auto reason = found->unsupported.find(driver); reason != found->unsupported.end()) {
        std::cout << "scenario " << name << ": the " << driver << " driver cannot run it: "
                  << reason->second << "\n";
        return 77;
    }
    // Comes after the unsupported check, so nothing is set up for a scenario that this driver will
    // not run.
    if (const std::string why = setUp(); !why.empty()) {
        std::cerr << "scenario " << name << ", driver " << driver << ": " << why << "\n";
        return 1;
    }
    std::size_t failed = 0;
    if (const std::string fault = run(found->steps, failed); !fault.empty()) {
        std::cerr << "scenario " << name << ", driver " << driver;
        // A run may report a fault that belongs to no step by leaving `failed` at or past the end.
        // The number printed counts primitives from 1, not written lines: `type ab` alone takes up
        // four.
        if (failed < found->steps.size()) {
            std::cerr << ", step " << failed + 1 << " (" << Where(found->steps[failed]) << ")";
        }
        std::cerr << ": " << fault << "\n";
        return 1;
    }
    std::cout << "scenario " << name << ", driver " << driver << ": " << found->steps.size()
              << " steps hold\n";
    return 0;
}

// With no text the seed is fixed, so the walk can be repeated; "random" draws a new one. Anything
// else is read as a decimal number, and text that does not start with one gives 0.
std::uint32_t WalkSeed(const char* text) {
    if (text == nullptr || *text == '\0') return 20261226;
    if (std::string(text) == "random") return std::random_device{}();
    return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
}

}  // namespace scenarios
