#include "long_edit.h"

// clang-format off
#include <windows.h>  // before the other Windows headers, which need its types
// clang-format on
#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "clipboard.h"
#include "front_proc.h"
#include "long_text.h"
#include "utf16.h"

namespace win32 {
namespace {

using long_text::Change;
using long_text::ChordKey;
using long_text::EditChord;

const wchar_t* Wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}
std::u16string_view ViewOf(const wchar_t* text) {
    if (text == nullptr) return {};
    return {reinterpret_cast<const char16_t*>(text), wcslen(text)};
}

struct Field {
    long_text::LongEdit model;
    long_text::SliceView view;
    bool painted = false;  // the text is long: painted here, and the control holds none of it
    bool combo = false;    // the edit field of a combo box
    std::function<void()> edited;  // told of each edit of the user's
    // A short text set while the box is disabled is kept from the control, which would lay it
    // out unseen on every calculation: the control has an older one until the box is enabled.
    bool stale = false;
    char16_t high = 0;  // the first half of a character typed as two WM_CHARs
    // A long text in UTF-8, made once for the form's reads after each change, since every
    // calculation reads it more than once.
    std::optional<std::string> utf8;
};

// The fields, each with the control's procedure behind this one. A window procedure in front
// of the control's own rather than a subclass or a window property: under Wine each of those
// asks the server for a property on every message.
FrontProcs<Field>& Fields() {
    static FrontProcs<Field> fields;
    return fields;
}

// The control's own handling of a message.
LRESULT Own(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* entry = Fields().Find(edit);
    if (entry == nullptr) return DefWindowProcW(edit, message, wParam, lParam);
    return CallWindowProcW(entry->previous, edit, message, wParam, lParam);
}

// The text's part of the client area: inside the control's margins.
RECT TextArea(HWND edit) {
    RECT area;
    GetClientRect(edit, &area);
    const auto margins = static_cast<DWORD>(Own(edit, EM_GETMARGINS, 0, 0));
    area.left += LOWORD(margins);
    area.right = std::max(area.left, static_cast<LONG>(area.right - HIWORD(margins)));
    return area;
}

HGDIOBJ SelectFont(HWND edit, HDC dc) {
    return SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
}

int LineHeight(HWND edit) {
    HDC dc = GetDC(edit);
    const HGDIOBJ font = SelectFont(edit, dc);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, font);
    ReleaseDC(edit, dc);
    return metrics.tmHeight;
}

// Lays out the slice around the cursor in `dc`, which has the control's font.
void LayOut(HWND edit, Field& f, HDC dc) {
    const RECT area = TextArea(edit);
    const std::u16string& text = f.model.Text();
    f.view.LayOut(text, f.model.Cursor(), area.right - area.left, [&](std::u16string_view slice) {
        std::vector<int> fit(slice.size());
        SIZE size;
        if (!slice.empty()) {
            GetTextExtentExPointW(dc, reinterpret_cast<const wchar_t*>(slice.data()),
                                  static_cast<int>(slice.size()), 0, nullptr, fit.data(), &size);
        }
        std::vector<double> edges = {0.0};
        edges.insert(edges.end(), fit.begin(), fit.end());
        return edges;
    });
}

void PlaceCaret(HWND edit, Field& f) {
    if (GetFocus() != edit) return;
    HDC dc = GetDC(edit);
    const HGDIOBJ font = SelectFont(edit, dc);
    LayOut(edit, f, dc);
    SelectObject(dc, font);
    ReleaseDC(edit, dc);
    SetCaretPos(TextArea(edit).left + f.view.CursorX(), 0);
}

void NewCaret(HWND edit) {
    if (GetFocus() != edit) return;
    DestroyCaret();
    CreateCaret(edit, nullptr, 1, LineHeight(edit));
    ShowCaret(edit);
}

