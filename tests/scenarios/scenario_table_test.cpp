// The table's reader: the actions written as key sequences come out as the primitive steps
// every driver performs, each naming the line it came from.

#include "scenario_table.h"

#include <gtest/gtest.h>

namespace {

// Each step as "verb text", with a "+" before one that continues the action before it.
std::vector<std::string> Shown(const std::vector<scenarios::Step>& steps) {
    std::vector<std::string> shown;
    for (const scenarios::Step& step : steps) {
        // The plus sign lets the expected lists tell where one user action ends and the next
        // begins.
        std::string each = (step.continued ? "+" : "") + step.verb;
        for (const std::string& name : step.names) each += " " + name;
        // The space goes in even when the text is empty, so a click on Text1 comes out as "click
        // Text1 " with a trailing space. The aspect is not shown, so an expectation on texts reads
        // "expect 1 | 2 | 3".
        shown.push_back(each + " " + step.text);
    }
    return shown;
}

TEST(ScenarioTable, KeySequencesAreReadAsPrimitiveSteps) {
    std::string error;
    const auto table = scenarios::ReadTable(
        "scenario s\n"
        "type 1５\n"
        "retype 42\n"
        "retype\n"
        "key Ctrl++\n"
        "paste 9\\s1\n"
        "hold Return 2\n"
        "repeat Right\n"
        "click Text1\n"
        "expect texts 1 | 2 | 3\n",
        "t.scenarios", error);
    // These two stop the test on failure, because the checks below index table[0] and its steps.
    ASSERT_EQ(error, "");
    ASSERT_EQ(table.size(), 1u);
    // A retype selects the whole field with End and then Shift+Home, so its first character
    // replaces the old text; with no text, Backspace deletes the selection instead. A hold of 2 is
    // one press, two repeats and one release.
    const std::vector<std::string> wanted = {
        "press 1", "+release 1", "+press ５", "+release ５",                           // type
        "press End", "+release End", "+press Shift", "+press Home", "+release Home",  // retype
        "+release Shift", "+press 4", "+release 4", "+press 2", "+release 2",
        "press End", "+release End", "+press Shift", "+press Home", "+release Home",  // retype
        "+release Shift", "+press Backspace", "+release Backspace",
        "press Ctrl", "+press +", "+release +", "+release Ctrl",                  // key
        "clip 9 1", "+press Ctrl", "+press V", "+release V", "+release Ctrl",     // paste
        "press Return", "+repeat Return", "+repeat Return", "+release Return",  // hold
        "repeat Right", "click Text1 ", "expect 1 | 2 | 3",
    };
    EXPECT_EQ(Shown(table[0].steps), wanted);
    // A failure names the line as written, and which of its steps failed.
    const scenarios::Step& home = table[0].steps[7];
    EXPECT_EQ(scenarios::Where(home), "t.scenarios:3 `retype 42` (press Home)");
    // An expectation stays a single step, so no primitive is named in brackets after the source.
    EXPECT_EQ(scenarios::Where(table[0].steps.back()), "t.scenarios:10 `expect texts 1 | 2 | 3`");
    EXPECT_EQ(table[0].steps.back().aspect, "texts");
}

TEST(ScenarioTable, HoldTakesACountAndDoubleClickAPlace) {
    // A missing, non-numeric or too large count gives the same message as its verb's other faults.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"hold Return\n", "t.scenarios:2: hold NAME N: N a number of repeats"},
        {"hold Return x\n", "t.scenarios:2: hold NAME N: N a number of repeats"},
        {"hold Return 99999\n", "t.scenarios:2: hold NAME N: N a number of repeats"},
        {"double-click Text1\n", "t.scenarios:2: double-click NAME N: N a character's place"},
        {"double-click Text1 -1\n", "t.scenarios:2: double-click NAME N: N a character's place"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto table =
            scenarios::ReadTable(std::string("scenario s\n") + c.line, "t.scenarios", error);
        // The valid scenario line before the fault must not leave a partly read scenario behind.
        EXPECT_TRUE(table.empty()) << c.line;
        EXPECT_EQ(error, c.error) << c.line;
    }
}

TEST(ScenarioTable, WheelTakesADirection) {
    for (const char* line : {"wheel Combo1_0 down\n", "wheel Combo1_0 left\n", "wheel\n"}) {
        std::string error;
        scenarios::ReadTable(std::string("scenario s\n") + line, "t.scenarios", error);
        EXPECT_NE(error, "") << line;
    }
    std::string error;
    const auto table = scenarios::ReadTable("scenario s\nwheel Combo1_0 up\n", "t.scenarios", error);
    ASSERT_EQ(error, "");
    // The control goes into names and the direction into text, which is where the Win32 driver
    // looks for them. Using at() makes an empty table or scenario fail the test with an exception
    // rather than read out of range.
    EXPECT_EQ(table.at(0).steps.at(0).names, std::vector<std::string>{"Combo1_0"});
    EXPECT_EQ(table.at(0).steps.at(0).text, "up");
}

}  // namespace
