#include "long_edit.h"

// clang-format off
#include <windows.h>  // before the other Windows headers, which need its types
// clang-format on
#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edits.h"
#include "long_text.h"
#include "utf16.h"

namespace win32 {
namespace {

std::u16string_view View(const wchar_t* text, std::size_t length) {
    return {reinterpret_cast<const char16_t*>(text), length};
}
const wchar_t* Wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}
std::u16string_view ViewOf(const wchar_t* text) {
    return text == nullptr ? std::u16string_view() : View(text, wcslen(text));
}

struct LongEdit {
    WNDPROC control = nullptr;  // the edit control's own window procedure
    bool active = false;        // the text is kept here, not in the control
    std::u16string text;
    std::size_t anchor = 0;  // the selection runs from anchor to cursor
    std::size_t cursor = 0;
    // One undo record, as the edit control keeps: what the last edit took out, where, how much
    // it put in, and the selection before it. Undoing swaps it with the present, so a second
    // undo redoes.
    struct Undo {
        std::size_t start = 0;
        std::u16string removed;
        std::size_t inserted = 0;
        std::size_t anchor = 0;
        std::size_t cursor = 0;
    };
    std::optional<Undo> undo;
    // The last layout: the slice, the x of each of its positions from the line's start, where
    // that line starts and where the cursor was drawn, in client pixels.
    long_text::Slice slice;
    std::vector<int> edges;
    int origin = 0;
    std::optional<int> cursorX;

    std::size_t SelStart() const { return std::min(anchor, cursor); }
    std::size_t SelEnd() const { return std::max(anchor, cursor); }
};

// The path of each edit control that has one. A window procedure in front of the control's
// own, found here, rather than a subclass or a window property: under Wine each of those asks
// the server for a property on every message, which a key release would pay for several times.
std::map<HWND, LongEdit>& Paths() {
    static std::map<HWND, LongEdit> paths;
    return paths;
}

// The control's own handling of a message.
LRESULT Own(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto path = Paths().find(edit);
    if (path == Paths().end()) return DefWindowProcW(edit, message, wParam, lParam);
    return CallWindowProcW(path->second.control, edit, message, wParam, lParam);
}

// Tells the parent of a change, as the control would. A combo box's field tells the combo
// box's parent directly what the combo box would pass on: the combo box itself would also
// read the whole text to find a list item that it begins with, which no long text names.
void Notify(HWND edit, WORD code) {
    HWND parent = GetParent(edit);
    wchar_t kind[16] = {};
    GetClassNameW(parent, kind, 16);
    if (_wcsicmp(kind, WC_COMBOBOXW) == 0) {
        SendMessageW(
            GetParent(parent), WM_COMMAND,
            MAKEWPARAM(GetDlgCtrlID(parent), code == EN_CHANGE ? CBN_EDITCHANGE : CBN_EDITUPDATE),
            reinterpret_cast<LPARAM>(parent));
        return;
    }
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(edit), code),
                 reinterpret_cast<LPARAM>(edit));
}

// The text's part of the client area: inside the control's margins.
RECT TextArea(HWND edit) {
    RECT area;
    GetClientRect(edit, &area);
    const auto margins = static_cast<DWORD>(Own(edit, EM_GETMARGINS, 0, 0));
    area.left += LOWORD(margins);
    area.right -= HIWORD(margins);
    if (area.right < area.left) area.right = area.left;
    return area;
}

