// Times two programs' start-up by turns: from CreateProcess to the first moment its message
// loop waits for input (WaitForInputIdle), which comes after the window has been shown and
// painted by UpdateWindow. Then closes the window and waits for the program to end.
//   usage: startup_probe RUNS PROGRAM REFERENCE
// Prints each program's median in milliseconds and their ratio.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

// One start: the milliseconds to the first idle, or a negative number on failure.
double StartOnce(const std::wstring& program) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::wstring commandLine = L"\"" + program + L"\"";
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return -1;
    }
    const DWORD idle = WaitForInputIdle(process.hProcess, 60000);
    LARGE_INTEGER shown;
    QueryPerformanceCounter(&shown);
    EnumThreadWindows(
        process.dwThreadId,
        [](HWND window, LPARAM) {
            PostMessageW(window, WM_CLOSE, 0, 0);
            return TRUE;
        },
        0);
    WaitForSingleObject(process.hProcess, 30000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return idle == 0 ? Milliseconds(start, shown) : -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fwprintf(stderr, L"usage: startup_probe RUNS PROGRAM REFERENCE\n");
        return 2;
    }
    const int runs = std::max(1, static_cast<int>(std::wcstol(argv[1], nullptr, 10)));
    const std::wstring programs[2] = {argv[2], argv[3]};
    // One untimed start of each first: the first start of a program under wine is slow.
    for (const std::wstring& program : programs) StartOnce(program);
    std::vector<double> times[2];
    for (int run = 0; run < runs; ++run) {
        for (int which = 0; which < 2; ++which) {
            const double ms = StartOnce(programs[which]);
            if (ms < 0) {
                std::fwprintf(stderr, L"%ls did not start\n", programs[which].c_str());
                return 1;
            }
            times[which].push_back(ms);
        }
    }
    const double ours = Median(times[0]);
    const double reference = Median(times[1]);
    std::printf("runs %d, first idle after start: zelmo %.1f ms, reference %.1f ms, ratio %.2f\n",
                runs, ours, reference, ours / reference);
    return 0;
}
