// A 10 MiB paste into the known box and into the share combo's field, in-process: how long the
// paste takes to be answered (the paste and the key release that calculates), how long a key
// typed at the end of the long text takes against the same key on a short text in the same
// run (their ratio), and the process's memory after each of four rounds of pasting
// and undoing. Prints each figure beside its aim.
//   usage: long_paste_bench [KEYS]

#include <windows.h>
// clang-format off
#include <psapi.h>
// clang-format on

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "form1.h"
#include "synthetic_input.h"

namespace {

double Now() {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / frequency;
}

double PrivateMiB() {
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(),
                         reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
    // Wine reports no private usage; the working set is what the process holds.
    return static_cast<double>(counters.WorkingSetSize) / (1 << 20);
}

// A key as the loop delivers it: pressed, its character, released (which calculates).
void Press(HWND edit, WPARAM vk, WPARAM character) {
    SendMessageW(edit, WM_KEYDOWN, vk, 1);
    if (character != 0) SendMessageW(edit, WM_CHAR, character, 1);
    SendMessageW(edit, WM_KEYUP, vk, 0xC0000001);
}

// Ctrl+V or Ctrl+Z as the loop delivers it: the key pressed with Control held (in the thread's
// key state, which the box reads), its character, then the releases.
void Chord(HWND edit, WPARAM vk, WPARAM character) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] |= 0x80;
    SetKeyboardState(keys);
    SendMessageW(edit, WM_KEYDOWN, vk, 1);
    SendMessageW(edit, WM_CHAR, character, 1);
    keys[VK_CONTROL] &= 0x7F;
    SetKeyboardState(keys);
    SendMessageW(edit, WM_KEYUP, vk, 0xC0000001);
    SendMessageW(edit, WM_KEYUP, VK_CONTROL, 0xC0000001);
}

// The median time of typing "5" at the end of the text and taking it back with Backspace.
double KeyMedianMs(HWND edit, int keys) {
    std::vector<double> times;
    for (int i = 0; i < keys; ++i) {
        SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(-1), -1);
        SendMessageW(edit, WM_KEYDOWN, VK_END, 1);
        const double start = Now();
        Press(edit, '5', '5');
        times.push_back((Now() - start) * 1e3);
        Press(edit, VK_BACK, VK_BACK);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Run(const win32::Form1& form, HWND edit, const char* name, const wchar_t* shortText,
         int keys) {
    SetFocus(edit);
    SetWindowTextW(edit, shortText);
    const double shortKey = KeyMedianMs(edit, keys);

    const std::wstring paste(10 << 20, L'7');
    synthetic::SetClipboard(form.Window(), paste);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    double start = Now();
    Chord(edit, 'V', 0x16);
    const double pasteMs = (Now() - start) * 1e3;
    const int length = GetWindowTextLengthW(edit);
    const double longKey = KeyMedianMs(edit, keys);
    std::printf("%s: 10 MiB paste answered in %.0f ms (aim 1000; %d characters taken)\n", name,
                pasteMs, length);
    std::printf("%s: a key at the end of it %.2f ms, on \"%ls\" %.2f ms: ratio %.1f (aim: "
                "under 50 ms)\n",
                name, longKey, shortText, shortKey, longKey / shortKey);

    std::printf("%s: memory after each round of paste and undo:", name);
    for (int round = 0; round < 4; ++round) {
        SetWindowTextW(edit, shortText);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        Chord(edit, 'V', 0x16);
        start = Now();
        Chord(edit, 'Z', 0x1A);
        std::printf(" %.0f MiB", PrivateMiB());
        if (round == 3) std::printf(" (last undo %.0f ms)", (Now() - start) * 1e3);
    }
    std::printf(" (aim: flat)\n");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int keys =
        argc > 1 ? std::max(1, static_cast<int>(std::wcstol(argv[1], nullptr, 10))) : 50;
    const auto form = win32::Form1::Create(GetModuleHandleW(nullptr));
    if (!form) return 1;
    form->Show(SW_SHOWNOACTIVATE);
    std::printf("memory at the start: %.0f MiB\n", PrivateMiB());
    Run(*form, form->Control("Text1"), "Text1", L"20000000", keys);
    Run(*form, form->ComboEdit(Setting::Share), "Combo3", L"5", keys);
    return 0;
}
