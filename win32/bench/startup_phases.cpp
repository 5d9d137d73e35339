// zelmo.exe's start-up by phases: this program starts Form1 as zelmo.exe's wWinMain does and
// marks the moments between, with a thread hook that sees each window begin to be made. It
// prints one line of milliseconds and ends itself at its first idle moment:
//   loader     the process's creation to wWinMain (loading, the manifest's common controls)
//   classes    wWinMain to the frame's creation (window class, common controls, menu bar)
//   frame      the frame window and the logo, to the first control's creation
//   controls   the first control's creation to the last one's
//   settle     the last control to Create's return (its font and list, label regions, the
//              frame's size, the first state)
//   show       ShowWindow and UpdateWindow: the window shown and painted
//   idle       to the first moment no message waits
// then the number of windows made before that idle moment and whether the accessibility
// library was loaded by then.

#include <windows.h>

#include <cstdio>

#include "form1.h"

namespace {

LARGE_INTEGER g_frequency;
double g_frame = -1;
double g_firstControl = -1;
double g_lastControl = -1;
int g_windows = 0;
HWND g_form = nullptr;

double Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(g_frequency.QuadPart);
}

LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const double now = Now();
        const auto* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        ++g_windows;
        if (g_frame < 0 && create->hwndParent == nullptr) {
            g_frame = now;
            g_form = reinterpret_cast<HWND>(wParam);
        } else if (g_form != nullptr && create->hwndParent == g_form &&
                   (create->style & WS_CHILD)) {
            if (g_firstControl < 0) g_firstControl = now;
            g_lastControl = now;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Milliseconds since the process was created, by the system's clock.
double SinceCreation() {
    FILETIME created, exited, kernel, user, now;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimePreciseAsFileTime(&now);
    const auto ticks = [](FILETIME t) {
        return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<double>(ticks(now) - ticks(created)) / 10000.0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    const double loader = SinceCreation();
    QueryPerformanceFrequency(&g_frequency);
    const double start = Now();
    const HHOOK hook = SetWindowsHookExW(WH_CBT, OnCbt, nullptr, GetCurrentThreadId());
    const std::unique_ptr<win32::Form1> form = win32::Form1::Create(instance);
    if (!form) return 1;
    const double created = Now();
    form->Show(showCommand);
    const double shown = Now();
    MSG message;
    for (;;) {
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) break;
        win32::DispatchFormMessage(form->Window(), message);
    }
    const double idle = Now();
    UnhookWindowsHookEx(hook);
    std::printf(
        "loader %.2f classes %.2f frame %.2f controls %.2f settle %.2f show %.2f idle %.2f"
        " windows %d oleacc %d\n",
        loader, g_frame - start, g_firstControl - g_frame, g_lastControl - g_firstControl,
        created - g_lastControl, shown - created, idle - shown, g_windows,
        GetModuleHandleW(L"oleacc.dll") != nullptr ? 1 : 0);
    std::fflush(stdout);
    return 0;
}