// Lays out the slice around the cursor in `dc`, which has the control's font.
void LayOut(HWND edit, LongEdit& e, HDC dc) {
    const RECT area = TextArea(edit);
    const int width = area.right - area.left;
    // Where the cursor would stand if nothing scrolled: by the last layout while the cursor is
    // still in its slice, else where the last cursor stood.
    std::optional<double> wanted;
    if (e.cursorX) wanted = *e.cursorX - area.left;
    if (!e.edges.empty() && e.cursor >= e.slice.first &&
        e.cursor - e.slice.first < e.edges.size()) {
        wanted = e.origin + e.edges[e.cursor - e.slice.first] - area.left;
    }
    e.slice = long_text::SliceAround(e.text, e.cursor, width);
    const auto length = static_cast<int>(e.slice.last - e.slice.first);
    e.edges.assign(static_cast<std::size_t>(length) + 1, 0);
    if (length > 0) {
        SIZE size;
        GetTextExtentExPointW(dc, Wide(e.text) + e.slice.first, length, 0, nullptr,
                              e.edges.data() + 1, &size);
    }
    const double local = e.edges[e.cursor - e.slice.first];
    const double x = long_text::CursorX(wanted, local, e.edges.back(), width, e.slice.first == 0,
                                        e.slice.last == e.text.size());
    e.origin = static_cast<int>(std::lround(area.left + x - local));
    e.cursorX = static_cast<int>(std::lround(e.origin + local));
}

void LayOut(HWND edit, LongEdit& e) {
    HDC dc = GetDC(edit);
    const HGDIOBJ font =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    LayOut(edit, e, dc);
    SelectObject(dc, font);
    ReleaseDC(edit, dc);
}

int LineHeight(HWND edit) {
    HDC dc = GetDC(edit);
    const HGDIOBJ font =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, font);
    ReleaseDC(edit, dc);
    return metrics.tmHeight;
}

void PlaceCaret(HWND edit, LongEdit& e) {
    if (GetFocus() != edit) return;
    LayOut(edit, e);
    SetCaretPos(*e.cursorX, 0);
}

// The position nearest client x `x`, as last laid out: never inside a surrogate pair.
std::size_t PositionAt(HWND edit, LongEdit& e, int x) {
    if (e.edges.empty()) LayOut(edit, e);
    const int local = x - e.origin;
    const auto after = std::lower_bound(e.edges.begin(), e.edges.end(), local);
    std::size_t index = static_cast<std::size_t>(after - e.edges.begin());
    if (index == e.edges.size()) {
        index = e.edges.size() - 1;
    } else if (index > 0 && local - e.edges[index - 1] < e.edges[index] - local) {
        --index;
    }
    std::size_t position = e.slice.first + index;
    if (position > 0 && position < e.text.size()) {
        position = long_text::NextPosition(e.text, long_text::PreviousPosition(e.text, position));
    }
    return position;
}

void Paint(HWND edit, LongEdit& e) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(edit, &paint);
    RECT client;
    GetClientRect(edit, &client);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    // The parent colours the control, as it does the control's own painting.
    const bool enabled = IsWindowEnabled(edit) != FALSE;
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(GetParent(edit), enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                     reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)));
    if (brush == nullptr) brush = GetSysColorBrush(COLOR_WINDOW);
    FillRect(dc, &client, brush);
    const HGDIOBJ font =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    LayOut(edit, e, dc);
    const RECT area = TextArea(edit);
    SetBkMode(dc, TRANSPARENT);
    const wchar_t* slice = Wide(e.text) + e.slice.first;
    const auto length = static_cast<UINT>(e.slice.last - e.slice.first);
    ExtTextOutW(dc, e.origin, 0, ETO_CLIPPED, &area, slice, length, nullptr);
    // Only the focused control shows its selection.
    const std::size_t from = std::clamp(e.SelStart(), e.slice.first, e.slice.last);
    const std::size_t to = std::clamp(e.SelEnd(), e.slice.first, e.slice.last);
    if (GetFocus() == edit && to > from) {
        RECT selected = {e.origin + e.edges[from - e.slice.first], 0,
                         e.origin + e.edges[to - e.slice.first], LineHeight(edit)};
        IntersectRect(&selected, &selected, &area);
        FillRect(dc, &selected, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        ExtTextOutW(dc, e.origin, 0, ETO_CLIPPED, &selected, slice, length, nullptr);
    }
    SelectObject(dc, font);
    EndPaint(edit, &paint);
    if (GetFocus() == edit) SetCaretPos(*e.cursorX, 0);
}

