#include "disabled_box.h"

// clang-format off
#include <windows.h>  // before the other Windows headers, which need its types
// clang-format on
#include <oleacc.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "fit.h"
#include "front_proc.h"
#include "long_edit.h"
#include "long_text.h"
#include "utf16.h"

namespace win32 {
namespace {

struct Box {
    std::function<HBRUSH()> back;
    std::optional<std::wstring> held;  // the text while disabled; none while the control has it
    HFONT lettering = nullptr;         // the smaller font it was last lettered in, if any
};

FrontProcs<Box>& Boxes() {
    static FrontProcs<Box> boxes;
    return boxes;
}

// Its back colour, its text right-aligned in window-text lettering.
void Draw(HWND hwnd, Box& box, HDC dc) {
    RECT rect;
    GetClientRect(hwnd, &rect);
    FillRect(dc, &rect, box.back());
    const auto margins = static_cast<DWORD>(SendMessageW(hwnd, EM_GETMARGINS, 0, 0));
    rect.left += LOWORD(margins);
    rect.right -= HIWORD(margins);
    const auto boxFont = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
    const HGDIOBJ font = SelectObject(dc, boxFont);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkMode(dc, TRANSPARENT);
    const std::wstring& text = box.held ? *box.held : std::wstring();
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
        GetTextExtentPoint32W(dc, text.c_str(), length, &extent);
        SelectObject(dc, boxFont);
        if (trial != boxFont) DeleteObject(trial);
        return static_cast<int>(extent.cx);
    });
    if (box.lettering != nullptr) DeleteObject(box.lettering);
    box.lettering = pixels == full ? nullptr : letter(pixels);
    SelectObject(dc, box.lettering != nullptr ? box.lettering : boxFont);
    const UINT vertical = box.lettering != nullptr ? DT_VCENTER : DT_TOP;
    DrawTextW(dc, text.c_str(), length, &rect, DT_RIGHT | vertical | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, font);
}

// The control's own text, read past this procedure.
std::wstring ControlText(HWND hwnd, WNDPROC control) {
    std::wstring text(
        static_cast<std::size_t>(CallWindowProcW(control, hwnd, WM_GETTEXTLENGTH, 0, 0)) + 1,
        L'\0');
    text.resize(static_cast<std::size_t>(CallWindowProcW(control, hwnd, WM_GETTEXT, text.size(),
                                                         reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

LRESULT CALLBACK DisabledBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* entry = Boxes().Find(hwnd);
    if (entry != nullptr && message == WM_NCDESTROY && entry->data.lettering != nullptr) {
        DeleteObject(entry->data.lettering);
        entry->data.lettering = nullptr;
    }
    const bool text = message == WM_SETTEXT || message == WM_GETTEXT || message == WM_GETTEXTLENGTH;
    if (entry == nullptr || (!text && message != WM_ENABLE && message != WM_PAINT)) {
        return Boxes().Next(hwnd, message, wParam, lParam);
    }
    Box& box = entry->data;
    if (message == WM_ENABLE) {
        if (wParam != FALSE && box.held) {
            const std::wstring held = std::move(*box.held);
            box.held.reset();
            // The form has seen this text, so the change it hears runs nothing.
            CallWindowProcW(entry->previous, hwnd, WM_SETTEXT, 0,
                            reinterpret_cast<LPARAM>(held.c_str()));
        }
        return Boxes().Next(hwnd, message, wParam, lParam);
    }
    // A long text stays with its own path, behind this procedure.
    if (IsWindowEnabled(hwnd) || IsLongEdit(hwnd))
        return Boxes().Next(hwnd, message, wParam, lParam);
    if (message == WM_SETTEXT && lParam != 0 &&
        long_text::IsLong(wcslen(reinterpret_cast<const wchar_t*>(lParam)))) {
        box.held.reset();
        return Boxes().Next(hwnd, message, wParam, lParam);
    }
    if (!box.held) box.held = ControlText(hwnd, entry->previous);
    std::wstring& held = *box.held;
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(hwnd, &paint);
            Draw(hwnd, box, dc);
            EndPaint(hwnd, &paint);
            return 0;
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(held.size());
        case WM_GETTEXT:
            return AnswerGetText(held, wParam, lParam);
        default: {  // WM_SETTEXT
            held = lParam == 0 ? std::wstring() : reinterpret_cast<const wchar_t*>(lParam);
            // Drawn at once where nothing else of the box waits to be painted (its whole client
            // area is drawn): under Wine a paint of its own, through the queue, costs several
            // times the drawing.
            HDC dc = nullptr;
            if (!GetUpdateRect(hwnd, nullptr, FALSE)) dc = GetDC(hwnd);
            if (dc != nullptr) {
                Draw(hwnd, box, dc);
                ReleaseDC(hwnd, dc);
            } else {
                InvalidateRect(hwnd, nullptr, FALSE);
            }
            // What the control tells of a new text: its parent, then a screen reader.
            NotifyChange(hwnd);
            NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
            return TRUE;
        }
    }
}

}  // namespace

void AttachDisabledBox(HWND box, std::function<HBRUSH()> back) {
    Boxes().Attach(box, DisabledBoxProc, Box{std::move(back), std::nullopt});
}

HFONT DisabledBoxLettering(HWND box) {
    const auto* entry = Boxes().Find(box);
    return entry != nullptr ? entry->data.lettering : nullptr;
}

}  // namespace win32
