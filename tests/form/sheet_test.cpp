// The calculation sheet made from what the window shows: each case drives the form as a user
// would (a button, the settings, a key release in the known box) and reads the sheet back as
// lines, "*" before a row that stands out, " | " between a row's parts.

#include "sheet.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "events.h"
#include "recording_view.h"

namespace {

constexpr SheetDate kDay = {2027, 1, 4};

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : " | ") + part;
    return text;
}

std::vector<std::string> Lines(const Sheet& sheet) {
    std::vector<std::string> lines = {sheet.title, Joined({sheet.date.caption, sheet.date.value})};
    for (const SheetSection& section : sheet.sections) {
        lines.push_back("# " + section.heading);
        for (const SheetRow& row : section.rows) {
            std::vector<std::string> parts = {row.caption, row.value};
            parts.insert(parts.end(), row.lines.begin(), row.lines.end());
            lines.push_back((row.emphasis == Emphasis::Strong ? "*" : "") + Joined(parts));
        }
    }
    lines.push_back("# " + sheet.bands.heading);
    if (!sheet.bands.note.empty()) lines.push_back(sheet.bands.note);
    if (!sheet.bands.columns.empty()) lines.push_back(Joined(sheet.bands.columns));
    for (std::size_t i = 0; i < sheet.bands.rows.size(); ++i) {
        lines.push_back((sheet.bands.marked == i ? "*" : "") + Joined(sheet.bands.rows[i]));
    }
    return lines;
}

// The upper level's bands, with the one used marked.
std::vector<std::string> UpperBands(std::optional<std::size_t> used) {
    std::vector<std::string> rows = {
        "1 | 1,000,000 以下 | 1.5% | 0 | ",
        "2 | 1,000,000 – 10,000,000 | 0.625% | 8,750 | ",
        "3 | 10,000,000 – 50,000,000 | 0.2% | 51,250 | ",
        "4 | 50,000,000 – 100,000,000 | 0.125% | 88,750 | ",
        "5 | 100,000,000 – 1,000,000,000 | 0.025% | 188,750 | ",
        "6 | 1,000,000,000 以上 | 0.02% | 238,750 | ",
    };
    if (used) rows[*used - 1] = "*" + rows[*used - 1] + "本档";
    rows.insert(rows.begin(), {"# 上限收费标准", "档次 | 计费基数 | 费率 | 速算增加数 | 适用"});
    return rows;
}

