// A key in the known box, in-process, two ways; prints the minimum and median of each, in
// microseconds:
//   release  WM_KEYUP sent to Text1: the calculation and both computed boxes set to new amounts;
//   key      a digit or Backspace through SendInput, from its key-down to both other boxes
//            holding their new amounts, and to the three boxes painted: the input queue, the
//            edit control taking the key, the calculation its change runs, the paints.
// Both with the tooltip made, as it is once the pointer has been over the boxes.
// Every release changes both computed boxes (two amounts by turns; "0" and Backspace by turns).
//   usage: key_release_bench [RELEASES [KEYS]]   (2000 and 500 by default)

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "form1.h"
#include "synthetic_input.h"
#include "utf16.h"

namespace {

double Microseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1e6 /
           static_cast<double>(frequency.QuadPart);
}

void Print(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%-58s min %7.1f  median %7.1f us over %zu\n", what, times.front(),
                times[times.size() / 2], times.size());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs =
        argc > 1 ? std::max(1, static_cast<int>(std::wcstol(argv[1], nullptr, 10))) : 2000;
    const auto form = win32::Form1::Create(GetModuleHandleW(nullptr));
    if (!form) return 1;
    form->Show(SW_SHOWNORMAL);
    SetForegroundWindow(form->Window());
    const HWND text1 = form->Control("Text1");
    const HWND text2 = form->Control("Text2");
    const HWND text3 = form->Control("Text3");
    MSG message;
    const auto pump = [&] {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            win32::DispatchFormMessage(form->Window(), message);
        }
    };
    pump();
    // The tooltip is made by the first move of the pointer over a computed box (not at the place
    // the window opened under).
    {
        RECT box;
        GetWindowRect(text2, &box);
        POINT at = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        ScreenToClient(form->Window(), &at);
        SendMessageW(form->Window(), WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        pump();
        if (form->Tooltip() == nullptr) {
            std::fprintf(stderr, "key_release_bench: no tooltip made\n");
            return 1;
        }
    }

    std::vector<double> releases;
    for (int i = 0; i < runs; ++i) {
        // Two amounts by turns, so that every release changes both other boxes. Set by the
        // program, which is no edit: the form runs the calculation for every edit of the
        // user's, which would leave the release nothing to set.
        SetWindowTextW(text1, i % 2 == 0 ? L"20000000" : L"30000000");
        pump();
        const std::string before2 = win32::WindowText(text2);
        const std::string before3 = win32::WindowText(text3);
        LARGE_INTEGER start;
        LARGE_INTEGER end;
        QueryPerformanceCounter(&start);
        SendMessageW(text1, WM_KEYUP, '0', 0xC0000001);
        QueryPerformanceCounter(&end);
        releases.push_back(Microseconds(start, end));
        if (i > 0 && (win32::WindowText(text2) == before2 || win32::WindowText(text3) == before3)) {
            std::fprintf(stderr, "key_release_bench: a release left a computed box as it was\n");
            return 1;
        }
    }
    Print("release: WM_KEYUP in Text1 to both boxes set", releases);

    SetFocus(text1);
    SetWindowTextW(text1, L"2000000");
    SendMessageW(text1, EM_SETSEL, 7, 7);
    pump();
    std::vector<double> keys;
    std::vector<double> painted;
    const int keyRuns =
        argc > 2 ? std::max(1, static_cast<int>(std::wcstol(argv[2], nullptr, 10))) : 500;
    for (int i = 0; i < keyRuns; ++i) {
        const std::string before2 = win32::WindowText(text2);
        const std::string before3 = win32::WindowText(text3);
        const WORD vk = i % 2 == 0 ? '0' : VK_BACK;
        const std::vector<INPUT> inputs = {synthetic::Key(vk, false), synthetic::Key(vk, true)};
        LARGE_INTEGER start;
        LARGE_INTEGER set = {};
        LARGE_INTEGER end;
        QueryPerformanceCounter(&start);
        synthetic::Send(inputs);
        // Message by message until both boxes hold the new amounts and nothing is left to do
        // (the paints come once the queue is empty), or a second has passed; a wait only while
        // the queue is empty and the boxes are not yet set.
        for (int spin = 0; spin < 1000000; ++spin) {
            if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                win32::DispatchFormMessage(form->Window(), message);
                if (set.QuadPart == 0 && win32::WindowText(text2) != before2 &&
                    win32::WindowText(text3) != before3) {
                    QueryPerformanceCounter(&set);
                }
                continue;
            }
            if (set.QuadPart != 0) break;
            MsgWaitForMultipleObjectsEx(0, nullptr, 1, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        }
        QueryPerformanceCounter(&end);
        if (set.QuadPart == 0) set = end;
        keys.push_back(Microseconds(start, set));
        painted.push_back(Microseconds(start, end));
        if (win32::WindowText(text1) != (i % 2 == 0 ? "20000000" : "2000000")) {
            std::fprintf(stderr, "key_release_bench: the key did not reach Text1 (%s)\n",
                         win32::WindowText(text1).c_str());
            return 1;
        }
    }
    Print("key: key-down through SendInput to both boxes set", keys);
    Print("key: key-down through SendInput to the boxes painted", painted);
    std::printf("(Text2 %s)\n", win32::WindowText(text2).c_str());
    return 0;
}
