/*
 * Drives the real form from the tests with synthesized keyboard and mouse input and reads back its
 * texts, clipboard and accessible strings. Input takes one of two paths: most helpers inject it
 * and pump the queue before returning, so the form has already reacted, while the queueing ones
 * only inject it and leave it for a later loop. Waiting helpers repeat the pump until a condition
 * holds or time runs out. The fixture creates the form and makes it active before each test, since
 * injected keys go to whatever has the focus, and destroys it afterwards.
 */
#include "win32_fixture.h"

// clang-format off
#include <oleacc.h>
// clang-format on

#include <vector>

#include "synthetic_input.h"
#include "utf16.h"

namespace win32_test {

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // Dropping the quit message here lets the pump go on to whatever is queued behind it.
        if (message.message == WM_QUIT) continue;  // the loop's end is a test of its own
        win32::DispatchFormMessage(GetAncestor(message.hwnd, GA_ROOT), message);
    }
}

// The condition is tested after a pump and before the clock, so even a timeout of 0 handles the
// queue and checks once.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        Pump();
        if (done()) return true;
        const ULONGLONG elapsed = GetTickCount64() - start;
        if (elapsed >= timeoutMs) return false;
        // The wait covers only the time left, and the return above keeps that subtraction from
        // wrapping. MWMO_INPUTAVAILABLE makes it return for input already seen but still queued,
        // which would otherwise be slept through. A condition that changes without any message is
        // noticed only at the next message or at the timeout.
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(timeoutMs - elapsed),
                                    QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

namespace {

// Sends the inputs and handles what they queued.
void Send(const std::vector<INPUT>& inputs) {
    synthetic::Send(inputs);
    Pump();
}

}  // namespace

void KeyDown(WORD vk) { Send({synthetic::Key(vk, false)}); }
void KeyUp(WORD vk) { Send({synthetic::Key(vk, true)}); }

void Key(WORD vk, std::initializer_list<WORD> modifiers) { Send(synthetic::Chord(vk, modifiers)); }

void QueuePresses(std::initializer_list<int> keys) {
    std::vector<INPUT> inputs;
    // The sign picks the direction and the magnitude the key: 'C' is 67, so 67 presses it and -67
    // releases it.
    for (int key : keys) inputs.push_back(synthetic::Key(static_cast<WORD>(key < 0 ? -key : key), key < 0));
    synthetic::Send(inputs);
}

void Type(std::wstring_view text) {
    for (wchar_t c : text) {
        std::vector<INPUT> keys = synthetic::CharacterKeys(c, false);
        for (const INPUT& up : synthetic::CharacterKeys(c, true)) keys.push_back(up);
        // Each character is pumped before the next is sent, so the form handles it against the
        // text and focus the previous one left.
        Send(keys);
    }
}

void ClickAt(HWND window, POINT client) {
    ClientToScreen(window, &client);
    Send(synthetic::ClickAt(client, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP));
}

void MoveTo(HWND window, POINT client) {
    ClientToScreen(window, &client);
    // One at a time: the queue would merge two moves into the last.
    for (const POINT point : {POINT{client.x - 1, client.y}, client}) Send({synthetic::MoveTo(point)});
}

void RightClickAt(POINT screen) {
    synthetic::Send(synthetic::ClickAt(screen, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP));
}

void QueueKeys(const std::vector<WORD>& keys) {
    std::vector<INPUT> inputs;
    for (WORD vk : keys) {
        inputs.push_back(synthetic::Key(vk, false));
        inputs.push_back(synthetic::Key(vk, true));
    }
    synthetic::Send(inputs);
}

void Click(HWND window) {
    RECT rect;
    GetClientRect(window, &rect);
    // A client rectangle starts at 0,0, so halving its right and bottom gives the middle: 200 by
    // 30 gives 100,15.
    ClickAt(window, {rect.right / 2, rect.bottom / 2});
}

std::string ClipboardText() {
    const std::optional<std::wstring> text = synthetic::ClipboardText();
    return text ? win32::Narrow(*text) : "(the clipboard cannot be opened)";
}