void Paint(HWND edit, Field& f) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(edit, &paint);
    PaintBackground(edit, dc);
    const HGDIOBJ font = SelectFont(edit, dc);
    LayOut(edit, f, dc);
    const RECT area = TextArea(edit);
    const long_text::Slice slice = f.view.slice();
    const wchar_t* shown = Wide(f.model.Text()) + slice.first;
    const auto length = static_cast<UINT>(slice.last - slice.first);
    const int x = area.left + f.view.Origin();
    SetBkMode(dc, TRANSPARENT);
    ExtTextOutW(dc, x, 0, ETO_CLIPPED, &area, shown, length, nullptr);
    // Only the focused control shows its selection.
    if (GetFocus() == edit && f.model.HasSelection()) {
        RECT selected = {area.left + f.view.X(f.model.SelectionStart()), 0,
                         area.left + f.view.X(f.model.SelectionEnd()), LineHeight(edit)};
        IntersectRect(&selected, &selected, &area);
        FillRect(dc, &selected, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        ExtTextOutW(dc, x, 0, ETO_CLIPPED, &selected, shown, length, nullptr);
    }
    SelectObject(dc, font);
    EndPaint(edit, &paint);
    if (GetFocus() == edit) SetCaretPos(area.left + f.view.CursorX(), 0);
}

// Shows what `change` did: a short text in the control (unless it is stale), a long one
// painted here; an edit of the user's (`byUser`) is told to the owner.
void Show(HWND edit, Field& f, Change change, bool byUser = true) {
    if (change == Change::None) return;
    if (change == Change::Text) f.utf8.reset();
    const bool wasPainted = f.painted;
    f.painted = long_text::IsLong(f.model.Text().size());
    if (f.painted) {
        // The control keeps the short text it last had, unseen.
        if (!wasPainted) NewCaret(edit);
        InvalidateRect(edit, nullptr, FALSE);
        PlaceCaret(edit, f);
    } else {
        if (wasPainted) {
            f.view.Forget();
            NewCaret(edit);  // for the control again, which moves it to its own place
            InvalidateRect(edit, nullptr, TRUE);
        }
        if (!f.stale && (wasPainted || change == Change::Text)) {
            Own(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(f.model.Text())));
        }
        if (!f.stale) {
            Own(edit, EM_SETSEL, f.model.Anchor(), static_cast<LPARAM>(f.model.Cursor()));
            Own(edit, EM_SCROLLCARET, 0, 0);
        }
    }
    if (change == Change::Text && byUser && f.edited) f.edited();
}

std::optional<ChordKey> ChordKeyOf(WPARAM key) {
    static constexpr std::pair<WPARAM, ChordKey> kKeys[] = {
        {VK_LEFT, ChordKey::Left},    {VK_RIGHT, ChordKey::Right},    {VK_HOME, ChordKey::Home},
        {VK_END, ChordKey::End},      {VK_BACK, ChordKey::Backspace}, {VK_DELETE, ChordKey::Delete},
        {VK_INSERT, ChordKey::Insert}};
    for (const auto& [vk, chordKey] : kKeys) {
        if (vk == key) return chordKey;
    }
    // A letter's virtual key is its capital.
    return key >= 'A' && key <= 'Z' ? long_text::ChordKeyOfLetter(static_cast<char>(key))
                                    : std::nullopt;
}

// What a chord does, by the form's table; none for a key that is not the model's.
std::optional<Change> Chord(HWND edit, Field& f, WPARAM key) {
    const std::optional<ChordKey> chordKey = ChordKeyOf(key);
    if (!chordKey) return std::nullopt;
    const std::optional<EditChord> chord =
        long_text::EditChordOf(*chordKey, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0,
                               GetKeyState(VK_MENU) < 0);
    if (!chord) return std::nullopt;
    WindowClipboard clipboard(edit);
    return f.model.Run(*chord, clipboard);
}

// The edit control's messages that are items of its editing menu.
std::optional<EditItem> ItemOf(UINT message) {
    switch (message) {
        case WM_UNDO:
        case EM_UNDO:
            return EditItem::Undo;
        case EM_REDO:
            return EditItem::Redo;
        case WM_CUT:
            return EditItem::Cut;
        case WM_COPY:
            return EditItem::Copy;
        case WM_PASTE:
            return EditItem::Paste;
        case WM_CLEAR:
            return EditItem::Delete;
        default:
            return std::nullopt;
    }
}

// The position nearest client x `x`, or (`under`) that of the character under it.
std::size_t PositionAt(HWND edit, Field& f, int x, bool under) {
    const std::u16string& text = f.model.Text();
    if (f.painted) {
        if (!f.view.LaidOut()) PlaceCaret(edit, f);
        const double local = x - TextArea(edit).left;
        const std::size_t at = f.view.PositionAt(text, local);
        return under ? long_text::CharacterUnder(text, at, f.view.X(at), local) : at;
    }
    const LRESULT found = Own(edit, EM_CHARFROMPOS, 0, MAKELPARAM(std::max(x, 0), 0));
    const std::size_t at = std::min<std::size_t>(LOWORD(found), text.size());
    if (!under) return at;
    // -1 past the last character, whose word the model takes at the text's end.
    const auto left = static_cast<short>(LOWORD(Own(edit, EM_POSFROMCHAR, at, 0)));
    return long_text::CharacterUnder(text, at, left, x);
}

