#pragma once

// Input made as a user's, through SendInput, for the Win32 window's tests, its scenario driver
// and its benchmarks: every key and click goes through the message loop to whatever has the
// keyboard or the pointer at that moment. One way to make each kind of input for all of them.

// clang-format off
#include <windows.h>
// clang-format on

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace synthetic {

// A key going down or coming up, with the extended flag of the keys that have one (the
// arrows, Home, End, Delete, the menu key), so that they are not read as the number pad's.
INPUT Key(WORD vk, bool up);

// The keystrokes that type one character, going down or coming up: a printable ASCII character
// as the keyboard layout types it (Shift around it where the layout needs it); any other as
// the Unicode keystroke an input method sends.
std::vector<INPUT> CharacterKeys(wchar_t c, bool up);

// A key with the modifiers held around it: the modifiers pressed, the key pressed and
// released, the modifiers released in reverse.
std::vector<INPUT> Chord(WORD vk, std::initializer_list<WORD> modifiers = {});

// The pointer moved to a point of the screen (in pixels).
INPUT MoveTo(POINT screen);
// The pointer moved to a point of the screen, and a button pressed and released there
// (MOUSEEVENTF_LEFTDOWN and MOUSEEVENTF_LEFTUP, say).
std::vector<INPUT> ClickAt(POINT screen, DWORD down, DWORD up);
// The wheel turned by `notches`, negative towards the user.
INPUT Wheel(int notches);

// Sends the inputs in one call, in order.
void Send(const std::vector<INPUT>& inputs);

// The first window of class `kind` that this thread has, or (`shown`) that it shows: where
// input lands that is not the form's (a popup menu's "#32768", a message box's "#32770"), or
// a tooltip. Null when there is none.
HWND ThreadWindow(const wchar_t* kind, bool shown);

// The clipboard's text, as another program would put it there and read it back; none, and
// false, where the clipboard could not be opened.
bool SetClipboard(HWND owner, std::wstring_view text);
std::optional<std::wstring> ClipboardText();

}  // namespace synthetic
