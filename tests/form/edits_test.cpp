// What a paste puts in, and which key releases run after a change of the text.

#include "edits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PastedText, AWholeNumberLosesItsSeparatorsAnyOtherTextStays) {
    const struct {
        const char* clip;
        const char* pasted;
    } cases[] = {
        {"91,250", "91250"},
        {" 1,234,567.25\t", "1234567.25"},
        {"-2,000", "-2000"},
        {"\u00A0"
         "91,250\u3000",
         "91250"},  // Unicode spaces at the ends
        {"\u200B\uFEFF"
         "91,\u200E"
         "250",
         "91250"},  // format characters go too
        {"\uFF19\uFF11\uFF0C\uFF12\uFF15\uFF10", "\uFF19\uFF11\uFF12\uFF15\uFF10"},  // ９１，２５０
        {"\u2212"
         "5\u3002"
         "5",
         "\u2212"
         "5\u3002"
         "5"},  // −5。5 is kept as typed
        {"20000000", "20000000"},
        // Not one number as a whole: as it is, so that reading it is the reader's business.
        {"91,25", "91,25"},
        {"1,000元", "1,000元"},
        {"90%", "90%"},
        {"9 0", "9 0"},
        {"", ""},
        {"上限", "上限"},
        {"\xFF"
         "1,000",
         "\xFF"
         "1,000"},
    };
    for (const auto& c : cases) EXPECT_EQ(PastedText(c.clip), c.pasted) << c.clip;
}

// A field holds one line: of several, the first that is not empty goes in, then read as any
// paste, and the rest is dropped, so that the lines never run together into another number.
TEST(PastedText, SeveralLinesGiveTheFirstThatIsNotEmpty) {
    const struct {
        const char* clip;
        const char* pasted;
    } cases[] = {
        {"20000000\n5", "20000000"},  // read whole, 200000005
        {"91,250\r\n1,369\r\n", "91250"},  // a spreadsheet's column, CR LF
        {"\r\n\n  \t\r91,250", "91250"},   // empty lines first, and one of blanks
        {"x\r5", "x"},
        {"1\v2", "1"},
        {"1\f2", "1"},
        {"1\u00852", "1"},
        {"1\u20282", "1"},
        {"1\u20292", "1"},
        {" 90 \n", "90"},
        {"上限\n中间", "上限"},
        {"\n\n", ""},
        {"\xFF\n1", "\xFF"},  // a byte that starts no character ends no line
        {"\xC2\n5", "\xC2"},  // nor does a lead byte cut short by the break
    };
    for (const auto& c : cases) EXPECT_EQ(PastedText(c.clip), c.pasted) << c.clip;
}

TEST(EventOfEdit, RunsWhatTheControlsKeysRunAndALevelOnceItIsNamed) {
    EXPECT_EQ(EventOfEdit("Text1", "5"), Event::Text1KeyUp);
    EXPECT_EQ(EventOfEdit("Text2", ""), Event::Text2KeyUp);
    EXPECT_EQ(EventOfEdit("Text3", "x"), Event::Text3KeyUp);
    EXPECT_EQ(EventOfEdit("Combo2", ""), Event::Combo2KeyUp);
    EXPECT_EQ(EventOfEdit("Combo3", "5"), Event::Combo3KeyUp);
    EXPECT_EQ(EventOfEdit("Combo1_0", "下限"), Event::Combo1Click);
    EXPECT_EQ(EventOfEdit("Combo1_0", "中间"), Event::Combo1Click);
    for (const char* half : {"", "下", "下限 ", " 上限", "upper", "上限上限"}) {
        EXPECT_EQ(EventOfEdit("Combo1_0", half), std::nullopt) << half;
    }
    EXPECT_EQ(EventOfEdit("Command1", "x"), std::nullopt);
    EXPECT_EQ(EventOfEdit("Label2", "x"), std::nullopt);
}

// Each step is d (a key down), c (a change of the text by the user, which runs), u (a key
// up, which runs unless the change its key made ran), f (the focus leaves); the runs are
// counted over the whole sequence.
TEST(EditKeys, AChangeRunsOnceAndSoDoesEveryReleaseThatChangedNothing) {
    const struct {
        const char* steps;
        int runs;
        const char* what;
    } cases[] = {
        {"dcu", 1, "a digit typed"},
        {"du", 1, "Shift alone"},
        {"c", 1, "a mouse paste, a drop, an input method's candidate clicked"},
        {"cu", 2, "a paste, then a release whose press the control never saw"},
        {"ddcuu", 2, "Ctrl+V: the change, then the release of Ctrl"},
        {"dcdcdcu", 3, "a key held down: each repeat runs, the release does not"},
        {"dcdcuu", 3, "two digits typed overlapping: the second release changed nothing"},
        {"dcfu", 2, "Tab moved the focus: the release elsewhere runs"},
        {"dcfcu", 3, "a paste after the focus came back"},
    };
    for (const auto& c : cases) {
        EditKeys keys;
        int runs = 0;
        for (const char* step = c.steps; *step != '\0'; ++step) {
            switch (*step) {
                case 'd':
                    keys.KeyDown();
                    break;
                case 'c':
                    keys.TextChanged();
                    ++runs;
                    break;
                case 'u':
                    runs += keys.KeyUp() ? 1 : 0;
                    break;
                case 'f':
                    keys.FocusLost();
                    break;
            }
        }
        EXPECT_EQ(runs, c.runs) << c.what << " (" << c.steps << ")";
    }
}

}  // namespace
