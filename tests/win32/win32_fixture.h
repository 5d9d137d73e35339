#pragma once

// What the Win32 window tests share: the real Form1, made and shown as wWinMain does, its
// controls by their layout names, and a keyboard and mouse that go through SendInput, so every
// key and click reaches the window the way a user's would: through the message loop's
// IsDialogMessageW, to whatever has the focus at that moment.

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "form1.h"

namespace win32_test {

// Runs the window's message loop until `done` holds or `timeoutMs` has passed; says whether
// `done` held. Waits on the queue between checks, never a fixed time.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000);

// Handles everything queued now, the input SendInput has queued included, then gives back.
void Pump();

// Presses and releases a key, with the modifiers held around it.
void Key(WORD vk, std::initializer_list<WORD> modifiers = {});
// Presses, or releases, one key alone.
void KeyDown(WORD vk);
void KeyUp(WORD vk);

// Types each character as its key: digits, '.', '-', letters; other characters (Chinese, "。")
// as the Unicode keystrokes an input method sends.
void Type(std::wstring_view text);

// Clicks the left button at a point of a window's client area (its middle by default).
void Click(HWND window);
void ClickAt(HWND window, POINT client);

// Moves the pointer to a point of a window's client area, from a pixel beside it, so that the
// window sees a move even when the pointer was there already.
void MoveTo(HWND window, POINT client);

// Queues a right-click at a point of the screen, or the presses and releases of keys, without
// handling them: for whatever loop reads the input next, such as a popup menu's own.
void RightClickAt(POINT screen);
void QueueKeys(const std::vector<WORD>& keys);
// Queues presses (positive) and releases (negative virtual-key codes) in the order given.
void QueuePresses(std::initializer_list<int> keys);

// The clipboard's text as UTF-8, or "(the clipboard cannot be opened)".
std::string ClipboardText();

// Whether the tests run under Wine rather than Windows.
bool RunningOnWine();

// A window's text as UTF-8.
std::string TextOf(HWND window);

// The name, or the description, that MSAA gives for a window's client object, as UTF-8; ""
// if it has none, with a failure if it cannot be read.
std::string AccessibleName(HWND window);
std::string AccessibleDescription(HWND window);

// The name, in the layout, of the control that holds `window` (a combo box for its edit
// field), or "" if none.
std::string NameOf(const win32::Form1& form, HWND window);

class Form1Test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND Get(std::string_view name) const { return form_->Control(name); }
    std::string Text(std::string_view name) const { return TextOf(Get(name)); }
    // The name of the control that has the focus.
    std::string Focused() const { return NameOf(*form_, GetFocus()); }
    // Picks a combo box's list item with the mouse: opens the list with the box's button,
    // clicks the item.
    void PickWithMouse(std::string_view combo, std::wstring_view item);
    // Puts the focus on a control by clicking it.
    void ClickInto(std::string_view name) { Click(Get(name)); }
    // Replaces a box's text as a user does: End, Shift+Home, then the keys of the new text (or
    // Backspace for none). Every one of those releases is a key release in that box.
    void Retype(std::string_view control, std::wstring_view text);
    // Puts a text on the clipboard as another program would (a failure if it cannot).
    void SetClipboardText(std::wstring_view text) const;

    std::unique_ptr<win32::Form1> form_;
};

}  // namespace win32_test
