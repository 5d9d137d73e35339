// The start-up benchmark's fair yardstick: the window zelmo.exe shows, made in the plainest
// way a Win32 program makes it, with none of its behaviour. The same manifest, icon and logo
// (it links the window's resources), the same menu bar, the same sixteen controls of the same
// classes and styles at their places from the layout table, in the same 宋体 fonts, with their
// texts and lists; no tooltip, no accessibility, no subclassing, no label regions, no
// calculation.

#include <windows.h>
// clang-format off
#include <commctrl.h>
// clang-format on

#include <cmath>
#include <map>
#include <string>

#include "layout.h"
#include "resource.h"
#include "twips.h"

namespace {

using layout::Kind;

// Loaded after the main window exists but before its controls do, so it is set by the time the
// picture control first asks to be drawn.
HBITMAP g_logo = nullptr;

// Converts UTF-8 in two calls: the first measures, the second fills. The length is passed
// explicitly, since a string_view need not end in a null, and so no terminator is counted: the 6
// bytes of "宋体" give 2 wide characters. Empty text measures 0 and gives an empty string.
std::wstring Wide(std::string_view text) {
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(
                          CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0)),
                      L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        static_cast<int>(wide.size()));
    return wide;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // Sent to the parent by the SS_OWNERDRAW static made for the PictureBox. The background is
        // filled first because the logo is copied pixel for pixel from the top left corner,
        // without scaling, and may not cover the control.
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
            HDC source = CreateCompatibleDC(item.hDC);
            HGDIOBJ previous = SelectObject(source, g_logo);
            BITMAP bitmap;
            GetObjectW(g_logo, sizeof bitmap, &bitmap);
            BitBlt(item.hDC, 0, 0, bitmap.bmWidth, bitmap.bmHeight, source, 0, 0, SRCCOPY);
            // The bitmap has to be out of the DC before the DC is deleted, and free to be selected
            // into a new one at the next paint.
            SelectObject(source, previous);
            DeleteDC(source);
            return TRUE;
        }
        case WM_DESTROY:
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
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(ZELMO_ICON));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour brush belongs to the system and is not to be deleted.
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"Zelmo.FairReference";
    RegisterClassExW(&windowClass);
    const INITCOMMONCONTROLSEX common = {sizeof common, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&common);

    HMENU bar = CreateMenu();
    for (const layout::Menu& menu : layout::kMenus) {
        HMENU popup = CreatePopupMenu();
        for (const layout::MenuItem& item : menu.items) {
            // The items share the command id 1. WindowProc has no WM_COMMAND case, so choosing one
            // does nothing.
            AppendMenuW(popup, MF_STRING, 1, Wide(item.caption).c_str());
        }
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), Wide(menu.caption).c_str());
    }
    // No sizing border and no maximize box, so the size set below stays. Without WS_VISIBLE the
    // window is built hidden and appears complete at ShowWindow.
    constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    const HWND window = CreateWindowExW(
        0, windowClass.lpszClassName, Wide(layout::kForm.caption).c_str(), kStyle, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, bar, instance, nullptr);
    // The DPI is known only once the window exists. Fonts, places and the final size below are all
    // computed from it, so the window is created at a default size first.
    const int dpi = static_cast<int>(GetDpiForWindow(window));
    g_logo = static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(ZELMO_LOGO), IMAGE_BITMAP,
                                             0, 0, LR_CREATEDIBSECTION));

    // One font per point size, shared by the controls that use it. The fonts must outlive those
    // controls, which do not own them, and so are not deleted in the loop.
    std::map<double, HFONT> fonts;
    HWND first = nullptr;
    // Control ids count up from 100, clear of the menu items' 1.
    int id = 100;
    for (const layout::Control& control : layout::kControls) {
        // Picture boxes and labels both keep this default class; the other kinds replace it in the
        // switch.
        const wchar_t* windowClassName = WC_STATICW;
        DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
        DWORD exStyle = 0;
        switch (control.kind) {
            case Kind::PictureBox:
                style |= WS_TABSTOP | SS_OWNERDRAW;
                break;
            case Kind::Label:
                // SS_NOPREFIX shows an "&" in a label as it is instead of underlining the next
                // letter.
                style |= SS_LEFT | SS_NOPREFIX;
                break;
            case Kind::ComboBox:
                windowClassName = WC_COMBOBOXW;
                style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN;
                break;
            case Kind::CommandButton:
                windowClassName = WC_BUTTONW;
                style |= WS_TABSTOP | BS_PUSHBUTTON;
                break;
            case Kind::TextBox:
                windowClassName = WC_EDITW;
                style |= WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL;
                exStyle = WS_EX_CLIENTEDGE;
                break;
        }
        if (!control.enabled) style |= WS_DISABLED;
        const int height = TwipsToPixels(control.rect.height, dpi);
        // A combo box's creation height includes its opened list. One of 20 pixels with 3 items is
        // made 20 * (3 + 2) = 100 high: room for the field, the items and one row to spare.
        const int windowHeight = control.kind == Kind::ComboBox
                                     ? height * static_cast<int>(control.items.size() + 2)
                                     : height;
        const HWND hwnd = CreateWindowExW(
            exStyle, windowClassName, Wide(control.text).c_str(), style,
            TwipsToPixels(control.rect.left, dpi), TwipsToPixels(control.rect.top, dpi),
            TwipsToPixels(control.rect.width, dpi), windowHeight, window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
        // A control whose size is 0 takes the form's.
        const double points =
            control.fontPoints > 0 ? control.fontPoints : layout::kForm.fontPoints;
        // A size not seen before is inserted as null, and the font made below is stored in the map
        // through this reference.
        HFONT& font = fonts[points];
        if (font == nullptr) {
            // A negative height asks for the character height, without the internal leading, which
            // is what a point size measures. 9 points at 96 DPI give 9 * 96 / 72 = 12, passed as
            // -12; at 120 DPI, -15.
            font = CreateFontW(-static_cast<int>(std::lround(points * dpi / 72)), 0, 0, 0,
                               FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                               L"宋体");
        }
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (control.tabIndex == 0) first = hwnd;
        for (std::string_view item : control.items) {
            // The temporary string lives until SendMessageW returns, which is long enough because
            // the combo box stores its own copy.
            SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
        }
        // A drop-down combo's creation text never reaches its field; the window shows it.
        if (control.kind == Kind::ComboBox) SetWindowTextW(hwnd, Wide(control.text).c_str());
    }
    RECT outer = {0, 0, TwipsToPixels(layout::kForm.clientWidth, dpi),
                  TwipsToPixels(layout::kForm.clientHeight, dpi)};
    // Grows the client area by the frame, caption and menu bar (the TRUE). Left and top turn
    // negative, so the outer size is the differences taken below, not right and bottom alone.
    AdjustWindowRectExForDpi(&outer, kStyle, TRUE, 0, static_cast<UINT>(dpi));
    // Where zelmo.exe opens (its Load's place on the screen), so that both open under the same
    // resting pointer.
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& screen = monitor.rcMonitor;
    // The position is worked out for a screen starting at 0, so the monitor's own origin is added
    // below: with a left edge of 1920 and an x of 300 the window opens at 2220.
    const PixelPoint at = ToPixels(
        LoadPositionTwips(ScreenTwips(screen.right - screen.left, screen.bottom - screen.top, dpi)),
        dpi);
    SetWindowPos(window, nullptr, screen.left + at.x, screen.top + at.y, outer.right - outer.left,
                 outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);

    ShowWindow(window, showCommand);
    // Paints the window's own area now instead of when the queue runs empty.
    UpdateWindow(window);
    // After ShowWindow, because activating the window gives the focus to the window itself.
    SetFocus(first);  // the first in the tab order, as zelmo.exe's
    MSG message;
    // Ends on 0 for WM_QUIT and also on -1, which GetMessageW returns for an error.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Handles Tab and the other dialog keys between the controls. A message it has processed
        // must not be dispatched a second time.
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
