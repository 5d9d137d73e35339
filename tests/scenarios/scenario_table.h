#pragma once

// The scenario table: named sequences of user actions, each followed by the state the window
// must show, read from tests/scenarios/*.scenarios (README.md there gives the format). No
// toolkit: every front-end's driver reads the same table.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenarios {

// One step of a scenario: a primitive action (`click Text1`, `press End`) or an expectation
// (`expect texts ...`). The reader gives the actions written as sequences of keys (type,
// retype, key, paste, hold) as the primitive steps they are made of, each with the line it
// came from, so that a driver performs only primitives.
struct Step {
    std::string file;
    int line = 0;
    std::string source;              // the line as written, for failure messages
    std::string verb;                // a primitive action, or "expect"
    std::string aspect;              // for expect: what is checked (texts, focus, tip, ...)
    std::vector<std::string> names;  // the words the verb takes before its text
    std::string text;                // the rest of the line, escapes resolved
    bool expanded = false;   // one of the primitive steps a written action was made into
    bool continued = false;  // not the first of them: the same user action goes on

    // The text split at '|', each part trimmed of spaces: "a | | c" gives {"a", "", "c"}.
    std::vector<std::string> Parts() const;
    // The text split at spaces: "on off off".
    std::vector<std::string> Words() const;
};

struct Scenario {
    std::string name;
    std::string file;
    int line = 0;
    // Drivers that cannot run it, each with the reason it gives.
    std::map<std::string, std::string, std::less<>> unsupported;
    std::vector<Step> steps;
};

// What a window shows, as a driver reads it from its own controls for an expectation. Each
// driver fills what the step's aspect asks about (the rest may stay empty), and Compare holds
// it against the step: one comparison for every driver.
struct Snapshot {
    struct Box {
        std::string text;
        bool enabled = false;
        std::string colour;  // "known" (KnownColor), "window" (the window colour) or "other"
        bool threeD = true;  // its look: 3d, else flat
        std::string tip;     // its whole tooltip
    };
    std::array<Box, 3> boxes;  // Text1, Text2, Text3
    // The control that has the keys, by its layout name, or menu (the menu bar or one of its
    // menus), copymenu (an amount box's menu), message (the message box), none.
    std::string focus;
    std::string note;   // Label2's caption
    std::string combo;  // the text of the combo box the step names
    std::string heard;  // the description a screen reader reads of the control the step names
    std::vector<std::string> announced;  // the boxes announced since the last action
    std::string clipboard;
    // The named box's menu items in order, each its caption with " off" after a disabled one;
    // none where the box's menu is the known box's editing menu.
    std::optional<std::vector<std::string>> copyItems;
    std::optional<std::string> message;  // the message box open: "title | text"
    std::vector<std::string> links;      // its links, each by the address it opens
    // The named field's editing menu (the known box's, a setting's), as copyItems; none where
    // it has none (a computed box).
    std::optional<std::vector<std::string>> editItems;
    // Where the named amount box cuts its text, how: "N pixels of text in M" as the driver
    // measured it in the box's own lettering; none where it shows the whole text.
    std::optional<std::string> cut;
    // The named row of the calculation sheet as the window lays it out, its cells with " | "
    // between them; none where the sheet has no such row.
    std::optional<std::string> sheetRow;
};

// Whether `step`, an expectation, holds of what the window shows: "" if so, else what was
// expected and what was shown.
std::string Compare(const Step& step, const Snapshot& shown);

// Reads every *.scenarios file in `folder`, in name order. On a malformed line, gives no
// scenarios and sets `error` to the file, line and fault.
std::vector<Scenario> ReadFolder(const std::string& folder, std::string& error);
// Reads one table's text; `file` names it in messages.
std::vector<Scenario> ReadTable(std::string_view text, const std::string& file,
                                std::string& error);

// Where a step stands, for a failure message: "file:line `source`", and which of its
// primitive steps it is when the line was made into several.
std::string Where(const Step& step);

// Runs a scenario's steps on a window; gives an empty text when all hold, else what went
// wrong, with `failed` set to the step's index.
using RunSteps = std::function<std::string(const std::vector<Step>& steps, std::size_t& failed)>;
// A RunSteps that runs one step after the other with `run`, which gives "" for a step that
// holds.
RunSteps EachStep(std::function<std::string(const Step&)> run);

// Runs `name` from the folder's table: `setUp` makes a fresh window (or says why it could
// not), `run` runs the steps. Prints the outcome, naming the scenario, the step and the driver,
// and gives the exit status: 0 passed, 1 failed, 77 the driver cannot run it (the table's
// reason printed), 2 no such scenario or a bad table.
int RunNamed(const std::string& folder, std::string_view driver, std::string_view name,
             const std::function<std::string()>& setUp, const RunSteps& run);

// The seed of a random walk: `text` as a number, "random" for a fresh one, or else (none)
// the fixed seed of the test runs.
std::uint32_t WalkSeed(const char* text);

}  // namespace scenarios
