#include "amount_tips.h"

// clang-format off
#include <windows.h>  // before the other Windows headers, which need its types
// clang-format on
#include <commctrl.h>
#include <windowsx.h>

#include "fit.h"
#include "front_proc.h"
#include "utf16.h"

namespace win32 {
namespace {

// Moves a window about to be placed by `place` inside the work area of the monitor it lands on.
void KeepInsideWorkArea(HWND window, WINDOWPOS& place) {
    if (place.flags & SWP_NOMOVE) return;
    RECT now;
    GetWindowRect(window, &now);
    const int width = (place.flags & SWP_NOSIZE) ? now.right - now.left : place.cx;
    const int height = (place.flags & SWP_NOSIZE) ? now.bottom - now.top : place.cy;
    const RECT landing = {place.x, place.y, place.x + width, place.y + height};
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&landing, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    place.x = KeepInside(place.x, width, work.left, work.right - work.left);
    place.y = KeepInside(place.y, height, work.top, work.bottom - work.top);
}

FrontProcs<bool>& Tips() {
    static FrontProcs<bool> tips;
    return tips;
}

LRESULT CALLBACK TipProc(HWND tip, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_WINDOWPOSCHANGING) {
        KeepInsideWorkArea(tip, *reinterpret_cast<WINDOWPOS*>(lParam));
    }
    return Tips().Next(tip, message, wParam, lParam);
}

void Relay(HWND tip, const MSG& message) {
    SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
}

}  // namespace

void AmountTips::SetText(std::size_t box, std::string_view text) {
    if (texts_[box] == text) return;
    texts_[box] = text;
    if (tip_ == nullptr) return;  // made with the texts kept here
    std::wstring wide = Widen(text);
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = form_;
    tool.uId = box;
    tool.lpszText = wide.data();
    SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void AmountTips::Shown() {
    POINT pointer;
    if (GetCursorPos(&pointer)) pointerAtShow_ = pointer;
}

void AmountTips::Create(int dpi) {
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form_,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
    if (tip_ == nullptr) return;
    // A tip of several lines breaks at its "\n"s only with a width to wrap at (set with the
    // tip's font, by Place). Its colours are the system's for tips, set so that no theme
    // greys the text.
    SendMessageW(tip_, TTM_SETTIPTEXTCOLOR, GetSysColor(COLOR_INFOTEXT), 0);
    SendMessageW(tip_, TTM_SETTIPBKCOLOR, GetSysColor(COLOR_INFOBK), 0);
    // Wherever the tip is put (below the pointer, by a box near the screen's edge), it stays
    // inside the work area.
    Tips().Attach(tip_, TipProc, true);
    for (std::size_t box = 0; box < kAmountCount; ++box) {
        std::wstring text = Widen(texts_[box]);
        TTTOOLINFOW tool = {};
        tool.cbSize = sizeof tool;
        // Not TTF_SUBCLASS: the tooltip would subclass the form, and every message of the
        // form's (a key's notifications and colours among them) would then ask Wine's server
        // for a window property. The form hands it the pointer's messages itself.
        tool.uFlags = 0;
        tool.hwnd = form_;
        tool.uId = box;
        tool.lpszText = text.data();
        SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    Place(dpi);
}

void AmountTips::Place(int dpi) {
    dpi_ = dpi;
    if (tip_ == nullptr) return;
    // In the same face as the window, which has the digits and the Chinese alike.
    SendMessageW(tip_, WM_SETFONT, reinterpret_cast<WPARAM>(font_()), TRUE);
    // The width to wrap at follows the DPI as the fonts do.
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, MulDiv(400, dpi, USER_DEFAULT_SCREEN_DPI));
    for (std::size_t box = 0; box < kAmountCount; ++box) {
        TTTOOLINFOW tool = {};
        tool.cbSize = sizeof tool;
        tool.hwnd = form_;
        tool.uId = box;
        GetWindowRect(boxes_[box], &tool.rect);
        MapWindowPoints(nullptr, form_, reinterpret_cast<POINT*>(&tool.rect), 2);
        SendMessageW(tip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void AmountTips::OnFormMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (tip_ == nullptr) {
        if (message == WM_MOUSEMOVE) OnMouseMove(wParam, lParam);
        return;
    }
    switch (message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP: {
            const DWORD at = GetMessagePos();
            Relay(tip_, {form_,
                         message,
                         wParam,
                         lParam,
                         static_cast<DWORD>(GetMessageTime()),
                         {GET_X_LPARAM(at), GET_Y_LPARAM(at)}});
            break;
        }
        default:
            break;
    }
}

void AmountTips::OnMouseMove(WPARAM wParam, LPARAM lParam) {
    POINT screen = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(form_, &screen);
    if (pointerAtShow_) {
        if (pointerAtShow_->x == screen.x && pointerAtShow_->y == screen.y) return;
        pointerAtShow_.reset();
    }
    for (HWND box : boxes_) {
        RECT rect;
        GetWindowRect(box, &rect);
        if (!PtInRect(&rect, screen)) continue;
        Create(dpi_);
        if (tip_ == nullptr) return;
        // The tooltip's own watch begins with the next move: this one starts its timer.
        Relay(tip_,
              {form_, WM_MOUSEMOVE, wParam, lParam, static_cast<DWORD>(GetMessageTime()), screen});
        return;
    }
}

}  // namespace win32
