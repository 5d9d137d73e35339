// Form1 as the form's view: what the form's decisions read and set, on the real controls.

// clang-format off
#include <windows.h>  // before the other Windows headers, which need its types
// clang-format on
#include <commctrl.h>
#include <oleacc.h>

#include "form1.h"
#include "known_field.h"
#include "utf16.h"

namespace win32 {
namespace {

COLORREF ColorRefOf(ColorValue color) {
    return IsSystemColor(color) ? GetSysColor(SystemColorIndex(color)) : color.value;
}

}  // namespace

std::string Form1::BoxText(std::size_t box) const { return WindowText(boxes_[box].window); }

std::string Form1::ComboText(Setting setting) const {
    return WindowText(Control(kSettingCombos[static_cast<std::size_t>(setting)]));
}

void Form1::ShowAmount(std::size_t box, std::string_view text, std::string_view reason) {
    // Setting an edit control's text lays it out again; the same text needs none of that.
    if (WindowText(boxes_[box].window) != text) {
        SetWindowTextW(boxes_[box].window, Widen(text).c_str());
    }
    SetReason(box, reason);
    SetDescription(kKnownFields[box].box, reason);
}

void Form1::SetBoxText(std::size_t box, std::string_view text) {
    SetWindowTextW(boxes_[box].window, Widen(text).c_str());
    SetReason(box, {});
    SetDescription(kKnownFields[box].box, {});
}

void Form1::SetReason(std::size_t box, std::string_view reason) {
    if (reasons_[box] == reason) return;
    reasons_[box] = reason;
    std::wstring text = Widen(reason);
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = window_;
    tool.uId = box;
    tool.lpszText = text.data();
    SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Form1::SetEnabled(std::size_t box, bool enabled) {
    EnableWindow(boxes_[box].window, enabled ? TRUE : FALSE);
}

void Form1::SetLook(std::size_t box, Look look) {
    const HWND hwnd = boxes_[box].window;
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
    AmountBox& amount = boxes_[box];
    if (amount.brush != nullptr && !IsSystemColor(amount.color)) DeleteObject(amount.brush);
    amount.color = color;
    amount.brush = IsSystemColor(color) ? GetSysColorBrush(SystemColorIndex(color))
                                        : CreateSolidBrush(ColorRefOf(color));
    InvalidateRect(amount.window, nullptr, TRUE);
}

void Form1::Focus(std::size_t box) { SetFocus(boxes_[box].window); }

void Form1::SetNote(std::string_view note) {
    SetWindowTextW(Control("Label2"), Widen(note).c_str());
}

TwipsSize Form1::ScreenSize() const {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& screen = monitor.rcMonitor;
    return {static_cast<float>(PixelsToTwips(screen.right - screen.left, dpi_)),
            static_cast<float>(PixelsToTwips(screen.bottom - screen.top, dpi_))};
}

void Form1::MoveWindow(TwipsPoint topLeft) {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    SetWindowPos(window_, nullptr, monitor.rcMonitor.left + TwipsToPixels(topLeft.left, dpi_),
                 monitor.rcMonitor.top + TwipsToPixels(topLeft.top, dpi_), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form1::ShowMessage(std::string_view title, std::string_view text) {
    MessageBoxW(window_, Widen(text).c_str(), Widen(title).c_str(), MB_OK | MB_APPLMODAL);
}

void Form1::CloseWindow() { DestroyWindow(window_); }

LRESULT Form1::OnColor(HDC dc, HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    for (const AmountBox& box : boxes_) {
        if (box.window != control) continue;
        SetTextColor(dc, ColorRefOf(kWindowText));
        SetBkColor(dc, ColorRefOf(box.color));
        return reinterpret_cast<LRESULT>(box.brush);
    }
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i] != control || layout::kControls[i].kind != layout::Kind::Label) continue;
        const ColorValue back = layout::BackColorOf(layout::kControls[i]);
        SetTextColor(dc, ColorRefOf(layout::ForeColorOf(layout::kControls[i])));
        SetBkColor(dc, ColorRefOf(back));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(SystemColorIndex(back)));
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// A disabled edit control letters its text in the grey of disabled text, whatever
// WM_CTLCOLORSTATIC sets. The computed amounts stand in disabled boxes and must read as well as
// the typed one, so a disabled box is painted here.
bool Form1::PaintDisabledBox(HWND hwnd) const {
    const AmountBox* box = nullptr;
    for (const AmountBox& each : boxes_) {
        if (each.window == hwnd) box = &each;
    }
    if (box == nullptr) return false;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT rect;
    GetClientRect(hwnd, &rect);
    FillRect(dc, &rect, box->brush);
    const auto margins = static_cast<DWORD>(SendMessageW(hwnd, EM_GETMARGINS, 0, 0));
    rect.left += LOWORD(margins);
    rect.right -= HIWORD(margins);
    const HGDIOBJ font =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    SetTextColor(dc, ColorRefOf(kWindowText));
    SetBkMode(dc, TRANSPARENT);
    const std::wstring text = Widen(WindowText(hwnd));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
              DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, font);
    EndPaint(hwnd, &paint);
    return true;
}

void Form1::DrawLogo(const DRAWITEMSTRUCT& item) const {
    const std::size_t index = item.CtlID - kFirstControlId;
    if (index >= layout::kControls.size()) return;
    const ColorValue back = layout::BackColorOf(layout::kControls[index]);
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(SystemColorIndex(back)));
    if (logo_ == nullptr) return;
    BITMAP bitmap;
    GetObjectW(logo_, sizeof bitmap, &bitmap);
    HDC source = CreateCompatibleDC(item.hDC);
    HGDIOBJ previous = SelectObject(source, logo_);
    // Unscaled at 96 DPI, at its top-left corner; larger by the window's DPI.
    SetStretchBltMode(item.hDC, HALFTONE);
    StretchBlt(item.hDC, 0, 0, MulDiv(bitmap.bmWidth, dpi_, USER_DEFAULT_SCREEN_DPI),
               MulDiv(bitmap.bmHeight, dpi_, USER_DEFAULT_SCREEN_DPI), source, 0, 0, bitmap.bmWidth,
               bitmap.bmHeight, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
}

void Form1::SetAccString(HWND hwnd, const GUID& property, std::string_view text) {
    if (accProps_ == nullptr) return;
    const auto client = static_cast<DWORD>(OBJID_CLIENT);
    if (text.empty()) {
        accProps_->ClearHwndProps(hwnd, client, CHILDID_SELF, &property, 1);
    } else {
        accProps_->SetHwndPropStr(hwnd, client, CHILDID_SELF, property, Widen(text).c_str());
    }
}

// A key release sets every description again, mostly to what it was: only a change reaches
// the property service and the screen reader. The event follows what the form said, whatever
// the service made of it: where it refused the text (Wine 8), a reader finds the control's own
// description.
void Form1::SetDescription(std::string_view control, std::string_view text) {
    auto known = descriptions_.find(control);
    if (known == descriptions_.end()) {
        if (text.empty()) return;  // a control starts with no description
        known = descriptions_.emplace(std::string(control), std::string()).first;
    }
    if (known->second == text) return;
    known->second = text;
    // A combo box's focus is in its edit field, and a screen reader reads the object that has
    // it; the combo box itself is what it finds when it moves by objects.
    std::array<HWND, 2> windows = {Control(control), nullptr};
    for (std::size_t i = 0; i < kSettingCombos.size(); ++i) {
        if (kSettingCombos[i] == control) windows[1] = ComboEdit(static_cast<Setting>(i));
    }
    for (HWND hwnd : windows) {
        if (hwnd == nullptr) continue;
        SetAccString(hwnd, PROPID_ACC_DESCRIPTION, text);
        NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
    }
}

std::string Form1::Description(std::string_view control) const {
    const auto found = descriptions_.find(control);
    return found == descriptions_.end() ? std::string() : found->second;
}

// The system announced the box when the focus moved into it, with the description it had
// then; a second focus event has the screen reader read it again, as it says now. Only the box
// that holds the focus: another would pull the reader away from where the user is.
void Form1::AnnounceFocus(std::size_t box) {
    const HWND hwnd = boxes_[box].window;
    if (GetFocus() != hwnd) return;
    NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace win32
