/*
 * A modal box is built from an empty dialog template and filled at run time, because its size
 * depends on the text and links it is given. ShowHelpBox gathers the content in one HelpBox on its
 * stack and passes a pointer to it through the dialog call. On WM_INITDIALOG the procedure keeps
 * that pointer in the window and lets LayOut make, measure and place the controls and then size
 * the frame around them. Later a link notification is turned back into an index into the same list
 * of addresses, and the address goes to the current opener.
 */
#include "help_box.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

namespace win32 {
namespace {

constexpr int kTextId = 100;
// Must stay the highest fixed id here: with two links, 101 and 102 are theirs, and HelpBoxProc
// subtracts this value to get the index.
constexpr int kFirstLinkId = 101;  // then one id for each link

// The shell is loaded when a link is first followed, not at every start.
void OpenWithShell(const wchar_t* address) {
    // The lookup runs once and its result is kept, null included, so after a failure following a
    // link does nothing. The library is never freed, which keeps the pointer valid.
    static const auto open = [] {
        const HMODULE shell = LoadLibraryW(L"shell32.dll");
        return shell != nullptr
                   ? reinterpret_cast<decltype(&ShellExecuteW)>(
                         reinterpret_cast<void*>(GetProcAddress(shell, "ShellExecuteW")))
                   : nullptr;
    }();
    if (open != nullptr) open(nullptr, L"open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

// Never null, since SetAddressOpener replaces null with OpenWithShell; HelpBoxProc calls it
// unchecked.
AddressOpener g_open = OpenWithShell;

struct HelpBox {
    std::wstring title;
    std::wstring text;
    std::vector<std::wstring> links;
    int dpi;
    // Made by LayOut and deleted by ShowHelpBox once the dialog has ended; the controls only
    // borrow it.
    HFONT font = nullptr;
};

int Scaled(int pixels, int dpi) { return MulDiv(pixels, dpi, USER_DEFAULT_SCREEN_DPI); }

// The message font of the system, at `dpi`.
HFONT MessageFont(int dpi) {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0,
                                    static_cast<UINT>(dpi))) {
        // The fallback's metrics are not scaled to `dpi`, but LayOut measures with the resulting
        // font, so the controls still fit the text.
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    }
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

// Measures `text` as a single line; line breaks in it would not add height.
SIZE TextSize(HWND window, HFONT font, const std::wstring& text) {
    HDC dc = GetDC(window);
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return size;
}

// The control starts with no size, and the caller moves it once measured. Creation order is also
// the Tab order: text, links, OK.
HWND AddControl(HWND box, const wchar_t* kind, const std::wstring& text, DWORD style, int id,
                HFONT font) {
    const HWND control = CreateWindowExW(
        0, kind, text.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 0, 0, 0, 0, box,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

// Makes the controls and places them, the box centred over its owner.
void LayOut(HWND box, HelpBox& help) {
    SetWindowTextW(box, help.title.c_str());
    help.font = MessageFont(help.dpi);
    const int dpi = help.dpi;
    const int margin = Scaled(12, dpi);
    const SIZE text = TextSize(box, help.font, help.text);
    const HWND edit =
        AddControl(box, L"EDIT", help.text, ES_READONLY | ES_AUTOHSCROLL, kTextId, help.font);
    // A read-only field with no frame, so that it reads as the message's text.
    SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    const int lineHeight = text.cy + Scaled(2, dpi);
    int width = text.cx + Scaled(4, dpi);
    int y = margin;
    MoveWindow(edit, margin, y, width, lineHeight, FALSE);
    y += lineHeight + Scaled(6, dpi);
    for (std::size_t i = 0; i < help.links.size(); ++i) {
        const std::wstring& address = help.links[i];
        const std::wstring markup = L"<a href=\"" + address + L"\">" + address + L"</a>";
        const HWND link =
            AddControl(box, WC_LINK, markup, 0, kFirstLinkId + static_cast<int>(i), help.font);
        // The bare address is measured, not the markup, because only the address is displayed.
        const SIZE size = TextSize(box, help.font, address);
        MoveWindow(link, margin, y, size.cx + Scaled(4, dpi), lineHeight, FALSE);
        width = std::max(width, static_cast<int>(size.cx) + Scaled(4, dpi));
        y += lineHeight + Scaled(6, dpi);
    }
    const int buttonWidth = Scaled(88, dpi);
    const int buttonHeight = Scaled(26, dpi);
    // `width` is now the widest of text, links and button. At 96 DPI with a width of 300, the
    // button starts at 12 + 300 - 88 = 224 and ends at 312, leaving the 12 pixel margin in a
    // client area of 324.
    width = std::max(width, buttonWidth);
    y += Scaled(6, dpi);
    const HWND ok = AddControl(box, L"BUTTON", L"确定", BS_DEFPUSHBUTTON, IDOK, help.font);
    MoveWindow(ok, margin + width - buttonWidth, y, buttonWidth, buttonHeight, FALSE);
    y += buttonHeight + margin;

    RECT outer = {0, 0, width + 2 * margin, y};
    AdjustWindowRectExForDpi(&outer, static_cast<DWORD>(GetWindowLongPtrW(box, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(box, GWL_EXSTYLE)),
                             static_cast<UINT>(dpi));
    const int outerWidth = outer.right - outer.left;
    const int outerHeight = outer.bottom - outer.top;
    RECT owner = {};
    GetWindowRect(GetWindow(box, GW_OWNER), &owner);
    SetWindowPos(box, nullptr, (owner.left + owner.right - outerWidth) / 2,
                 (owner.top + owner.bottom - outerHeight) / 2, outerWidth, outerHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetFocus(ok);
}

INT_PTR CALLBACK HelpBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            // Stored before LayOut runs, because the WM_NOTIFY branch dereferences it and controls
            // can notify their parent as soon as they exist.
            SetWindowLongPtrW(box, DWLP_USER, lParam);
            LayOut(box, *reinterpret_cast<HelpBox*>(lParam));
            return FALSE;  // the focus is set: on OK, as in a message box
        case WM_NOTIFY: {
            const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
            const auto& help = *reinterpret_cast<HelpBox*>(GetWindowLongPtrW(box, DWLP_USER));
            // The subtraction is unsigned, so the text field's id 100 wraps to a huge value; the
            // range test below rejects it. Id 102 gives index 1.
            const std::size_t link = notice->idFrom - kFirstLinkId;
            if (notice->idFrom >= kFirstLinkId && link < help.links.size() &&
                (notice->code == NM_CLICK || notice->code == NM_RETURN)) {
                // The address the link was made with, the program's own, never one read back
                // from the control.
                g_open(help.links[link].c_str());
                return TRUE;
            }
            return FALSE;
        }
        case WM_COMMAND:
            // Escape and the caption's close button arrive as IDCANCEL, so they end the box just
            // as OK does.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(box, IDOK);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

void SetAddressOpener(AddressOpener open) { g_open = open != nullptr ? open : OpenWithShell; }

void ShowHelpBox(HWND owner, std::wstring_view title, std::wstring_view text,
                 std::span<const std::wstring> links, int dpi) {
    static const bool linkClass = [] {
        const INITCOMMONCONTROLSEX common = {sizeof common, ICC_LINK_CLASS};
        return InitCommonControlsEx(&common) != FALSE;
    }();
    // Without the link class the addresses stand in the text alone.
    HelpBox help{std::wstring(title), std::wstring(text),
                 linkClass ? std::vector<std::wstring>(links.begin(), links.end())
                           : std::vector<std::wstring>(),
                 dpi};
    // An empty dialog template, aligned as DialogBoxIndirectParamW wants it: the controls are
    // made and placed in pixels at the window's DPI once the box exists.
    std::vector<WORD> memory(sizeof(DLGTEMPLATE) / sizeof(WORD) + 3, 0);
    // The template takes 18 bytes, or 9 words, and the 3 zero words after it stand for no menu,
    // the default dialog class and an empty title. LayOut sets the real title.
    auto* shape = reinterpret_cast<DLGTEMPLATE*>(memory.data());
    shape->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    shape->cdit = 0;
    // Returns only after the box has closed, so the pointer to the local `help` stays valid for
    // every message that uses it.
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), shape, owner, HelpBoxProc,
                            reinterpret_cast<LPARAM>(&help));
    if (help.font != nullptr) DeleteObject(help.font);
}

}  // namespace win32
