// What a screen reader is told: the WinEvents that say a description changed or the focus is
// to be read again, and, where the system keeps them, the descriptions themselves.

#include <gtest/gtest.h>
#include <windows.h>
#include <oleacc.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "win32_fixture.h"

namespace win32_test {
namespace {

struct WinEvent {
    DWORD event;
    HWND window;
    LONG child;
};
std::vector<WinEvent>* g_events = nullptr;

void CALLBACK RecordWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child,
                             DWORD, DWORD) {
    if (g_events != nullptr && object == OBJID_CLIENT) g_events->push_back({event, window, child});
}

// The child id of the marker event Take sends itself.
constexpr LONG kMarker = 0x5A31;

// Form1 with a hook on the focus and description events of the test process. The hook is out
// of context: its events come through the message queue of this thread.
class SpokenTest : public Form1Test {
protected:
    void SetUp() override {
        Form1Test::SetUp();
        if (HasFatalFailure()) return;
        g_events = &events_;
        hook_ = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr,
                                RecordWinEvent, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        ASSERT_NE(hook_, nullptr);
    }
    void TearDown() override {
        if (hook_ != nullptr) UnhookWinEvent(hook_);
        g_events = nullptr;
        Form1Test::TearDown();
    }

    // The focus, description and value events since the last Take. A marker event sent now and
    // waited for shows that every event before it has arrived, so "none" means none.
    std::vector<WinEvent> Take() {
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, form_->Window(), OBJID_CLIENT, kMarker);
        const auto isMarker = [](const WinEvent& e) { return e.child == kMarker; };
        EXPECT_TRUE(PumpUntil([&] {
            return std::any_of(events_.begin(), events_.end(), isMarker);
        })) << "the marker event never came back";
        const auto marker = std::find_if(events_.begin(), events_.end(), isMarker);
        std::vector<WinEvent> taken;
        std::copy_if(events_.begin(), marker, std::back_inserter(taken), [](const WinEvent& e) {
            return e.event == EVENT_OBJECT_FOCUS || e.event == EVENT_OBJECT_DESCRIPTIONCHANGE ||
                   e.event == EVENT_OBJECT_VALUECHANGE;
        });
        events_.erase(events_.begin(), marker == events_.end() ? marker : marker + 1);
        return taken;
    }

    // The control an event is for by its layout name, "Combo2 edit" for a combo's edit field.
    std::string Label(HWND window) const {
        const std::string name = NameOf(*form_, window);
        return window == Get(name) ? name : name + " edit";
    }

    // How many description changes each control was told of.
    std::map<std::string, int> DescriptionChanges(const std::vector<WinEvent>& events) const {
        std::map<std::string, int> changes;
        for (const WinEvent& e : events) {
            if (e.event == EVENT_OBJECT_DESCRIPTIONCHANGE) ++changes[Label(e.window)];
        }
        return changes;
    }

    // How many value changes each computed box was told of.
    std::map<std::string, int> ComputedValueChanges(const std::vector<WinEvent>& events) const {
        std::map<std::string, int> changes;
        for (const WinEvent& e : events) {
            const std::string name = Label(e.window);
            if (e.event == EVENT_OBJECT_VALUECHANGE && (name == "Text2" || name == "Text3")) {
                ++changes[name];
            }
        }
        return changes;
    }

    // The worked example: 上限, 90 %, a share of 5 %, and 20000000 typed into Text1 key by key;
    // the last key is left to the caller.
    void TypeAllButTheLastKey() {
        PickWithMouse("Combo2", L"90");
        PickWithMouse("Combo3", L"5");
        Retype("Text1", L"2000000");
        ASSERT_EQ(Text("Text1"), "2000000");
    }

    std::vector<WinEvent> events_;
    HWINEVENTHOOK hook_ = nullptr;
};

