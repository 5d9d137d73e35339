// Form1 as the form's view: what the form's decisions read and set, on the real controls.

// clang-format off
#include <windows.h>  // before the other Windows headers, which need its types
// clang-format on
#include <commctrl.h>
#include <oleacc.h>

#include <cstdlib>
#include <vector>

#include "commands.h"
#include "disabled_box.h"
#include "form1.h"
#include "help_box.h"
#include "known_field.h"
#include "long_edit.h"
#include "utf16.h"

namespace win32 {
namespace {

// The system's own colour of each of the form's roles.
int SysColorOf(SystemColor role) {
    switch (role) {
        case SystemColor::WindowBackground:
            return COLOR_WINDOW;
        case SystemColor::WindowText:
            return COLOR_WINDOWTEXT;
        case SystemColor::ActiveBorder:
            return COLOR_ACTIVEBORDER;
        case SystemColor::ButtonFace:
            return COLOR_BTNFACE;
        case SystemColor::ButtonText:
            return COLOR_BTNTEXT;
    }
    return COLOR_WINDOW;
}

COLORREF ColorRefOf(ColorValue color) {
    return IsSystemColor(color) ? GetSysColor(SysColorOf(SystemColorOf(color))) : color.value;
}

}  // namespace

std::string Form1::BoxText(std::size_t box) const { return EditText(boxes_[box]); }

std::string Form1::ComboText(Setting setting) const { return EditText(ComboEdit(setting)); }

void Form1::ShowAmount(std::size_t box, std::string_view text, std::string_view reason) {
    // Setting an edit control's text lays it out again; the same text needs none of that.
    if (WindowText(boxes_[box]) != text) {
        SetWindowTextW(boxes_[box], Widen(text).c_str());
    }
    tips_->SetText(box, reason);
}

void Form1::SetBoxText(std::size_t box, std::string_view text) {
    SetWindowTextW(boxes_[box], Widen(text).c_str());
    tips_->SetText(box, {});
}

void Form1::SetEnabled(std::size_t box, bool enabled) {
    EnableWindow(boxes_[box], enabled ? TRUE : FALSE);
}

void Form1::SetLook(std::size_t box, Look look) {
    const HWND hwnd = boxes_[box];
    auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    if (look == Look::ThreeD) {
        style &= ~static_cast<DWORD>(WS_BORDER);
        exStyle |= WS_EX_CLIENTEDGE;
    } else {
        style |= WS_BORDER;
        exStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    }
    SetWindowLongPtrW(hwnd, GWL_STYLE, style);
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, exStyle);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form1::SetBackColor(std::size_t box, ColorValue color) {
    colors_[box] = color;
    InvalidateRect(boxes_[box], nullptr, TRUE);
}

HBRUSH Form1::Brush(ColorValue color) const {
    if (IsSystemColor(color)) return GetSysColorBrush(SysColorOf(SystemColorOf(color)));
    HBRUSH& brush = brushes_[color.value];
    if (brush == nullptr) brush = CreateSolidBrush(ColorRefOf(color));
    return brush;
}

void Form1::Focus(std::size_t box) { SetFocus(boxes_[box]); }

void Form1::SetNote(std::string_view note) {
    SetWindowTextW(Control(layout::kNoteLabel), Widen(note).c_str());
}

TwipsSize Form1::ScreenSize() const {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& screen = monitor.rcMonitor;
    return ScreenTwips(screen.right - screen.left, screen.bottom - screen.top, dpi_);
}

void Form1::MoveWindow(TwipsPoint topLeft) {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const PixelPoint at = ToPixels(topLeft, dpi_);
    SetWindowPos(window_, nullptr, monitor.rcMonitor.left + at.x, monitor.rcMonitor.top + at.y, 0,
                 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Where the window fits the work area only laid out smaller, the place the screen's size
    // gives may still leave part of it off the screen; it stays on.
    if (layoutDpi_ != dpi_) KeepInWorkArea();
}

void Form1::ShowMessage(std::string_view title, std::span<const MessagePart> parts) {
    std::vector<std::wstring> links;
    for (const MessagePart& part : parts) {
        if (part.kind == MessagePart::Kind::Link) links.push_back(Widen(part.text));
    }
    keys_.BeginOtherLoop();
    ShowHelpBox(window_, Widen(title), Widen(PlainText(parts)), links, layoutDpi_);
    keys_.EndOtherLoop();
}

void Form1::CloseWindow() { DestroyWindow(window_); }

LRESULT Form1::OnColor(HDC dc, HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    for (std::size_t box = 0; box < kAmountCount; ++box) {
        if (boxes_[box] != control) continue;
        SetTextColor(dc, ColorRefOf(kWindowText));
        SetBkColor(dc, ColorRefOf(colors_[box]));
        return reinterpret_cast<LRESULT>(Brush(colors_[box]));
    }
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i] != control || layout::kControls[i].kind != layout::Kind::Label) continue;
        const ColorValue back = layout::BackColorOf(layout::kControls[i]);
        SetTextColor(dc, ColorRefOf(layout::ForeColorOf(layout::kControls[i])));
        SetBkColor(dc, ColorRefOf(back));
        return reinterpret_cast<LRESULT>(Brush(back));
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

HFONT Form1::AmountLettering(std::size_t box) const {
    if (const HFONT fitted = DisabledBoxLettering(boxes_[box])) return fitted;
    return reinterpret_cast<HFONT>(SendMessageW(boxes_[box], WM_GETFONT, 0, 0));
}

void Form1::DrawLogo(const DRAWITEMSTRUCT& item) const {
    const std::size_t index = item.CtlID - kFirstControlId;
    if (index >= layout::kControls.size()) return;
    const ColorValue back = layout::BackColorOf(layout::kControls[index]);
    FillRect(item.hDC, &item.rcItem, Brush(back));
    if (logo_ != nullptr) {
        BITMAP bitmap;
        GetObjectW(logo_, sizeof bitmap, &bitmap);
        HDC source = CreateCompatibleDC(item.hDC);
        HGDIOBJ previous = SelectObject(source, logo_);
        // Unscaled at 96 DPI, at its top-left corner; larger by the window's DPI.
        SetStretchBltMode(item.hDC, HALFTONE);
        StretchBlt(item.hDC, 0, 0, MulDiv(bitmap.bmWidth, layoutDpi_, USER_DEFAULT_SCREEN_DPI),
                   MulDiv(bitmap.bmHeight, layoutDpi_, USER_DEFAULT_SCREEN_DPI), source, 0, 0,
                   bitmap.bmWidth, bitmap.bmHeight, SRCCOPY);
        SelectObject(source, previous);
        DeleteDC(source);
    }
    // A tab stop shows that it has the focus: the system's dotted frame inside the box.
    if (GetFocus() == item.hwndItem) {
        RECT mark = item.rcItem;
        InflateRect(&mark, -1, -1);
        DrawFocusRect(item.hDC, &mark);
    }
}

void Form1::SetDescription(layout::ControlId control, std::string_view text) {
    // A combo box's focus is in its edit field, and a screen reader reads the object that has
    // it; the combo box itself is what it finds when it moves by objects.
    std::array<HWND, 2> windows = {Control(control), nullptr};
    for (std::size_t i = 0; i < layout::kSettingCombos.size(); ++i) {
        const auto setting = static_cast<Setting>(i);
        if (layout::SettingCombo(setting) == control) windows[1] = ComboEdit(setting);
    }
    for (HWND hwnd : windows) {
        if (hwnd == nullptr) continue;
        SetAccessibleText(hwnd, AccText::Description, text);
        NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
    }
}

bool Form1::HasFocus(std::size_t box) const { return GetFocus() == boxes_[box]; }

// The system announced the box when the focus moved into it, with the description it had
// then; a second focus event has the screen reader read it again, as it says now.
void Form1::AnnounceFocus(std::size_t box) {
    NotifyWinEvent(EVENT_OBJECT_FOCUS, boxes_[box], OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace win32