LRESULT OnMessage(HWND edit, Field& f, UINT message, WPARAM wParam, LPARAM lParam) {
    long_text::LongEdit& model = f.model;
    if (const std::optional<EditItem> item = ItemOf(message)) {
        WindowClipboard clipboard(edit);
        Show(edit, f, model.Run(*item, clipboard));
        return *item == EditItem::Undo || *item == EditItem::Redo;
    }
    switch (message) {
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(model.Text().size());
        case WM_GETTEXT:
            return AnswerGetText({Wide(model.Text()), model.Text().size()}, wParam, lParam);
        case WM_SETTEXT:
            // The program's text, no edit of the user's.
            model.SetText(std::u16string(ViewOf(reinterpret_cast<const wchar_t*>(lParam))), 0);
            f.view.Forget();
            f.stale = !f.combo && !IsWindowEnabled(edit) && !long_text::IsLong(model.Text().size());
            Show(edit, f, Change::Text, false);
            return TRUE;
        case EM_GETSEL: {
            const auto start = static_cast<DWORD>(model.SelectionStart());
            const auto end = static_cast<DWORD>(model.SelectionEnd());
            if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = start;
            if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = end;
            return MAKELRESULT(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
        }
        case EM_SETSEL: {
            const auto start = static_cast<int>(wParam);
            const auto end = static_cast<int>(lParam);
            const std::size_t size = model.Text().size();
            if (start < 0) {
                Show(edit, f, model.Select(model.Cursor(), model.Cursor()));
            } else {
                Show(edit, f,
                     model.Select(static_cast<std::size_t>(start),
                                  end < 0 ? size : static_cast<std::size_t>(end)));
            }
            return 0;
        }
        case EM_REPLACESEL:
            Show(edit, f, model.Type(ViewOf(reinterpret_cast<const wchar_t*>(lParam))));
            return 0;
        case EM_CANUNDO:
            return model.CanUndo() ? TRUE : FALSE;
        case EM_CANREDO:
            return model.CanRedo() ? TRUE : FALSE;
        case WM_KEYDOWN:
            if (const std::optional<Change> change = Chord(edit, f, wParam)) {
                Show(edit, f, *change);
                return 0;
            }
            // Up and Down move nothing in a box: the control's own would move its caret and
            // selection past the model. In a combo box's field they are its open list's, and
            // F4 and the rest the control's own.
            if (!f.combo && (wParam == VK_UP || wParam == VK_DOWN)) return 0;
            return Own(edit, message, wParam, lParam);
        case WM_CHAR: {
            // Enter, Tab and Escape are the control's (an open list closes on them); the keys
            // with Ctrl came as chords, and their characters, controls, type nothing (the form's
            // Types).
            const auto c = static_cast<char16_t>(wParam);
            if (c == u'\r' || c == u'\t' || c == 0x1B) return Own(edit, message, wParam, lParam);
            if (c >= 0xD800 && c < 0xDC00) {
                f.high = c;
                return 0;
            }
            const char16_t pair[2] = {f.high, c};
            const bool paired = f.high != 0 && c >= 0xDC00 && c < 0xE000;
            f.high = 0;
            const std::u16string_view typed(paired ? pair : &c, paired ? 2 : 1);
            if (long_text::Types(typed)) Show(edit, f, model.Type(typed));
            return 0;
        }
        case WM_ENABLE:
            if (wParam != FALSE && f.stale) {
                f.stale = false;
                Own(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(model.Text())));
            }
            break;
        case WM_IME_COMPOSITION:
        case WM_IME_CHAR:
            // The window's default turns an input method's result into WM_CHARs, which come
            // here; the control would put it into its text past the model.
            return DefWindowProcW(edit, message, wParam, lParam);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            if (GetFocus() != edit) SetFocus(edit);
            SetCapture(edit);
            const int x = static_cast<short>(LOWORD(lParam));
            if (message == WM_LBUTTONDBLCLK) {
                Show(edit, f, model.SelectWordAt(PositionAt(edit, f, x, true)));
            } else {
                Show(edit, f, model.Place(PositionAt(edit, f, x, false), (wParam & MK_SHIFT) != 0));
            }
            return 0;
        }
        case WM_MOUSEMOVE:
            if (GetCapture() == edit && (wParam & MK_LBUTTON)) {
                const int x = static_cast<short>(LOWORD(lParam));
                Show(edit, f, model.Place(PositionAt(edit, f, x, false), true));
            }
            return 0;
        case WM_LBUTTONUP:
            if (GetCapture() == edit) ReleaseCapture();
            return 0;
        default:
            break;
    }
    if (!f.painted) return Own(edit, message, wParam, lParam);
    switch (message) {
        case WM_SETFOCUS: {
            // The control's own focus handling (its notification to the parent), then the
            // caret of this path in place of the control's.
            const LRESULT result = Own(edit, message, wParam, lParam);
            NewCaret(edit);
            PlaceCaret(edit, f);
            InvalidateRect(edit, nullptr, FALSE);
            return result;
        }
        case WM_KILLFOCUS:
            InvalidateRect(edit, nullptr, FALSE);
            break;
        case WM_PAINT:
            Paint(edit, f);
            return 0;
        case WM_ERASEBKGND:
            return TRUE;
        case WM_SIZE:
        case WM_SETFONT:
            f.view.Forget();
            InvalidateRect(edit, nullptr, FALSE);
            break;
        default:
            break;
    }
    return Own(edit, message, wParam, lParam);
}