// The key that brings the results 82,125 and 4,106 tells the known box (results and note), both
// computed boxes (their explanations) and each setting combo, on the combo and on its edit
// field, of one change each; the buttons say what they said. A release that changes nothing
// (Shift) tells nothing.
TEST_F(SpokenTest, results_are_told_once_where_they_change_and_not_at_all_when_they_do_not) {
    TypeAllButTheLastKey();
    Take();
    Type(L"0");
    ASSERT_EQ(Text("Text2"), "82,125");
    ASSERT_EQ(Text("Text3"), "4,106");
    const std::vector<WinEvent> last = Take();
    const std::map<std::string, int> expected = {
        {"Combo1_0", 1},    {"Combo1_0 edit", 1}, {"Combo2", 1}, {"Combo2 edit", 1}, {"Combo3", 1},
        {"Combo3 edit", 1}, {"Text1", 1},         {"Text2", 1},  {"Text3", 1},
    };
    EXPECT_EQ(DescriptionChanges(last), expected);

    Key(VK_SHIFT);
    EXPECT_EQ(DescriptionChanges(Take()), (std::map<std::string, int>{}));
}

// A computed box, whose text the form keeps while it is disabled, tells a reader of each new
// amount once, as an edit control tells of its new text, and of none when the amount stays;
// the amount it is read as is the new one.
TEST_F(SpokenTest, a_computed_amount_is_told_once_as_a_new_value) {
    TypeAllButTheLastKey();
    Take();
    Type(L"0");
    ASSERT_EQ(Text("Text2"), "82,125");
    const std::map<std::string, int> once = {{"Text2", 1}, {"Text3", 1}};
    EXPECT_EQ(ComputedValueChanges(Take()), once);
    wchar_t read[32] = {};
    SendMessageW(Get("Text3"), WM_GETTEXT, 32, reinterpret_cast<LPARAM>(read));
    EXPECT_STREQ(read, L"4,106");
    EXPECT_EQ(SendMessageW(Get("Text3"), WM_GETTEXTLENGTH, 0, 0), 5);

    Key(VK_SHIFT);
    EXPECT_EQ(ComputedValueChanges(Take()), (std::map<std::string, int>{}));
}

// A button moves the focus into its box before the box and the note say what they say now:
// the last focus event of the press is the box's, after every description change.
TEST_F(SpokenTest, a_button_announces_its_box_after_the_new_descriptions) {
    Take();
    Click(Get("Command2"));
    ASSERT_EQ(Focused(), "Text2");
    const std::vector<WinEvent> press = Take();
    const auto isChange = [](const WinEvent& e) {
        return e.event == EVENT_OBJECT_DESCRIPTIONCHANGE;
    };
    const auto isFocus = [](const WinEvent& e) { return e.event == EVENT_OBJECT_FOCUS; };
    const auto lastChange = std::find_if(press.rbegin(), press.rend(), isChange);
    const auto lastFocus = std::find_if(press.rbegin(), press.rend(), isFocus);
    ASSERT_NE(lastChange, press.rend()) << "no description changed";
    ASSERT_NE(lastFocus, press.rend()) << "no focus event";
    EXPECT_EQ(Label(lastFocus->window), "Text2");
    EXPECT_LT(lastFocus - press.rbegin(), lastChange - press.rbegin())
        << "the focus event came before the last description change";
    const std::map<std::string, int> changes = DescriptionChanges(press);
    for (const char* control : {"Text2", "Command1", "Command2"}) {
        EXPECT_EQ(changes.count(control), 1U) << control << " was not told of its description";
    }
}

