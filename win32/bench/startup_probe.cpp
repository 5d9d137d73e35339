// Times programs' start-up by turns: from CreateProcess to the first moment its message loop
// waits for input (WaitForInputIdle), which comes after the window has been shown and painted
// by UpdateWindow. Then closes the window and waits for the program to end.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <map>
#include <sstream>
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

// Runs `program` to its end with its standard output in a pipe, and gives back that output.
std::string OutputOf(const std::wstring& program) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (!CreatePipe(&read, &write, &inherit, 0)) return "";
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process = {};
    std::wstring commandLine = L"\"" + program + L"\"";
    const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        0, nullptr, nullptr, &startup, &process);
    CloseHandle(write);
    std::string output;
    if (started) {
        char buffer[512];
        DWORD got = 0;
        while (ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got > 0) {
            output.append(buffer, got);
        }
        WaitForSingleObject(process.hProcess, 30000);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(read);
    return output;
}

}  // namespace

// usage: startup_probe RUNS PHASES NAME=PROGRAM NAME=REFERENCE...
// Starts the programs by turns RUNS times each (after one untimed start of each), prints each
// one's median and minimum and the first program's ratio to each of the others; then runs
// PHASES (a program that prints "name value" pairs on one line) RUNS times and prints the
// median of each value.
int wmain(int argc, wchar_t** argv) {
    if (argc < 5) {
        std::fwprintf(stderr, L"usage: startup_probe RUNS PHASES NAME=PROGRAM NAME=REFERENCE...\n");
        return 2;
    }
    const int runs = std::max(1, static_cast<int>(std::wcstol(argv[1], nullptr, 10)));
    std::vector<std::wstring> names;
    std::vector<std::wstring> programs;
    for (int i = 3; i < argc; ++i) {
        const std::wstring argument = argv[i];
        const auto equals = argument.find(L'=');
        names.push_back(argument.substr(0, equals));
        programs.push_back(equals == std::wstring::npos ? argument : argument.substr(equals + 1));
    }
    // One untimed start of each first: the first start of a program under wine is slow.
    for (const std::wstring& program : programs) StartOnce(program);
    std::vector<std::vector<double>> times(programs.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t which = 0; which < programs.size(); ++which) {
            const double ms = StartOnce(programs[which]);
            if (ms < 0) {
                std::fwprintf(stderr, L"%ls did not start\n", programs[which].c_str());
                return 1;
            }
            times[which].push_back(ms);
        }
    }
    std::printf("first idle after start, %d interleaved runs each (ms):\n", runs);
    std::printf("  %-18s %8s %8s %10s %10s\n", "", "median", "min", "ratio med", "ratio min");
    const double ours = Median(times[0]);
    const double oursMin = *std::min_element(times[0].begin(), times[0].end());
    for (std::size_t which = 0; which < programs.size(); ++which) {
        const double median = Median(times[which]);
        const double least = *std::min_element(times[which].begin(), times[which].end());
        std::printf("  %-18ls %8.1f %8.1f", names[which].c_str(), median, least);
        if (which > 0) std::printf(" %10.2f %10.2f", ours / median, oursMin / least);
        std::printf("\n");
    }
    std::printf("  all (ms):");
    for (std::size_t which = 0; which < programs.size(); ++which) {
        std::printf("\n    %-16ls", names[which].c_str());
        for (double ms : times[which]) std::printf(" %.0f", ms);
    }
    std::printf("\n");

    std::vector<std::string> keys;
    std::map<std::string, std::vector<double>> phases;
    for (int run = 0; run < runs; ++run) {
        std::istringstream line(OutputOf(argv[2]));
        std::string key;
        double value = 0;
        while (line >> key >> value) {
            if (phases.find(key) == phases.end()) keys.push_back(key);
            phases[key].push_back(value);
        }
    }
    std::printf("phases of zelmo.exe's start-up, medians of %d runs of startup_phases.exe:\n ",
                runs);
    for (const std::string& key : keys) std::printf(" %s %.1f", key.c_str(), Median(phases[key]));
    std::printf("\n");
    return 0;
}
