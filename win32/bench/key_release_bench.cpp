// A key release in the known box, in-process: the message to the subclassed Text1, the
// calculation, both boxes set. Prints the median of many, in microseconds.
//   usage: key_release_bench [RUNS]

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <vector>

#include "form1.h"

int wmain(int argc, wchar_t** argv) {
    const int runs =
        argc > 1 ? std::max(1, static_cast<int>(std::wcstol(argv[1], nullptr, 10))) : 2000;
    const auto form = win32::Form1::Create(GetModuleHandleW(nullptr));
    if (!form) return 1;
    form->Show(SW_SHOWNOACTIVATE);
    const HWND text1 = form->Control("Text1");
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        // Two amounts by turns, so that every release changes both other boxes.
        SetWindowTextW(text1, i % 2 == 0 ? L"20000000" : L"30000000");
        LARGE_INTEGER start;
        LARGE_INTEGER end;
        QueryPerformanceCounter(&start);
        SendMessageW(text1, WM_KEYUP, '0', 0xC0000001);
        QueryPerformanceCounter(&end);
        times.push_back(static_cast<double>(end.QuadPart - start.QuadPart) * 1e6 /
                        static_cast<double>(frequency.QuadPart));
    }
    std::sort(times.begin(), times.end());
    char shown[64];
    GetWindowTextA(form->Control("Text2"), shown, sizeof shown);
    std::printf("key release in Text1 to both boxes set: median %.1f us over %d (Text2 %s)\n",
                times[times.size() / 2], runs, shown);
    return 0;
}