// Gives the control its text back and leaves the path, once the text is short again. The
// control's own WM_SETTEXT tells the parent of the change.
void Leave(HWND edit, LongEdit& e) {
    std::u16string text;
    text.swap(e.text);
    const std::size_t anchor = e.anchor;
    const std::size_t cursor = e.cursor;
    const WNDPROC control = e.control;
    e = LongEdit{};  // and the memory of a long text with it
    e.control = control;
    if (GetFocus() == edit) {
        // A caret for the control again, which it moves to its own place.
        DestroyCaret();
        CreateCaret(edit, nullptr, 1, LineHeight(edit));
        ShowCaret(edit);
    }
    Own(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(text)));
    Own(edit, EM_SETSEL, anchor, static_cast<LPARAM>(cursor));
    InvalidateRect(edit, nullptr, TRUE);
}

void Changed(HWND edit, LongEdit& e) {
    if (!long_text::IsLong(e.text.size())) {
        Leave(edit, e);
        return;
    }
    Notify(edit, EN_UPDATE);
    InvalidateRect(edit, nullptr, FALSE);
    PlaceCaret(edit, e);
    Notify(edit, EN_CHANGE);
}

void Enter(HWND edit, LongEdit& e) {
    const auto length = static_cast<std::size_t>(Own(edit, WM_GETTEXTLENGTH, 0, 0));
    std::u16string text(length, u'\0');
    Own(edit, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()));
    DWORD start = 0;
    DWORD end = 0;
    Own(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const WNDPROC control = e.control;
    e = LongEdit{};
    e.control = control;
    e.active = true;
    e.text = std::move(text);
    e.anchor = std::min<std::size_t>(start, e.text.size());
    e.cursor = std::min<std::size_t>(end, e.text.size());
    if (GetFocus() == edit) {
        DestroyCaret();
        CreateCaret(edit, nullptr, 1, LineHeight(edit));
        ShowCaret(edit);
    }
}

// Replaces the selection with `insertion` in place, keeping what it replaced as the undo record.
void Replace(HWND edit, LongEdit& e, std::u16string_view insertion, bool undoable = true) {
    if (GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY) return;
    const std::size_t start = e.SelStart();
    const std::size_t length = e.SelEnd() - start;
    if (undoable) {
        e.undo = LongEdit::Undo{start, e.text.substr(start, length), insertion.size(), e.anchor,
                                e.cursor};
    }
    e.text.replace(start, length, insertion);
    e.anchor = e.cursor = start + insertion.size();
    Changed(edit, e);
}

void Undo(HWND edit, LongEdit& e) {
    if (!e.undo) return;
    LongEdit::Undo& undo = *e.undo;
    std::u16string inserted = e.text.substr(undo.start, undo.inserted);
    e.text.replace(undo.start, undo.inserted, undo.removed);
    undo.inserted = undo.removed.size();
    undo.removed = std::move(inserted);
    std::swap(undo.anchor, e.anchor);
    std::swap(undo.cursor, e.cursor);
    Changed(edit, e);
}

// What a paste puts in: the clipboard's text as the form's paste rule gives it (a copied
// "91,250" as 91250), or nothing when the clipboard holds no text.
std::optional<std::u16string> PastedClipboard(HWND owner) {
    if (!OpenClipboard(owner)) return std::nullopt;
    std::optional<std::u16string> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = std::u16string(View(chars, wcsnlen(chars, GlobalSize(data) / sizeof(wchar_t))));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    if (!text) return text;
    const std::string narrow =
        Narrow({reinterpret_cast<const wchar_t*>(text->data()), text->size()});
    const std::string pasted = PastedText(narrow);
    // The rule only takes characters out: the same length is the same text.
    if (pasted.size() == narrow.size()) return text;
    const std::wstring wide = Widen(pasted);
    return std::u16string(reinterpret_cast<const char16_t*>(wide.data()), wide.size());
}