// The descriptions themselves, read back through MSAA as a screen reader reads them.
TEST_F(SpokenTest, descriptions_read_back_through_msaa) {
    struct Case {
        HWND window;
        const char* description;
    };
    const auto check = [this](std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            EXPECT_EQ(AccessibleDescription(c.window), c.description) << Label(c.window);
        }
    };
    TypeAllButTheLastKey();
    Type(L"0");
    check({
        {Get("Text1"), "评估费 82,125，到手金额 4,106。注：已知“计费基数”求其他两项。"},
        // The level has no unit.
        {form_->ComboEdit(Setting::Level), "评估费 82,125，到手金额 4,106"},
        {form_->ComboEdit(Setting::Discount), "百分比；评估费 82,125，到手金额 4,106"},
        {Get("Combo3"), "百分比；评估费 82,125，到手金额 4,106"},
        {form_->ComboEdit(Setting::Share), "百分比；评估费 82,125，到手金额 4,106"},
        {Get("Command1"), "设为已知金额，现为已知"},
        {Get("Command2"), "设为已知金额"},
    });

    // A button: the new known box says the note, the settings their units; the box that was
    // known has no description left.
    Click(Get("Command2"));
    check({
        {Get("Text2"), "注：已知“评估费”求其他两项。"},
        {Get("Text1"), ""},
        {form_->ComboEdit(Setting::Level), ""},
        {form_->ComboEdit(Setting::Share), "百分比"},
        {Get("Command1"), "设为已知金额"},
        {Get("Command2"), "设为已知金额，现为已知"},
    });
}

// A reader passes over the "%" after the percentages, which their unit says already, and reads
// the labels that name the settings and the note.
TEST_F(Form1Test, a_reader_passes_over_the_labels_the_table_marks_unheard) {
    for (const layout::Control& control : layout::kControls) {
        if (control.kind != layout::Kind::Label) continue;
        IAccessible* accessible = nullptr;
        ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(
            Get(std::string(control.name)), static_cast<DWORD>(OBJID_CLIENT),
            __uuidof(IAccessible), reinterpret_cast<void**>(&accessible))))
            << control.name;
        VARIANT self = {};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        VARIANT state = {};
        EXPECT_TRUE(SUCCEEDED(accessible->get_accState(self, &state))) << control.name;
        accessible->Release();
        const bool invisible = state.vt == VT_I4 && (state.lVal & STATE_SYSTEM_INVISIBLE) != 0;
        EXPECT_EQ(invisible, control.text == "%") << control.name;
    }
}

// A screen reader that asks as soon as the window is shown, before the window has handled a
// single message, hears every name and description of the opening state: COM, which the
// window starts only for the first object it hands out, is there for that first request.
TEST_F(Form1Test, a_reader_that_asks_at_once_gets_every_name_and_description) {
    form_.reset();
    Pump();
    form_ = win32::Form1::Create(GetModuleHandleW(nullptr));
    ASSERT_TRUE(form_);
    form_->Show(SW_SHOWNORMAL);
    struct Case {
        HWND window;
        const char* name;  // null: the system's own, from a caption or label
        const char* description;
    };
    const Case cases[] = {
        {form_->ComboEdit(Setting::Level), "计费水平：", ""},
        {Get("Text1"), "计费基数", "注：已知“计费基数”求其他两项。"},
        {Get("Text2"), "评估费", ""},
        {Get("Text3"), "到手金额", ""},
        {Get("Picture1"), "Zelmo 徽标", ""},
        {form_->ComboEdit(Setting::Discount), "折扣或加成：", "百分比"},
        {Get("Combo2"), nullptr, "百分比"},
        {form_->ComboEdit(Setting::Share), "分成比例：", "百分比"},
        {Get("Combo3"), nullptr, "百分比"},
        {Get("Command1"), nullptr, "设为已知金额，现为已知"},
        {Get("Command2"), nullptr, "设为已知金额"},
        {Get("Command3"), nullptr, "设为已知金额"},
    };
    for (const Case& c : cases) {
        if (c.name != nullptr) {
            EXPECT_EQ(AccessibleName(c.window), c.name) << NameOf(*form_, c.window);
        }
        EXPECT_EQ(AccessibleDescription(c.window), c.description) << NameOf(*form_, c.window);
    }
}

}  // namespace
}  // namespace win32_test
