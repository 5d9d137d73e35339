// The sheet laid out on its page by a measure whose numbers are easy to follow: a page unit is a
// millimetre, every character (code point) is a tenth of its face's points wide, and a line is
// half its points tall with its baseline at four tenths. So at 10.5 points a character is
// 1.05 mm and a line 5.25 mm.

#include "sheet_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FakeMeasure final : public SheetMeasure {
public:
    double UnitsPerInch() const override { return 25.4; }
    SheetExtent Measure(std::string_view text, SheetFace face) const override {
        double characters = 0;
        for (char byte : text) characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
        return {characters * face.points / 10, face.points / 2, face.points * 0.4};
    }
};

constexpr double kWidth = 160;  // A4 inside its margins, in millimetres
constexpr double kHeight = 247;

Sheet SmallSheet() {
    Sheet sheet;
    sheet.title = "评估收费计算单";
    sheet.date = {"日期", "2027年1月4日", {}};
    sheet.sections = {
        {"计算条件", {{"已知金额", "计费基数 20,000,000", {"人民币贰仟万元整"}}}},
        {"计算结果",
         {{"评估费", "82,125", {"人民币捌万贰仟壹佰贰拾伍元整", "× 90%"}, Emphasis::Strong}}}};
    sheet.bands = {"上限收费标准",
                   {"档次", "计费基数", "费率", "速算增加数", "适用"},
                   {{"1", "1,000,000 以下", "1.5%", "0", ""},
                    {"2", "1,000,000 – 10,000,000", "0.625%", "8,750", "本档"}},
                   1,
                   ""};
    return sheet;
}

const SheetRun* RunOf(const LaidSheet& laid, const std::string& text) {
    for (const SheetRun& run : laid.runs) {
        if (run.text == text) return &run;
    }
    return nullptr;
}

// Lines break at a line break, at a blank, after a comma, or anywhere, in that order of
// preference, and never inside a character.
TEST(SheetLayout, WrapsATextInItsWidth) {
    struct Case {
        const char* name;
        const char* text;
        double width;  // in characters, at 10 points
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"fits", "abc", 3, {"abc"}},
        {"empty: one empty line", "", 3, {""}},
        {"at the last blank that fits", "aaa bbb ccc", 8, {"aaa bbb", "ccc"}},
        {"a blank just past the fit", "aaaa bbb", 4, {"aaaa", "bbb"}},
        {"a run of blanks dropped", "aa   bb", 3, {"aa", "bb"}},
        {"a leading blank is no break", " aaaaa", 3, {" aa", "aaa"}},
        {"after a digit group's comma", "123,456,789", 8, {"123,456,", "789"}},
        {"a blank before a comma", "12 3,456", 6, {"12", "3,456"}},
        {"anywhere in a long run", "1234567890", 4, {"1234", "5678", "90"}},
        {"by characters, not bytes", "人民币贰仟万", 2, {"人民", "币贰", "仟万"}},
        {"one character at the least", "ab", 0.5, {"a", "b"}},
        {"at a line break, each part wrapped", "ab\ncd ef", 2, {"ab", "cd", "ef"}},
    };
    const FakeMeasure measure;
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        for (const SheetLine& line : WrapSheetText(measure, c.text, {10, false}, c.width)) {
            lines.push_back(line.text);
            EXPECT_DOUBLE_EQ(line.extent.width, measure.Measure(line.text, {10, false}).width)
                << c.name << ": " << line.text;
        }
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

