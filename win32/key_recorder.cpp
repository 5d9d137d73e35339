#include "key_recorder.h"

namespace win32 {
namespace {

MenuKey MenuKeyOf(WPARAM vk) {
    if (vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU) return MenuKey::Alt;
    return vk == VK_F10 ? MenuKey::F10 : MenuKey::Other;
}

bool IsMenuKey(WPARAM vk) { return MenuKeyOf(vk) != MenuKey::Other; }

}  // namespace

void KeyRecorder::Before(const MSG& message, bool clicksButton) {
    const auto key = static_cast<int>(message.wParam);
    switch (message.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            // A key that an input method took is no press: its release comes as the real key's.
            if (message.wParam == VK_PROCESSKEY) break;
            const bool repeat = (message.lParam & 0x40000000) != 0;
            // F10 alone belongs to the menu bar, which takes the keyboard at its release.
            const bool menuBar = key == VK_F10 && GetKeyState(VK_SHIFT) >= 0 &&
                                 GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
            presses_.Pressed(key, !menuBar && !clicksButton, repeat);
            menuBar_.Pressed(MenuKeyOf(message.wParam), repeat);
            break;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP:
            releasing_[message.wParam] = presses_.Released(key);
            // The menu bar opens, if at all, while the release is dispatched.
            if (IsMenuKey(message.wParam)) menuKeyAlone_ = menuBar_.Released(MenuKeyOf(message.wParam));
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
            menuBar_.ButtonPressed();
            break;
        default:
            break;
    }
}

void KeyRecorder::After(const MSG& message) {
    if ((message.message == WM_KEYUP || message.message == WM_SYSKEYUP) &&
        IsMenuKey(message.wParam)) {
        menuKeyAlone_ = false;
    }
}

KeyPress KeyRecorder::TakeRelease(WPARAM key) {
    const auto found = releasing_.find(key);
    if (found == releasing_.end()) return KeyPress::None;
    const KeyPress press = found->second;
    releasing_.erase(found);
    return press;
}

void KeyRecorder::BeginOtherLoop() {
    if (otherLoops_++ == 0) GetKeyboardState(keysBeforeLoop_.data());
}

void KeyRecorder::EndOtherLoop() {
    if (otherLoops_ == 0 || --otherLoops_ != 0) return;
    std::array<BYTE, 256> now{};
    if (!GetKeyboardState(now.data())) return;
    for (int key = 1; key < 256; ++key) {
        const bool down = (now[key] & 0x80) != 0;
        const bool downBefore = (keysBeforeLoop_[key] & 0x80) != 0;
        if (!down) {
            presses_.Released(key);  // released in there: a press of the form's went with it
        } else if (!downBefore) {
            presses_.Pressed(key, false);  // pressed in there
        }
        // A key held down all along keeps the place of its first press.
    }
}

}  // namespace win32
