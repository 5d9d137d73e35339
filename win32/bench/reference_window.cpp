// The start-up benchmark's yardstick: a bare Win32 window with one label, 评估费计算器, in the
// default font, shown as zelmo.exe shows its window.

#include <windows.h>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_CLOSE goes to DefWindowProcW, which destroys the window and so leads here; without the
    // quit message the loop in wWinMain would wait on with no window left.
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"Zelmo.Reference";
    RegisterClassExW(&windowClass);
    // Made without WS_VISIBLE, so nothing shows until ShowWindow, when the label is already in
    // place.
    const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Reference",
                                        WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 400, 200,
                                        nullptr, nullptr, instance, nullptr);
    CreateWindowExW(0, L"STATIC", L"评估费计算器", WS_CHILD | WS_VISIBLE, 10, 10, 300, 30, window,
                    nullptr, instance, nullptr);
    ShowWindow(window, showCommand);
    // Sends WM_PAINT at once instead of leaving it to the loop, so the painting comes before the
    // first wait for input.
    UpdateWindow(window);
    MSG message;
    // WM_QUIT gives 0 and an error -1; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
