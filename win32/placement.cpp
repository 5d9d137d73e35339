// Form1 at its DPI: the fonts, every control's place from the layout's twips, the label
// regions, the tooltips' areas and the window's outer size.

// clang-format off
#include <windows.h>  // before the other Windows headers, which need its types
// clang-format on
#include <commctrl.h>

#include <algorithm>
#include <cmath>

#include "faces.h"
#include "fit.h"
#include "form1.h"
#include "utf16.h"

namespace win32 {
namespace {

using layout::kControls;
using layout::Kind;

RECT PixelRect(const layout::TwipsRect& rect, int dpi) {
    const ::PixelRect pixels = ToPixels(rect, dpi);
    return {pixels.left, pixels.top, pixels.left + pixels.width, pixels.top + pixels.height};
}

}  // namespace

HFONT Form1::FontOf(const layout::Control& control) {
    return FontOfPoints(control.fontPoints > 0 ? control.fontPoints : layout::kForm.fontPoints);
}

HFONT Form1::FontOfPoints(double points) {
    HFONT& font = fonts_[points];
    if (font == nullptr) {
        const int height = -static_cast<int>(std::lround(points * layoutDpi_ / 72));
        font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, Widen(kSongFace).c_str());
    }
    return font;
}

void Form1::ChooseLayoutDpi(HMONITOR monitor) {
    // At the monitor's DPI if the window fits its work area there, else smaller, all of it.
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    RECT frame = {};
    AdjustWindowRectExForDpi(&frame, kFormStyle, TRUE, 0, static_cast<UINT>(dpi_));
    const RECT& work = info.rcWork;
    layoutDpi_ = FitDpi(dpi_, {layout::kForm.clientWidth, layout::kForm.clientHeight},
                        frame.right - frame.left, frame.bottom - frame.top, work.right - work.left,
                        work.bottom - work.top);
}

void Form1::ChooseLayoutDpi() {
    ChooseLayoutDpi(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST));
}

RECT Form1::WindowRectOf(const layout::Control& control) const {
    RECT rect = PixelRect(control.rect, layoutDpi_);
    // A drop-down combo box's window height includes its open list.
    if (control.kind == Kind::ComboBox) {
        rect.bottom += static_cast<int>(control.items.size() + 1) * (rect.bottom - rect.top);
    }
    return rect;
}

void Form1::FitComboHeight(HWND combo, const layout::Control& control, int& border) {
    // The closed box is as high as its selection field, which follows the font; set the field
    // so that the box has the layout's height. What the box adds to its field as set is the
    // same for every box at one DPI: kComboBorder, as far as tried. It is not learnt from the
    // field's height as read back, which under Wine is two pixels more than was set; where a
    // box comes out otherwise, the border it shows is the one the next pass and boxes use.
    const RECT place = PixelRect(control.rect, layoutDpi_);
    const int height = place.bottom - place.top;
    if (border < 0) border = kComboBorder;
    for (int pass = 0; pass < 3; ++pass) {
        const int field = height - border;
        SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
        RECT shown;
        GetWindowRect(combo, &shown);
        if (shown.bottom - shown.top == height) break;
        border = shown.bottom - shown.top - field;
    }
}

void Form1::Layout() {
    ChooseLayoutDpi();
    // The fonts at the new DPI replace the old ones before those are deleted.
    std::map<double, HFONT> old;
    old.swap(fonts_);
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        SendMessageW(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(kControls[i])),
                     TRUE);
    }
    int comboBorder = -1;
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const layout::Control& control = kControls[i];
        const RECT rect = WindowRectOf(control);
        SetWindowPos(controls_[i], nullptr, rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
        if (control.kind == Kind::ComboBox) FitComboHeight(controls_[i], control, comboBorder);
    }
    CutLabelRegions();
    tips_->Place(layoutDpi_);
    for (auto& [points, font] : old) DeleteObject(font);
    SizeFrame();
}

void Form1::CutLabelRegions() {
    // Labels lie beneath the controls they reach under; their region leaves those parts out,
    // so the control covers them whatever the z-order. A label that meets no control keeps no
    // region (or loses the one it had at another DPI).
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].kind != Kind::Label) continue;
        const RECT label = PixelRect(kControls[i].rect, layoutDpi_);
        HRGN region = nullptr;
        for (std::size_t j = 0; j < kControls.size(); ++j) {
            RECT other = PixelRect(kControls[j].rect, layoutDpi_);
            RECT overlap;
            if (kControls[j].kind == Kind::Label || !IntersectRect(&overlap, &label, &other)) {
                continue;
            }
            if (region == nullptr) {
                region = CreateRectRgn(0, 0, label.right - label.left, label.bottom - label.top);
            }
            OffsetRect(&overlap, -label.left, -label.top);
            HRGN cut = CreateRectRgnIndirect(&overlap);
            CombineRgn(region, region, cut, RGN_DIFF);
            DeleteObject(cut);
        }
        if (region != nullptr || labelRegions_.count(i) != 0) {
            SetWindowRgn(controls_[i], region, TRUE);
        }
        if (region != nullptr) {
            labelRegions_.insert(i);
        } else {
            labelRegions_.erase(i);
        }
    }
}

SIZE Form1::FrameSize() const {
    RECT outer = {0, 0, TwipsToPixels(layout::kForm.clientWidth, layoutDpi_),
                  TwipsToPixels(layout::kForm.clientHeight, layoutDpi_)};
    AdjustWindowRectExForDpi(&outer, kFormStyle, TRUE, 0, static_cast<UINT>(dpi_));
    return {outer.right - outer.left, outer.bottom - outer.top};
}

void Form1::SizeFrame() {
    // The outer size follows from the client area; the menu bar may wrap, so measure again.
    // A frame made at its size is left as it is: under Wine each change of a top-level window's
    // place costs dozens of requests to the server.
    const SIZE client = {TwipsToPixels(layout::kForm.clientWidth, layoutDpi_),
                         TwipsToPixels(layout::kForm.clientHeight, layoutDpi_)};
    const SIZE outer = FrameSize();
    RECT frame;
    RECT got;
    GetWindowRect(window_, &frame);
    GetClientRect(window_, &got);
    if (frame.right - frame.left == outer.cx && frame.bottom - frame.top == outer.cy &&
        got.right == client.cx && got.bottom == client.cy) {
        return;
    }
    SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetClientRect(window_, &got);
    if (got.right != client.cx || got.bottom != client.cy) {
        SetWindowPos(window_, nullptr, 0, 0, outer.cx + client.cx - got.right,
                     outer.cy + client.cy - got.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void Form1::KeepInWorkArea() {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    RECT frame;
    GetWindowRect(window_, &frame);
    const int left =
        KeepInside(frame.left, frame.right - frame.left, work.left, work.right - work.left);
    const int top =
        KeepInside(frame.top, frame.bottom - frame.top, work.top, work.bottom - work.top);
    if (left != frame.left || top != frame.top) {
        SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

}  // namespace win32