// Where each text of a small sheet stands, worked out by hand from the layout's measures: the
// title centred, the date at the right, a 28 mm caption column with 2 mm pads, a 0.8 mm gap
// above each line under a value, and the band table's columns by their shares of 160 mm.
TEST(SheetLayout, PutsEachTextInItsPlace) {
    struct Case {
        const char* text;
        double x, top;
        SheetFace face;
    };
    const Case cases[] = {
        {"评估收费计算单", (kWidth - 7 * 1.8) / 2, 0, {kTitlePoints, true}},
        {"日期：2027年1月4日", kWidth - 12 * 1.05, 9 + 3, {kBodyPoints, false}},
        {"计算条件", 0, 25.25, {kHeadingPoints, true}},  // 2 mm under the date, the rule, 6 mm
        {"已知金额", 2, 34.75, {kBodyPoints, false}},
        {"计费基数 20,000,000", 30, 34.75, {kBodyPoints, false}},
        {"人民币贰仟万元整", 30, 34.75 + 5.25 + 0.8, {kLinePoints, false}},
        // The first row is 14.55 mm tall; the next section 7 mm below.
        {"计算结果", 0, 54.3, {kHeadingPoints, true}},
        {"82,125", 30, 63.8, {kBodyPoints, true}},
        {"× 90%", 30, 63.8 + 5.25 + 0.8 + 4.5 + 0.8, {kLinePoints, false}},
        // The band table: its headings centred in their columns, a row 7.5 mm tall.
        {"上限收费标准", 0, 88.65, {kHeadingPoints, true}},
        {"计费基数", 16 + (67.2 - 4 * 0.9) / 2, 97.65, {kLinePoints, true}},
        {"1", (16 - 0.9) / 2, 105.15, {kLinePoints, false}},
        {"1,000,000 以下", 16 + 1.5, 105.15, {kLinePoints, false}},
        {"1.5%", 16 + 67.2 + 22.4 - 1.5 - 4 * 0.9, 105.15, {kLinePoints, false}},
        {"本档", 137.6 + (22.4 - 2 * 0.9) / 2, 112.65, {kLinePoints, true}},  // the band used
    };
    const LaidSheet laid = LaySheet(SmallSheet(), FakeMeasure(), kWidth, kHeight);
    EXPECT_EQ(laid.scale, 1);
    for (const Case& c : cases) {
        const SheetRun* run = RunOf(laid, c.text);
        ASSERT_NE(run, nullptr) << c.text;
        EXPECT_NEAR(run->x, c.x, 1e-9) << c.text;
        EXPECT_NEAR(run->top, c.top, 1e-9) << c.text;
        EXPECT_NEAR(run->baseline, c.top + c.face.points * 0.4, 1e-9) << c.text;
        EXPECT_EQ(run->face, c.face) << c.text;
    }
    ASSERT_EQ(laid.rules.size(), 1u);
    EXPECT_NEAR(laid.rules[0].y, 19.25, 1e-9);
    EXPECT_NEAR(laid.rules[0].pen, kSheetLayout.rulePoints * 25.4 / 72, 1e-9);
    EXPECT_NEAR(laid.height, 111.15 + 7.5, 1e-9);
}

// Tints go under the caption column of each row, the band table's headings and the band used,
// the band used in its own tint; every cell is framed.
TEST(SheetLayout, TintsAndFramesTheCells) {
    const LaidSheet laid = LaySheet(SmallSheet(), FakeMeasure(), kWidth, kHeight);
    struct Expected {
        double x, y, width, height;
        ColorValue colour;
    };
    const Expected tints[] = {
        {0, 32.75, 28, 14.55, kSheetLayout.captionTint},
        {0, 61.8, 28, 19.85, kSheetLayout.captionTint},
        {0, 96.15, kWidth, 7.5, kSheetLayout.captionTint},
        {0, 111.15, kWidth, 7.5, kSheetLayout.markTint},
    };
    ASSERT_EQ(laid.tints.size(), std::size(tints));
    for (std::size_t i = 0; i < laid.tints.size(); ++i) {
        const SheetRect& r = laid.tints[i].rect;
        EXPECT_NEAR(r.x, tints[i].x, 1e-9) << i;
        EXPECT_NEAR(r.y, tints[i].y, 1e-9) << i;
        EXPECT_NEAR(r.width, tints[i].width, 1e-9) << i;
        EXPECT_NEAR(r.height, tints[i].height, 1e-9) << i;
        EXPECT_EQ(laid.tints[i].colour.value, tints[i].colour.value) << i;
    }
    // The value's frame beside its caption's, and the band table's last cell at the right edge.
    const SheetRect& value = laid.frames[1];
    EXPECT_NEAR(value.x, 28, 1e-9);
    EXPECT_NEAR(value.x + value.width, kWidth, 1e-9);
    const SheetRect& last = laid.frames.back();
    EXPECT_NEAR(last.x + last.width, kWidth, 1e-9);
    EXPECT_NEAR(last.y + last.height, laid.height, 1e-9);
    EXPECT_NEAR(laid.framePen, kSheetLayout.framePoints * 25.4 / 72, 1e-9);
}