LRESULT CALLBACK FieldProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* entry = Fields().Find(edit);
    if (entry == nullptr || message == WM_NCDESTROY) {
        return Fields().Next(edit, message, wParam, lParam);
    }
    return OnMessage(edit, entry->data, message, wParam, lParam);
}

}  // namespace

void AttachLongEdit(HWND edit, std::function<void()> edited) {
    wchar_t kind[16] = {};
    GetClassNameW(GetParent(edit), kind, 16);
    Field field;
    field.edited = std::move(edited);
    field.combo = _wcsicmp(kind, WC_COMBOBOXW) == 0;
    // The model starts from the text and the selection the control has.
    const auto length = static_cast<std::size_t>(GetWindowTextLengthW(edit));
    std::u16string text(length + 1, u'\0');
    GetWindowTextW(edit, reinterpret_cast<wchar_t*>(text.data()), static_cast<int>(length + 1));
    text.resize(length);
    field.model.SetText(std::move(text));
    Fields().Attach(edit, FieldProc, std::move(field));
}

EditState EditMenuState(HWND edit) {
    const auto* entry = Fields().Find(edit);
    if (entry == nullptr) return {};
    EditState state = entry->data.model.MenuState(ClipboardHasText());
    state.editable = state.editable && IsWindowEnabled(edit) != FALSE;
    return state;
}

void RunEditItem(HWND edit, EditItem item) {
    auto* entry = Fields().Find(edit);
    if (entry == nullptr) return;
    WindowClipboard clipboard(edit);
    Show(edit, entry->data, entry->data.model.Run(item, clipboard));
}

void PaintBackground(HWND edit, HDC dc) {
    RECT client;
    GetClientRect(edit, &client);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(GetParent(edit), IsWindowEnabled(edit) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                     reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)));
    FillRect(dc, &client, brush != nullptr ? brush : GetSysColorBrush(COLOR_WINDOW));
}

bool IsLongEdit(HWND edit) {
    const auto* entry = Fields().Find(edit);
    return entry != nullptr && entry->data.painted;
}

std::wstring_view ModelText(HWND edit) {
    const auto* entry = Fields().Find(edit);
    if (entry == nullptr) return {};
    const std::u16string& text = entry->data.model.Text();
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

std::string_view LongText(HWND edit) {
    auto* entry = Fields().Find(edit);
    if (entry == nullptr || !entry->data.painted) return {};
    Field& f = entry->data;
    if (!f.utf8) {
        const std::u16string& text = f.model.Text();
        f.utf8 = Narrow({reinterpret_cast<const wchar_t*>(text.data()), text.size()});
    }
    return *f.utf8;
}

std::string EditText(HWND edit) {
    if (!IsLongEdit(edit)) return WindowText(edit);
    return std::string(LongText(edit));
}

}  // namespace win32
