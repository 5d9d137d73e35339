#include "disabled_box.h"

// clang-format off
#include <windows.h>  // before the other Windows headers, which need its types
// clang-format on
#include <oleacc.h>

#include <cstdlib>
#include <string_view>

#include "fit.h"
#include "front_proc.h"
#include "long_edit.h"

namespace win32 {
namespace {

// The smaller font each box was last lettered in, if any.
FrontProcs<HFONT>& Boxes() {
    static FrontProcs<HFONT> boxes;
    return boxes;
}

// Its back colour, its text right-aligned in window-text lettering.
void Draw(HWND hwnd, HFONT& lettering, HDC dc) {
    PaintBackground(hwnd, dc);
    RECT rect;
    GetClientRect(hwnd, &rect);
    const auto margins = static_cast<DWORD>(SendMessageW(hwnd, EM_GETMARGINS, 0, 0));
    rect.left += LOWORD(margins);
    rect.right -= HIWORD(margins);
    const auto boxFont = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
    const HGDIOBJ font = SelectObject(dc, boxFont);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkMode(dc, TRANSPARENT);
    const std::wstring_view text = ModelText(hwnd);
    const int length = static_cast<int>(text.size());
    // An amount wider than its box is lettered smaller until it fits (the form's rule), and then
    // stands in the middle of the box's height.
    LOGFONTW shape = {};
    GetObjectW(boxFont, sizeof shape, &shape);
    shape.lfWidth = 0;
    const int full = std::abs(shape.lfHeight);
    const auto letter = [&](int pixels) {
        if (pixels == full) return boxFont;
        shape.lfHeight = -pixels;
        return CreateFontIndirectW(&shape);
    };
    const int pixels = FitAmountPixels(full, rect.right - rect.left, [&](int size) {
        const HFONT trial = letter(size);
        SelectObject(dc, trial);
        SIZE extent = {};
        GetTextExtentPoint32W(dc, text.data(), length, &extent);
        SelectObject(dc, boxFont);
        if (trial != boxFont) DeleteObject(trial);
        return static_cast<int>(extent.cx);
    });
    if (lettering != nullptr) DeleteObject(lettering);
    lettering = pixels == full ? nullptr : letter(pixels);
    SelectObject(dc, lettering != nullptr ? lettering : boxFont);
    const UINT vertical = lettering != nullptr ? DT_VCENTER : DT_TOP;
    DrawTextW(dc, text.data(), length, &rect, DT_RIGHT | vertical | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, font);
}

LRESULT CALLBACK DisabledBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* entry = Boxes().Find(hwnd);
    if (entry == nullptr) return Boxes().Next(hwnd, message, wParam, lParam);
    HFONT& lettering = entry->data;
    const auto painted = [hwnd] { return !IsWindowEnabled(hwnd) && !IsLongEdit(hwnd); };
    switch (message) {
        case WM_PAINT: {
            if (!painted()) break;
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(hwnd, &paint);
            Draw(hwnd, lettering, dc);
            EndPaint(hwnd, &paint);
            return 0;
        }
        case WM_SETTEXT: {
            const LRESULT result = Boxes().Next(hwnd, message, wParam, lParam);
            if (!painted()) return result;
            // Drawn at once where nothing else of the box waits to be painted (its whole client
            // area is drawn): under Wine a paint of its own, through the queue, costs several
            // times the drawing.
            HDC dc = nullptr;
            if (!GetUpdateRect(hwnd, nullptr, FALSE)) dc = GetDC(hwnd);
            if (dc != nullptr) {
                Draw(hwnd, lettering, dc);
                ReleaseDC(hwnd, dc);
            } else {
                InvalidateRect(hwnd, nullptr, FALSE);
            }
            // What the control tells a screen reader of a new text.
            NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
            return result;
        }
        case WM_NCDESTROY:
            if (lettering != nullptr) DeleteObject(lettering);
            lettering = nullptr;
            break;
        default:
            break;
    }
    return Boxes().Next(hwnd, message, wParam, lParam);
}

}  // namespace

void AttachDisabledBox(HWND box) { Boxes().Attach(box, DisabledBoxProc, nullptr); }

HFONT DisabledBoxLettering(HWND box) {
    const auto* entry = Boxes().Find(box);
    return entry != nullptr ? entry->data : nullptr;
}

}  // namespace win32