void Copy(HWND edit, const LongEdit& e) {
    if (e.SelEnd() == e.SelStart() || !OpenClipboard(edit)) return;
    EmptyClipboard();
    const std::size_t length = e.SelEnd() - e.SelStart();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (length + 1) * sizeof(wchar_t))) {
        auto* chars = static_cast<char16_t*>(GlobalLock(memory));
        std::copy_n(e.text.data() + e.SelStart(), length, chars);
        chars[length] = u'\0';
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
    }
    CloseClipboard();
}

void Select(HWND edit, LongEdit& e, std::size_t anchor, std::size_t cursor) {
    e.anchor = std::min(anchor, e.text.size());
    e.cursor = std::min(cursor, e.text.size());
    InvalidateRect(edit, nullptr, FALSE);
    PlaceCaret(edit, e);
}

// A caret key: moves the cursor, and with Shift the selection's end.
bool MoveKey(HWND edit, LongEdit& e, WPARAM key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    std::size_t to = e.cursor;
    switch (key) {
        case VK_LEFT:
            to = !shift && e.anchor != e.cursor ? e.SelStart()
                                                : long_text::PreviousPosition(e.text, e.cursor);
            break;
        case VK_RIGHT:
            to = !shift && e.anchor != e.cursor ? e.SelEnd()
                                                : long_text::NextPosition(e.text, e.cursor);
            break;
        case VK_HOME:
            to = 0;
            break;
        case VK_END:
            to = e.text.size();
            break;
        default:
            return false;
    }
    Select(edit, e, shift ? e.anchor : to, to);
    return true;
}

// The edit that a message would make; on the long-text path when its result is long.
struct Pending {
    std::u16string insertion;
    bool whole = false;  // replaces the whole text (WM_SETTEXT), not the selection
    bool paste = false;  // from the clipboard, by the paste rule
};

std::optional<Pending> PendingEdit(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CHAR:
            if (wParam == 0x16) break;  // Ctrl+V
            if (wParam < 0x20) return std::nullopt;
            return Pending{std::u16string(1, static_cast<char16_t>(wParam))};
        case WM_PASTE:
            break;
        case WM_KEYDOWN:
            if (wParam == VK_INSERT && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0)
                break;
            return std::nullopt;
        case EM_REPLACESEL:
            return Pending{std::u16string(ViewOf(reinterpret_cast<const wchar_t*>(lParam)))};
        case WM_SETTEXT:
            return Pending{std::u16string(ViewOf(reinterpret_cast<const wchar_t*>(lParam))), true};
        default:
            return std::nullopt;
    }
    std::optional<std::u16string> clip = PastedClipboard(edit);
    if (!clip) return std::nullopt;
    return Pending{std::move(*clip), false, true};
}

LRESULT Active(HWND edit, LongEdit& e, UINT message, WPARAM wParam, LPARAM lParam);

LRESULT CALLBACK LongEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto path = Paths().find(edit);
    if (path == Paths().end()) return DefWindowProcW(edit, message, wParam, lParam);
    LongEdit& e = path->second;
    if (message == WM_NCDESTROY) {
        const WNDPROC control = e.control;
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(control));
        Paths().erase(path);
        return CallWindowProcW(control, edit, message, wParam, lParam);
    }
    if (!e.active) {
        // An edit that would leave a long text takes this path from its start.
        if (std::optional<Pending> pending = PendingEdit(edit, message, wParam, lParam)) {
            const auto length = static_cast<std::size_t>(GetWindowTextLengthW(edit));
            DWORD start = 0;
            DWORD end = 0;
            Own(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            const std::size_t result = pending->whole
                                           ? pending->insertion.size()
                                           : length - (end - start) + pending->insertion.size();
            if (long_text::IsLong(result)) {
                Enter(edit, e);
                if (pending->whole) {
                    e.text = std::move(pending->insertion);
                    e.anchor = e.cursor = 0;
                    e.undo.reset();
                    Changed(edit, e);
                    return TRUE;
                }
                Replace(edit, e, pending->insertion, message != EM_REPLACESEL || wParam != 0);
                return message == WM_CHAR || message == WM_KEYDOWN ? 0 : TRUE;
            }
            // A short paste is the control's own edit, of the text the paste rule gives.
            if (pending->paste) {
                if (!(GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY)) {
                    Own(edit, EM_REPLACESEL, TRUE,
                        reinterpret_cast<LPARAM>(Wide(pending->insertion)));
                }
                return message == WM_PASTE ? TRUE : 0;
            }
        }
        return Own(edit, message, wParam, lParam);
    }
    return Active(edit, e, message, wParam, lParam);
}

