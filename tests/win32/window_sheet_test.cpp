// The calculation sheet as zelmo.exe prints it: the worked example and a "—" case typed into
// the real window, the sheet drawn by the printing code into an enhanced metafile, a page of
// A4 for the screen's resolution, and the text runs it recorded read back as lines.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "sheet.h"
#include "sheet_print.h"
#include "utf16.h"
#include "win32_fixture.h"

namespace win32_test {
namespace {

struct Run {
    LONG y;
    LONG x;
    std::wstring text;
};

int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM runs) {
    if (record->iType == EMR_EXTTEXTOUTW) {
        const auto* out = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        const auto* text = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(record) +
                                                            out->emrtext.offString);
        reinterpret_cast<std::vector<Run>*>(runs)->push_back(
            {out->emrtext.ptlReference.y, out->emrtext.ptlReference.x,
             std::wstring(text, out->emrtext.nChars)});
    }
    return 1;
}

// The sheet drawn into a metafile, its text runs as lines: the runs that start at one height,
// left to right, one blank between them. `room` is how far the last run starts above the
// bottom margin.
std::vector<std::string> DrawnLines(const Sheet& sheet, LONG& room) {
    const RECT frame = {0, 0, 21000, 29700};  // A4, in hundredths of a millimetre
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    const RECT area = win32::SheetArea(dc, {0, 0});
    win32::DrawSheet(dc, area, sheet);
    HENHMETAFILE metafile = CloseEnhMetaFile(dc);
    std::vector<Run> runs;
    EnumEnhMetaFile(nullptr, metafile, CollectText, &runs, nullptr);
    DeleteEnhMetaFile(metafile);
    room = area.bottom;
    for (const Run& run : runs) room = std::min(room, area.bottom - run.y);
    std::map<LONG, std::vector<Run>> rows;
    for (Run& run : runs) {
        if (!run.text.empty()) rows[run.y].push_back(std::move(run));
    }
    std::vector<std::string> lines;
    for (auto& [y, row] : rows) {
        std::sort(row.begin(), row.end(), [](const Run& a, const Run& b) { return a.x < b.x; });
        std::wstring line;
        for (const Run& run : row) line += (line.empty() ? L"" : L" ") + run.text;
        lines.push_back(win32::Narrow(line));
    }
    return lines;
}

const std::vector<std::string> kUpperBands(bool marked) {
    return {"上限收费标准",
            "档次 计费基数 费率 速算增加数 适用",
            "1 1,000,000 以下 1.5% 0",
            "2 1,000,000 – 10,000,000 0.625% 8,750",
            std::string("3 10,000,000 – 50,000,000 0.2% 51,250") + (marked ? " 本档" : ""),
            "4 50,000,000 – 100,000,000 0.125% 88,750",
            "5 100,000,000 – 1,000,000,000 0.025% 188,750",
            "6 1,000,000,000 以上 0.02% 238,750"};
}

std::vector<std::string> Joined(std::vector<std::string> head,
                                const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

class Form1Sheet : public Form1Test {};

TEST_F(Form1Sheet, the_drawn_sheet_holds_the_rows) {
    struct Case {
        const char* name;
        const char* button;
        const char* box;
        const wchar_t* typed;
        const wchar_t* discount;
        const wchar_t* share;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"worked example", "Command1", "Text1", L"20000000", L"90", L"5",
         Joined({"评估收费计算单", "日期：2027年1月4日", "计算条件", "已知金额 计费基数 20,000,000",
                 "人民币贰仟万元整", "计费水平 上限", "折扣或加成 90%", "分成比例 5%", "计算结果",
                 "评估费 82,125", "人民币捌万贰仟壹佰贰拾伍元整",
                 "上限第3档：20,000,000 × 0.2% + 51,250 = 91,250；× 90% = 82,125", "到手金额 4,106",
                 "人民币肆仟壹佰零陆元整", "82,125 × 5% = 4,106.25"},
                kUpperBands(true))},
        // The fee base cannot be worked back through a discount of 0: "—" and the reason.
        {"not computable", "Command2", "Text2", L"15000", L"0", L"10",
         Joined({"评估收费计算单", "日期：2027年1月4日", "计算条件", "已知金额 评估费 15,000",
                 "人民币壹万伍仟元整", "计费水平 上限", "折扣或加成 0%", "分成比例 10%", "计算结果",
                 "计费基数 —", "折扣或加成为零，无法计算", "到手金额 1,500", "人民币壹仟伍佰元整",
                 "15,000 × 10% = 1,500"},
                kUpperBands(false))},
    };
    for (const Case& c : cases) {
        Retype("Combo2", c.discount);
        Retype("Combo3", c.share);
        ClickInto(c.button);
        Retype(c.box, c.typed);
        LONG room = 0;
        EXPECT_EQ(DrawnLines(MakeSheet(*form_, {2027, 1, 4}), room), c.expected) << c.name;
        EXPECT_GT(room, 0) << c.name << ": the sheet runs past the page's bottom margin";
    }
}