// A caption wider than the column widens it for every section, up to half the page.
TEST(SheetLayout, WidensTheCaptionColumnForAWideCaption) {
    struct Case {
        const char* name;
        std::string caption;
        double valueX;
    };
    const Case cases[] = {
        {"25 characters: 26.25 mm and 4 mm room", std::string(25, 'c'), 26.25 + 4 + 2},
        {"200 characters: half the page", std::string(200, 'c'), kWidth / 2 + 2},
    };
    for (const Case& c : cases) {
        Sheet sheet = SmallSheet();
        sheet.sections[1].rows[0].caption = c.caption;
        const LaidSheet laid = LaySheet(sheet, FakeMeasure(), kWidth, kHeight);
        for (const char* value : {"计费基数 20,000,000", "82,125"}) {
            const SheetRun* run = RunOf(laid, value);
            ASSERT_NE(run, nullptr) << c.name;
            EXPECT_NEAR(run->x, c.valueX, 1e-9) << c.name << ": " << value;
        }
    }
}

// A sheet taller than its page is lettered smaller, its faces and measures alike, at the
// largest scale found that fits; within its width at any scale; and at the smallest scale it
// may run past the foot, never past the sides.
TEST(SheetLayout, KeepsEveryRunOnThePage) {
    struct Case {
        const char* name;
        std::string value;
        double width, height;
        bool fits;  // within the height, at whatever scale
    };
    const Case cases[] = {
        {"as it is", "82,125", kWidth, kHeight, true},
        {"an amount of 10,000 digits", "1" + std::string(10000, '0'), kWidth, kHeight, true},
        {"groups of digits",
         [] {
             std::string text = "9";
             for (int i = 0; i < 2000; ++i) text += ",999";
             return text;
         }(),
         kWidth, kHeight, true},
        {"too tall even at the smallest scale", std::string(5000, '1'), 10, 5, false},
    };
    for (const Case& c : cases) {
        Sheet sheet = SmallSheet();
        sheet.sections[1].rows[0].value = c.value;
        const LaidSheet laid = LaySheet(sheet, FakeMeasure(), c.width, c.height);
        if (c.fits) {
            EXPECT_LE(laid.height, c.height) << c.name;
        } else {
            EXPECT_EQ(laid.scale, kSmallestSheetScale) << c.name;
            EXPECT_GT(laid.height, c.height) << c.name;
        }
        if (c.value.size() > 1000 && c.fits) {
            EXPECT_LT(laid.scale, 1) << c.name;
            // No smaller than it needs: a little more room letters it larger.
            EXPECT_GT(LaySheet(sheet, FakeMeasure(), c.width, c.height * 1.05).scale, laid.scale)
                << c.name;
        }
        const SheetRun* title = RunOf(laid, "评估收费计算单");
        ASSERT_NE(title, nullptr) << c.name;
        EXPECT_NEAR(title->face.points, kTitlePoints * laid.scale, 1e-9) << c.name;
        for (const SheetRun& run : laid.runs) {
            EXPECT_GE(run.x, -1e-9) << c.name << ": " << run.text;
            EXPECT_LE(run.x + run.width, c.width + 1e-9) << c.name << ": " << run.text;
            if (c.fits) {
                EXPECT_LE(run.top + run.face.points / 2, c.height + 1e-9) << c.name;
            }
        }
        // The band used is still there, last.
        EXPECT_EQ(laid.runs.back().text, "本档") << c.name;
    }
}

}  // namespace
