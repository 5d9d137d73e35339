/*
 * Builds keyboard and mouse events as INPUT records and passes them to SendInput, and also finds
 * this thread's windows and sets or reads the clipboard's text. The builders send nothing
 * themselves: they return records, which a caller can join into one list before handing it to
 * Send. Key underlies the other keyboard builders, and MoveTo gives ClickAt its position.
 */
#include "synthetic_input.h"

#include <algorithm>

namespace synthetic {

INPUT Key(WORD vk, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    if (vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN || vk == VK_HOME ||
        vk == VK_END || vk == VK_DELETE || vk == VK_APPS) {
        input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    }
    return input;
}

// VkKeyScanW gives the virtual key in the low byte and the shift state in the high one, or -1
// where the layout has no key for the character. On a US layout 'A' gives 0x0141: Shift then A
// going down, A then Shift coming up, so that Shift is held for as long as the key is. A character
// without a key falls through to the Unicode keystroke.
std::vector<INPUT> CharacterKeys(wchar_t c, bool up) {
    if (c > L' ' && c < 0x7F) {
        const SHORT scan = VkKeyScanW(c);
        if (scan != -1) {
            const INPUT key = Key(static_cast<WORD>(LOBYTE(scan)), up);
            if ((HIBYTE(scan) & 1) == 0) return {key};
            return up ? std::vector<INPUT>{key, Key(VK_SHIFT, true)}
                      : std::vector<INPUT>{Key(VK_SHIFT, false), key};
        }
    }
    if (c == L' ') return {Key(VK_SPACE, up)};
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = c;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return {input};
}

// With Control and Shift as modifiers the order is Control down, Shift down, key down, key up,
// Shift up, Control up, so no modifier is left held afterwards.
std::vector<INPUT> Chord(WORD vk, std::initializer_list<WORD> modifiers) {
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers) inputs.push_back(Key(modifier, false));
    inputs.push_back(Key(vk, false));
    inputs.push_back(Key(vk, true));
    for (auto modifier = std::rbegin(modifiers); modifier != std::rend(modifiers); ++modifier) {
        inputs.push_back(Key(*modifier, true));
    }
    return inputs;
}

// On a screen 1920 wide, x = 1 gives 67455 / 1920 = 35, which maps back to pixel 1 (35 * 1920 /
// 65536 = 1.03); rounded down it would be 34, which falls in pixel 0.
INPUT MoveTo(POINT screen) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT move = {};
    move.type = INPUT_MOUSE;
    // Absolute coordinates run from 0 to 65535 over the screen: rounded up, so that the pixel
    // reached is the one asked for.
    move.mi.dx = (screen.x * 65536 + width - 1) / width;
    move.mi.dy = (screen.y * 65536 + height - 1) / height;
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return move;
}

std::vector<INPUT> ClickAt(POINT screen, DWORD down, DWORD up) {
    const INPUT move = MoveTo(screen);
    INPUT press = move;
    press.mi.dwFlags = down | MOUSEEVENTF_ABSOLUTE;
    INPUT release = move;
    release.mi.dwFlags = up | MOUSEEVENTF_ABSOLUTE;
    return {move, press, release};
}

INPUT Wheel(int notches) {
    INPUT wheel = {};
    wheel.type = INPUT_MOUSE;
    // A turn towards the user is negative and wraps in the unsigned field: -1 notch is stored as
    // the bit pattern of -120.
    wheel.mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
    wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
    return wheel;
}

void Send(const std::vector<INPUT>& inputs) {
    SendInput(static_cast<UINT>(inputs.size()), const_cast<INPUT*>(inputs.data()), sizeof(INPUT));
}

// The enumeration runs to its end before returning, so the callback can write to the local
// `search`. Returning FALSE stops it at the first match; the class name must match whole, case
// included.
HWND ThreadWindow(const wchar_t* kind, bool shown) {
    struct Search {
        std::wstring_view kind;
        bool shown;
        HWND found = nullptr;
    } search = {kind, shown};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM param) {
            auto& wanted = *reinterpret_cast<Search*>(param);
            wchar_t name[64] = {};
            GetClassNameW(hwnd, name, 64);
            if (name != wanted.kind || (wanted.shown && !IsWindowVisible(hwnd))) return TRUE;
            wanted.found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool SetClipboard(HWND owner, std::wstring_view text) {
    if (!OpenClipboard(owner)) return false;
    EmptyClipboard();
    // One character more than the text, for the NUL that CF_UNICODETEXT ends with.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto* to = static_cast<wchar_t*>(GlobalLock(memory));
    std::copy(text.begin(), text.end(), to);
    to[text.size()] = L'\0';
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    return true;
}

// An opened clipboard that holds no Unicode text gives an empty string, not nullopt.
std::optional<std::wstring> ClipboardText() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return std::nullopt;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

}  // namespace synthetic