// A discount of 1e300 % makes both computed amounts and their explanations hundreds of digits
// long: the sheet is lettered smaller, and the band table still ends above the bottom margin.
TEST_F(Form1Sheet, huge_amounts_stay_on_the_page) {
    Retype("Combo2", L"1" + std::wstring(300, L'0'));
    ClickInto("Command1");
    Retype("Text1", L"20000000");
    LONG room = 0;
    const std::vector<std::string> lines = DrawnLines(MakeSheet(*form_, {2027, 1, 4}), room);
    const std::vector<std::string> bands = kUpperBands(true);
    ASSERT_GE(lines.size(), bands.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - bands.size(), lines.end()), bands);
    EXPECT_GT(room, 0) << "the sheet runs past the page's bottom margin";
}

// The file menu offers the print item above 退出, with its shortcut.
TEST_F(Form1Sheet, the_file_menu_holds_the_print_item) {
    HMENU file = GetSubMenu(GetMenu(form_->Window()), 0);
    ASSERT_NE(file, nullptr);
    std::vector<std::string> items;
    for (int i = 0; i < GetMenuItemCount(file); ++i) {
        wchar_t text[64] = {};
        GetMenuStringW(file, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        items.push_back(win32::Narrow(text));
    }
    EXPECT_EQ(items, (std::vector<std::string>{"打印计算单…\tCtrl+P", "", "退出"}));
}

HWND g_dialog = nullptr;  // the print dialog, once it has come up

// Notes the print dialog the moment it is activated and cancels it with Escape.
LRESULT CALLBACK WatchForPrintDialog(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && g_dialog == nullptr) {
        const HWND window = reinterpret_cast<HWND>(wParam);
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (std::wstring(name) == L"#32770") {
            g_dialog = window;
            QueueKeys({VK_ESCAPE});
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Ctrl+P in a box, and 打印计算单… from the keyboard, open the common print dialog; Escape
// cancels it and leaves the window as it was.
TEST_F(Form1Sheet, ctrl_p_and_the_menu_open_the_print_dialog) {
    struct Case {
        const char* name;
        std::vector<WORD> keys;
        bool ctrl;
    };
    const Case cases[] = {{"Ctrl+P", {'P'}, true},
                          {"F10, Down, Enter", {VK_F10, VK_DOWN, VK_RETURN}, false}};
    Retype("Text1", L"20000000");
    const std::string before = Text("Text2") + "|" + Text("Text3");
    for (const Case& c : cases) {
        ClickInto("Text1");
        Pump();
        g_dialog = nullptr;
        const HHOOK hook =
            SetWindowsHookExW(WH_CBT, WatchForPrintDialog, nullptr, GetCurrentThreadId());
        if (c.ctrl) {
            Key(c.keys[0], {VK_CONTROL});
        } else {
            QueueKeys(c.keys);
        }
        const bool closed = PumpUntil([] { return g_dialog != nullptr && !IsWindow(g_dialog); });
        UnhookWindowsHookEx(hook);
        EXPECT_TRUE(closed) << c.name << ": no print dialog came and went";
        Pump();
        EXPECT_TRUE(IsWindowEnabled(form_->Window())) << c.name;
        EXPECT_EQ(Text("Text2") + "|" + Text("Text3"), before) << c.name;
    }
}

}  // namespace
}  // namespace win32_test