std::vector<std::string> Concat(std::vector<std::string> head,
                                const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

struct Case {
    const char* name;
    std::optional<Event> button;  // a known-amount button clicked first
    const char* typed;            // into the known box, then its key release; null: none
    std::array<const char*, 3> settings;
    std::vector<std::string> expected;
};

const std::string kHead[] = {"评估收费计算单", "日期 | 2027年1月4日", "# 计算条件"};

std::vector<std::string> Head(std::vector<std::string> rows) {
    return Concat({kHead[0], kHead[1], kHead[2]}, rows);
}

const std::string kHuge(400, '9');
// 41 characters and more.
const std::string kLongLevel = [] {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "一二三四五六七八九十";
    return text;
}();

TEST(Sheet, HoldsWhatTheWindowShows) {
    const Case cases[] = {
        // The worked example: every row, the explanation as the tooltip gives it, band 3 used.
        {"worked example",
         std::nullopt,
         "20000000",
         {"上限", "90", "5"},
         Concat(Head({"已知金额 | 计费基数 20,000,000 | 人民币贰仟万元整", "计费水平 | 上限",
                      "折扣或加成 | 90%", "分成比例 | 5%", "# 计算结果",
                      "*评估费 | 82,125 | 人民币捌万贰仟壹佰贰拾伍元整 | "
                      "上限第3档：20,000,000 × 0.2% + 51,250 = 91,250；× 90% = 82,125",
                      "*到手金额 | 4,106 | 人民币肆仟壹佰零陆元整 | 82,125 × 5% = 4,106.25"}),
                UpperBands(3))},
        // A fee known: the base worked back through the band the fee falls in.
        {"fee known",
         Event::Command2Click,
         "15000",
         {"上限", "100", "10"},
         Concat(Head({"已知金额 | 评估费 15,000 | 人民币壹万伍仟元整", "计费水平 | 上限",
                      "折扣或加成 | 100%", "分成比例 | 10%", "# 计算结果",
                      "*计费基数 | 1,000,000 | 人民币壹佰万元整 | "
                      "上限第1档：15,000 ÷ 1.5% = 1,000,000；÷ 100% = 1,000,000",
                      "*到手金额 | 1,500 | 人民币壹仟伍佰元整 | 15,000 × 10% = 1,500"}),
                UpperBands(1))},
        // An amount that cannot be computed is "—" with its reason, and no capitals; a band is
        // marked only beside an amount that is shown.
        {"zero discount",
         Event::Command2Click,
         "15000",
         {"中间", "0", "10"},
         Head({"已知金额 | 评估费 15,000 | 人民币壹万伍仟元整", "计费水平 | 中间",
               "折扣或加成 | 0%", "分成比例 | 10%", "# 计算结果",
               "*计费基数 | — | 折扣或加成为零，无法计算",
               "*到手金额 | 1,500 | 人民币壹仟伍佰元整 | 15,000 × 10% = 1,500", "# 中间收费标准",
               "档次 | 计费基数 | 费率 | 速算增加数 | 适用", "1 | 1,000,000 以下 | 1.2% | 0 | ",
               "2 | 1,000,000 – 10,000,000 | 0.5% | 7,000 | ",
               "3 | 10,000,000 – 50,000,000 | 0.16% | 41,000 | ",
               "4 | 50,000,000 – 100,000,000 | 0.1% | 71,000 | ",
               "5 | 100,000,000 – 1,000,000,000 | 0.02% | 151,000 | ",
               "6 | 1,000,000,000 以上 | 0.015% | 201,000 | "})},
        // A discount the calculation could not read stands as the window shows it; the
        // schedule did not run, so no band is marked.
        {"discount not a number",
         Event::Command3Click,
         "500",
         {"下限", "九十", "5"},
         Head({"已知金额 | 到手金额 500 | 人民币伍佰元整", "计费水平 | 下限", "折扣或加成 | 九十%",
               "分成比例 | 5%", "# 计算结果", "*计费基数 | — | 折扣或加成不是一个数，无法计算",
               "*评估费 | 10,000 | 人民币壹万元整 | 500 ÷ 5% = 10,000", "# 下限收费标准",
               "档次 | 计费基数 | 费率 | 速算增加数 | 适用", "1 | 1,000,000 以下 | 0.9% | 0 | ",
               "2 | 1,000,000 – 10,000,000 | 0.375% | 5,250 | ",
               "3 | 10,000,000 – 50,000,000 | 0.12% | 30,750 | ",
               "4 | 50,000,000 – 100,000,000 | 0.075% | 53,250 | ",
               "5 | 100,000,000 – 1,000,000,000 | 0.015% | 113,250 | ",
               "6 | 1,000,000,000 以上 | 0.01% | 163,250 | "})},
        // A setting as typed is cut after 40 characters, so that the sheet stays one page.
        {"long level typed",
         std::nullopt,
         "1",
         {kLongLevel.c_str(), "100", "10"},
         Head({"已知金额 | 计费基数 1 | 人民币壹元整",
               "计费水平 | "
               "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十…",
               "折扣或加成 | 100%", "分成比例 | 10%", "# 计算结果",
               "*评估费 | 000 | 人民币零元整 | 未选计费水平，沿用上次的评估费 0；× 100% = 0",
               "*到手金额 | 000 | 人民币零元整 | 0 × 10% = 0", "# 收费标准",
               "未选计费水平，不列收费标准"})},
        // No level named: the level as typed, the last fee discounted again, no band table.
        {"no level",
         std::nullopt,
         "20000000",
         {"上", "90", "5"},
         Head({"已知金额 | 计费基数 20,000,000 | 人民币贰仟万元整", "计费水平 | 上",
               "折扣或加成 | 90%", "分成比例 | 5%", "# 计算结果",
               "*评估费 | 000 | 人民币零元整 | 未选计费水平，沿用上次的评估费 0；× 90% = 0",
               "*到手金额 | 000 | 人民币零元整 | 0 × 5% = 0", "# 收费标准",
               "未选计费水平，不列收费标准"})},
        // A base of 0 falls in no band: the table, nothing marked.
        {"zero base",
         std::nullopt,
         "0",
         {"上限", "100", "10"},
         Concat(Head({"已知金额 | 计费基数 0 | 人民币零元整", "计费水平 | 上限",
                      "折扣或加成 | 100%", "分成比例 | 10%", "# 计算结果",
                      "*评估费 | 000 | 人民币零元整 | 上限：计费基数不大于零，按 0 计；× 100% = 0",
                      "*到手金额 | 000 | 人民币零元整 | 0 × 10% = 0"}),
                UpperBands(std::nullopt))},
        // A known amount beyond a double: its figure is "—" with the reason, and no band is
        // marked beside amounts that are not shown.
        {"known out of range",
         std::nullopt,
         kHuge.c_str(),
         {"上限", "100", "10"},
         Concat(Head({"已知金额 | 计费基数 — | 数值超出范围，无法计算", "计费水平 | 上限",
                      "折扣或加成 | 100%", "分成比例 | 10%", "# 计算结果",
                      "*评估费 | — | 数值超出范围，无法计算",
                      "*到手金额 | — | 数值超出范围，无法计算"}),
                UpperBands(std::nullopt))},
        // A discount or a share beyond a double stands as typed, not as a working value that
        // is infinite or, working back, the discount from before that the calculation kept.
        {"discount out of range",
         Event::Command3Click,
         "500",
         {"上限", kHuge.c_str(), "5"},
         Concat(Head({"已知金额 | 到手金额 500 | 人民币伍佰元整", "计费水平 | 上限",
                      "折扣或加成 | " + kHuge.substr(0, 40) + "…%", "分成比例 | 5%", "# 计算结果",
                      "*计费基数 | — | 数值超出范围，无法计算",
                      "*评估费 | 10,000 | 人民币壹万元整 | 500 ÷ 5% = 10,000"}),
                UpperBands(std::nullopt))},
        {"share out of range",
         std::nullopt,
         "20000000",
         {"上限", "100", kHuge.c_str()},
         Concat(Head({"已知金额 | 计费基数 20,000,000 | 人民币贰仟万元整", "计费水平 | 上限",
                      "折扣或加成 | 100%", "分成比例 | " + kHuge.substr(0, 40) + "…%", "# 计算结果",
                      "*评估费 | 91,250 | 人民币玖万壹仟贰佰伍拾元整 | "
                      "上限第3档：20,000,000 × 0.2% + 51,250 = 91,250；× 100% = 91,250",
                      "*到手金额 | — | 数值超出范围，无法计算"}),
                UpperBands(3))},
        // A button resets the boxes: their texts alone until the next calculation.
        {"after a button",
         Event::Command3Click,
         nullptr,
         {"上限", "100", "10"},
         Concat(Head({"已知金额 | 到手金额 0 | 人民币零元整", "计费水平 | 上限",
                      "折扣或加成 | 100%", "分成比例 | 10%", "# 计算结果",
                      "*计费基数 | 0 | 人民币零元整", "*评估费 | 0 | 人民币零元整"}),
                UpperBands(std::nullopt))},
    };
    for (const Case& c : cases) {
        CalcState state;
        RecordingView view;
        if (c.button) HandleEvent(state, view, *c.button);
        for (std::size_t i = 0; i < 3; ++i) view.settings[i] = c.settings[i];
        if (c.typed != nullptr) {
            const std::size_t known = c.button ? static_cast<std::size_t>(*c.button) -
                                                     static_cast<std::size_t>(Event::Command1Click)
                                               : 0;
            view.boxes[known].text = c.typed;
            HandleEvent(state, view, static_cast<Event>(known));
        }
        EXPECT_EQ(Lines(MakeSheet(view, kDay)), c.expected) << c.name;
    }
}

TEST(Sheet, WritesTheDateInChinese) {
    EXPECT_EQ(DateText({2027, 1, 4}), "2027年1月4日");
    EXPECT_EQ(DateText({1999, 12, 31}), "1999年12月31日");
}

}  // namespace
