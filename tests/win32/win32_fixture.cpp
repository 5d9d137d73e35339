/*
 * Drives a real form through the system's own input path and reads back what it shows. Helpers
 * build INPUT records for keys and mouse buttons and hand them to SendInput. Most then call Pump,
 * so the window has handled the input by the time they return, while the queueing ones leave the
 * records for whichever message loop runs next. Injected keys go to the focused window, so the
 * fixture's SetUp waits until the form is in the foreground with a focus before a test may type or
 * click.
 */
#include "win32_fixture.h"

// clang-format off
#include <oleacc.h>
// clang-format on

#include <vector>

#include "utf16.h"

namespace win32_test {

// Drains the thread's queue without blocking. Each message is dispatched together with the
// top-level window above its target, since the target itself may be a nested control.
void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) continue;  // the loop's end is a test of its own
        win32::DispatchFormMessage(GetAncestor(message.hwnd, GA_ROOT), message);
    }
}

// The condition is checked after a pump and before the clock, so it gets at least one try even
// with a timeout of 0.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        Pump();
        if (done()) return true;
        const ULONGLONG elapsed = GetTickCount64() - start;
        if (elapsed >= timeoutMs) return false;
        // MWMO_INPUTAVAILABLE makes the wait return for input that is already queued, even if an
        // earlier peek has seen it; without it the wait could sleep beside unread messages. The
        // subtraction cannot wrap, as elapsed is below the timeout here.
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(timeoutMs - elapsed),
                                    QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