LRESULT Active(HWND edit, LongEdit& e, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(e.text.size());
        case WM_GETTEXT: {
            if (wParam == 0 || lParam == 0) return 0;
            const std::size_t count = std::min<std::size_t>(wParam - 1, e.text.size());
            auto* out = reinterpret_cast<char16_t*>(lParam);
            std::copy_n(e.text.data(), count, out);
            out[count] = u'\0';
            return static_cast<LRESULT>(count);
        }
        case WM_SETTEXT: {
            std::u16string text(ViewOf(reinterpret_cast<const wchar_t*>(lParam)));
            e.undo.reset();
            e.text = std::move(text);
            e.anchor = e.cursor = 0;
            e.cursorX.reset();
            e.edges.clear();
            Changed(edit, e);
            return TRUE;
        }
        case EM_GETSEL: {
            const auto start = static_cast<DWORD>(e.SelStart());
            const auto end = static_cast<DWORD>(e.SelEnd());
            if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = start;
            if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = end;
            return MAKELRESULT(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
        }
        case EM_SETSEL: {
            const auto start = static_cast<int>(wParam);
            const auto end = static_cast<int>(lParam);
            if (start == -1) {
                Select(edit, e, e.cursor, e.cursor);
            } else {
                const std::size_t to = end < 0 ? e.text.size() : static_cast<std::size_t>(end);
                Select(edit, e, static_cast<std::size_t>(start), to);
            }
            return 0;
        }
        case EM_REPLACESEL:
            Replace(edit, e, ViewOf(reinterpret_cast<const wchar_t*>(lParam)), wParam != 0);
            return 0;
        case EM_CANUNDO:
            return e.undo ? TRUE : FALSE;
        case EM_EMPTYUNDOBUFFER:
            e.undo.reset();
            return 0;
        case WM_UNDO:
        case EM_UNDO:
            Undo(edit, e);
            return TRUE;
        case WM_COPY:
            Copy(edit, e);
            return 0;
        case WM_CUT:
            Copy(edit, e);
            if (e.anchor != e.cursor) Replace(edit, e, {});
            return 0;
        case WM_CLEAR:
            if (e.anchor != e.cursor) Replace(edit, e, {});
            return 0;
        case WM_PASTE:
            if (std::optional<std::u16string> clip = PastedClipboard(edit)) Replace(edit, e, *clip);
            return 0;
        case WM_CHAR:
            switch (wParam) {
                case 0x01:  // Ctrl+A
                    Select(edit, e, 0, e.text.size());
                    return 0;
                case 0x03:  // Ctrl+C
                    Copy(edit, e);
                    return 0;
                case 0x16:  // Ctrl+V
                    return Active(edit, e, WM_PASTE, 0, 0);
                case 0x18:  // Ctrl+X
                    return Active(edit, e, WM_CUT, 0, 0);
                case 0x1A:  // Ctrl+Z
                    Undo(edit, e);
                    return 0;
                case VK_BACK:
                    if (e.anchor == e.cursor) {
                        e.anchor = long_text::PreviousPosition(e.text, e.cursor);
                    }
                    if (e.anchor != e.cursor) Replace(edit, e, {});
                    return 0;
                case 0x7F:  // Ctrl+Backspace, where the keyboard makes a character of it
                    return 0;
                default:
                    break;
            }
            if (wParam >= 0x20) {
                const char16_t typed = static_cast<char16_t>(wParam);
                Replace(edit, e, std::u16string_view(&typed, 1));
                return 0;
            }
            return Own(edit, message, wParam, lParam);
        case WM_IME_COMPOSITION:
        case WM_IME_CHAR:
            // The window's default turns an input method's result into WM_CHARs, which come
            // here; the control would put it into the text it no longer holds.
            return DefWindowProcW(edit, message, wParam, lParam);
        case WM_KEYDOWN:
            if (MoveKey(edit, e, wParam)) return 0;
            if (wParam == VK_DELETE) {
                if (GetKeyState(VK_SHIFT) < 0) return Active(edit, e, WM_CUT, 0, 0);
                if (e.anchor == e.cursor) e.anchor = long_text::NextPosition(e.text, e.cursor);
                if (e.anchor != e.cursor) Replace(edit, e, {});
                return 0;
            }
            if (wParam == VK_INSERT) {
                if (GetKeyState(VK_SHIFT) < 0) return Active(edit, e, WM_PASTE, 0, 0);
                if (GetKeyState(VK_CONTROL) < 0) Copy(edit, e);
                return 0;
            }
            // Up, Down, F4 and the rest: the control's own (a combo box's list), which no
            // longer touches the text.
            return Own(edit, message, wParam, lParam);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            if (GetFocus() != edit) SetFocus(edit);
            SetCapture(edit);
            if (message == WM_LBUTTONDBLCLK) {
                Select(edit, e, 0, e.text.size());
                return 0;
            }
            const std::size_t at = PositionAt(edit, e, static_cast<short>(LOWORD(lParam)));
            Select(edit, e, (wParam & MK_SHIFT) ? e.anchor : at, at);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (GetCapture() == edit && (wParam & MK_LBUTTON)) {
                Select(edit, e, e.anchor, PositionAt(edit, e, static_cast<short>(LOWORD(lParam))));
            }
            return 0;
        case WM_LBUTTONUP:
            if (GetCapture() == edit) ReleaseCapture();
            return 0;
        case WM_SETFOCUS: {
            // The control's own focus handling (its notification to the parent), then the
            // caret of this path in place of the control's.
            const LRESULT result = Own(edit, message, wParam, lParam);
            DestroyCaret();
            CreateCaret(edit, nullptr, 1, LineHeight(edit));
            PlaceCaret(edit, e);
            ShowCaret(edit);
            InvalidateRect(edit, nullptr, FALSE);
            return result;
        }
        case WM_KILLFOCUS:
            InvalidateRect(edit, nullptr, FALSE);
            return Own(edit, message, wParam, lParam);
        case WM_PAINT:
            Paint(edit, e);
            return 0;
        case WM_ERASEBKGND:
            return TRUE;
        case WM_SIZE:
        case WM_SETFONT:
            e.edges.clear();
            InvalidateRect(edit, nullptr, FALSE);
            return Own(edit, message, wParam, lParam);
        default:
            return Own(edit, message, wParam, lParam);
    }
}

}  // namespace

void AttachLongEdit(HWND edit) {
    LongEdit& e = Paths()[edit];
    e.control = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LongEditProc)));
}

bool IsLongEdit(HWND edit) {
    const auto path = Paths().find(edit);
    return path != Paths().end() && path->second.active;
}

}  // namespace win32

namespace win32 {

std::string EditText(HWND edit) {
    const auto path = Paths().find(edit);
    if (path == Paths().end() || !path->second.active) return WindowText(edit);
    const std::u16string& text = path->second.text;
    return Narrow({reinterpret_cast<const wchar_t*>(text.data()), text.size()});
}

}  // namespace win32