bool RunningOnWine() {
    // Wine's ntdll exports this function and the one in Windows does not.
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::string TextOf(HWND window) { return win32::WindowText(window); }

namespace {

// The getter comes in as a member pointer, so name and description share the same lookup, checks
// and cleanup.
std::string AccessibleString(HWND window,
                             HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
    IAccessible* accessible = nullptr;
    const HRESULT found =
        AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&accessible));
    EXPECT_EQ(found, S_OK) << "no accessible object for " << TextOf(window);
    if (FAILED(found)) return "";
    VARIANT self = {};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR got = nullptr;
    const HRESULT result = (accessible->*get)(self, &got);
    accessible->Release();
    // S_FALSE: the object has no such string.
    EXPECT_TRUE(result == S_OK || result == S_FALSE) << std::hex << result;
    std::string text = got == nullptr ? "" : win32::Narrow(got);
    // The caller owns the returned BSTR; freeing a null one is allowed.
    SysFreeString(got);
    return text;
}

}  // namespace

std::string AccessibleName(HWND window) {
    return AccessibleString(window, &IAccessible::get_accName);
}

std::string AccessibleDescription(HWND window) {
    return AccessibleString(window, &IAccessible::get_accDescription);
}

std::string NameOf(const win32::Form1& form, HWND window) {
    for (const layout::Control& control : layout::kControls) {
        const HWND hwnd = form.Control(control.name);
        // IsChild matches a combo box's inner edit field to the combo. The null test keeps "no
        // focus" from matching a control that has no window.
        if (window != nullptr && (hwnd == window || IsChild(hwnd, window))) {
            return std::string(control.name);
        }
    }
    return "";
}

void Form1Test::SetUp() {
    form_ = win32::Form1::Create(GetModuleHandleW(nullptr));
    ASSERT_TRUE(form_) << "Form1 was not created";
    form_->Show(SW_SHOWNORMAL);
    SetForegroundWindow(form_->Window());
    ASSERT_TRUE(PumpUntil([this] {
        return GetForegroundWindow() == form_->Window() && GetFocus() != nullptr;
    })) << "Form1 never became the active window";
}

void Form1Test::TearDown() {
    form_.reset();
    // Handles what destroying the form left queued, so that it does not reach the next test.
    Pump();
}

void Form1Test::Retype(std::string_view control, std::wstring_view text) {
    ClickInto(control);
    Key(VK_END);
    Key(VK_HOME, {VK_SHIFT});
    // Typing nothing would leave the selected old text in place, so an empty text needs a key that
    // deletes the selection.
    if (text.empty()) {
        Key(VK_BACK);
    } else {
        Type(text);
    }
}

void Form1Test::SetClipboardText(std::wstring_view text) const {
    EXPECT_TRUE(synthetic::SetClipboard(form_->Window(), text)) << "the clipboard cannot be opened";
}

// A failed ASSERT here leaves only this helper; the calling test runs on unless it checks for the
// failure.
void Form1Test::PickWithMouse(std::string_view combo, std::wstring_view item) {
    const HWND box = Get(combo);
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(box, &info));
    // The button's rectangle is in the combo box's client coordinates, as ClickAt expects: edges
    // 100 and 120 give x 110.
    ClickAt(box, {(info.rcButton.left + info.rcButton.right) / 2,
                  (info.rcButton.top + info.rcButton.bottom) / 2});
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(info.hwndList) != FALSE; }))
        << combo << ": the list did not open";
    // The message needs a null-terminated string, which a view does not promise.
    const std::wstring wanted(item);
    // Starting from -1 searches the list from its first item.
    const auto index = SendMessageW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(wanted.c_str()));
    ASSERT_NE(index, CB_ERR) << combo << " has no item " << win32::Narrow(item);
    RECT rect;
    SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&rect));
    // The item's rectangle is relative to the list window, so the click is aimed at that window
    // and not at the combo box.
    ClickAt(info.hwndList, {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(info.hwndList) == FALSE; }))
        << combo << ": the list did not close";
}

}  // namespace win32_test