namespace {

INPUT KeyInput(WORD vk, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

void Send(std::vector<INPUT> inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Pump();
}

// Returns 0 for a character with no key listed here, which Type takes as the sign to send it as
// Unicode. Both cases of a letter give one key: 'c' becomes 0x63 - 0x61 + 0x41 = 0x43.
WORD VirtualKeyOf(wchar_t c) {
    if ((c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z')) return c;
    if (c >= L'a' && c <= L'z') return static_cast<WORD>(c - L'a' + L'A');
    switch (c) {
        case L'.':
            return VK_OEM_PERIOD;
        case L'-':
            return VK_OEM_MINUS;
        case L',':
            return VK_OEM_COMMA;
        case L' ':
            return VK_SPACE;
        default:
            return 0;
    }
}

// Modifiers go down before the key and come up after it, so VK_HOME with VK_SHIFT yields Shift
// down, Home down, Home up, Shift up.
std::vector<INPUT> Chord(WORD vk, std::initializer_list<WORD> modifiers) {
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers) inputs.push_back(KeyInput(modifier, false));
    inputs.push_back(KeyInput(vk, false));
    inputs.push_back(KeyInput(vk, true));
    for (WORD modifier : modifiers) inputs.push_back(KeyInput(modifier, true));
    return inputs;
}

}  // namespace

void KeyDown(WORD vk) { Send({KeyInput(vk, false)}); }
void KeyUp(WORD vk) { Send({KeyInput(vk, true)}); }

void Key(WORD vk, std::initializer_list<WORD> modifiers) { Send(Chord(vk, modifiers)); }

// A positive number presses that virtual key and a negative one releases it. Nothing is pumped
// here.
void QueuePresses(std::initializer_list<int> keys) {
    std::vector<INPUT> inputs;
    for (int key : keys) inputs.push_back(KeyInput(static_cast<WORD>(key < 0 ? -key : key), key < 0));
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void Type(std::wstring_view text) {
    for (wchar_t c : text) {
        if (const WORD vk = VirtualKeyOf(c)) {
            Key(vk);
            continue;
        }
        // With KEYEVENTF_UNICODE the scan code field carries the UTF-16 unit and the virtual key
        // stays 0.
        INPUT down = {};
        down.type = INPUT_KEYBOARD;
        down.ki.wScan = c;
        down.ki.dwFlags = KEYEVENTF_UNICODE;
        INPUT up = down;
        up.ki.dwFlags |= KEYEVENTF_KEYUP;
        Send({down, up});
    }
}

namespace {

// A move to a point of the screen, then a press and a release of a mouse button there.
std::vector<INPUT> ButtonClick(POINT screen, DWORD down, DWORD up) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT move = {};
    move.type = INPUT_MOUSE;
    // Absolute coordinates split the primary screen into 65536 steps. Rounding up keeps the pixel
    // when the system scales back down: at width 1920, x = 100 gives 3414, which maps back to 100,
    // while 3413 would map to 99.
    move.mi.dx = (screen.x * 65536 + width - 1) / width;
    move.mi.dy = (screen.y * 65536 + height - 1) / height;
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    INPUT press = move;
    press.mi.dwFlags = down | MOUSEEVENTF_ABSOLUTE;
    INPUT release = move;
    release.mi.dwFlags = up | MOUSEEVENTF_ABSOLUTE;
    return {move, press, release};
}

}  // namespace

void ClickAt(HWND window, POINT client) {
    ClientToScreen(window, &client);
    Send(ButtonClick(client, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP));
}

void MoveTo(HWND window, POINT client) {
    ClientToScreen(window, &client);
    // One at a time: the queue would merge two moves into the last.
    for (const POINT point : {POINT{client.x - 1, client.y}, client}) {
        // Only the move record is used, so the button flags can be 0. Starting one pixel to the
        // left makes the last step a real movement even if the cursor already rests on the target.
        Send({ButtonClick(point, 0, 0).front()});
    }
}

// Takes screen coordinates, unlike ClickAt, and returns with the click still queued.
void RightClickAt(POINT screen) {
    std::vector<INPUT> inputs = ButtonClick(screen, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void QueueKeys(const std::vector<WORD>& keys) {
    std::vector<INPUT> inputs;
    for (WORD vk : keys) {
        inputs.push_back(KeyInput(vk, false));
        inputs.push_back(KeyInput(vk, true));
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void Click(HWND window) {
    RECT rect;
    GetClientRect(window, &rect);
    ClickAt(window, {rect.right / 2, rect.bottom / 2});
}

// Wine's ntdll exports this function, and the one in Windows does not.
bool RunningOnWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::string TextOf(HWND window) { return win32::WindowText(window); }

namespace {

// The getter is passed as a member pointer, so name and description share the same lookup, release
// and error checks. A failed lookup records a test failure and gives an empty string.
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

// A window nested inside a control, such as the edit field of a combo box, counts as that control.
// The first match in table order wins, and a null or unknown window gives an empty string.
std::string NameOf(const win32::Form1& form, HWND window) {
    for (const layout::Control& control : layout::kControls) {
        const HWND hwnd = form.Control(control.name);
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

// The pump after the form is gone clears leftover messages, so the next test starts with an empty
// queue.
void Form1Test::TearDown() {
    form_.reset();
    Pump();
}

// End followed by Shift+Home selects the whole line, which the first typed character replaces.
// Empty text types nothing, so Backspace has to delete the selection.
void Form1Test::Retype(std::string_view control, std::wstring_view text) {
    ClickInto(control);
    Key(VK_END);
    Key(VK_HOME, {VK_SHIFT});
    if (text.empty()) {
        Key(VK_BACK);
    } else {
        Type(text);
    }
}

void Form1Test::PickWithMouse(std::string_view combo, std::wstring_view item) {
    const HWND box = Get(combo);
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(box, &info));
    // The button rectangle is in the combo box's client coordinates, as ClickAt expects.
    ClickAt(box, {(info.rcButton.left + info.rcButton.right) / 2,
                  (info.rcButton.top + info.rcButton.bottom) / 2});
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(info.hwndList) != FALSE; }))
        << combo << ": the list did not open";
    const std::wstring wanted(item);
    // Starting from -1 searches the list from its first item, and the whole string must match, not
    // just a prefix.
    const auto index = SendMessageW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(wanted.c_str()));
    ASSERT_NE(index, CB_ERR) << combo << " has no item " << win32::Narrow(item);
    RECT rect;
    SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&rect));
    ClickAt(info.hwndList, {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(info.hwndList) == FALSE; }))
        << combo << ": the list did not close";
}

}  // namespace win32_test
