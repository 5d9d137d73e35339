#include "form1.h"

#include <commctrl.h>
#include <imm.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <span>
#include <string_view>

#include "commands.h"
#include "copy_menu.h"
#include "disabled_box.h"
#include "edits.h"
#include "front_proc.h"
#include "list_steps.h"
#include "long_edit.h"
#include "resource.h"
#include "sheet.h"
#include "sheet_print.h"
#include "utf16.h"

namespace win32 {
namespace {

// The file menu's print item, of the sheet's items the one this window offers.
const layout::SheetMenuItem& PrintSheetItem() {
    return *std::find_if(
        layout::kSheetMenuItems.begin(), layout::kSheetMenuItems.end(),
        [](const layout::SheetMenuItem& item) { return item.name == "printSheet"; });
}

// The letter key of a shortcut written "Ctrl+P", or 0 for none.
int ShortcutKey(std::string_view keys) {
    constexpr std::string_view ctrl = "Ctrl+";
    if (!keys.starts_with(ctrl) || keys.size() != ctrl.size() + 1) return 0;
    const char letter = keys.back();
    return letter >= 'A' && letter <= 'Z' ? letter : 0;
}

using layout::kControls;
using layout::Kind;

constexpr wchar_t kWindowClass[] = L"Zelmo.Form1";

std::size_t IndexOf(std::string_view name) {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].name == name) return i;
    }
    return kControls.size();
}

struct ClassAndStyle {
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle;
};

ClassAndStyle ClassAndStyleOf(const layout::Control& control) {
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    switch (control.kind) {
        case Kind::PictureBox:
            return {WC_STATICW, kChild | WS_TABSTOP | SS_OWNERDRAW, 0};
        case Kind::Label:
            return {WC_STATICW, kChild | SS_LEFT | SS_NOPREFIX, 0};
        case Kind::ComboBox:
            // CBS_AUTOHSCROLL: a setting takes any length; without it the edit field keeps
            // only what fits its width.
            return {WC_COMBOBOXW, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                    0};
        case Kind::CommandButton:
            return {WC_BUTTONW, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0};
        case Kind::TextBox:
            return {WC_EDITW, kChild | WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    }
    return {WC_STATICW, kChild, 0};
}

// The controls KeyUpProc is in front of, each with its form and its index in the layout.
struct KeyUpData {
    Form1* form = nullptr;
    std::size_t index = 0;
};
FrontProcs<KeyUpData>& KeyUpControls() {
    static FrontProcs<KeyUpData> controls;
    return controls;
}

// The edit field inside combo box `combo`, or null.
HWND FieldOf(HWND combo) {
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    return GetComboBoxInfo(combo, &info) ? info.hwndItem : nullptr;
}

}  // namespace

std::unique_ptr<Form1> Form1::Create(HINSTANCE instance) {
    static const ATOM registered = [instance] {
        WNDCLASSEXW windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = instance;
        windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(ZELMO_ICON));
        windowClass.hIconSm = static_cast<HICON>(
            LoadImageW(instance, MAKEINTRESOURCEW(ZELMO_ICON), IMAGE_ICON,
                       GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // No class brush: the form paints its own colour (WM_ERASEBKGND), which need not be a
        // system colour.
        windowClass.lpszClassName = kWindowClass;
        return RegisterClassExW(&windowClass);
    }();
    if (registered == 0) return nullptr;

    const INITCOMMONCONTROLSEX common = {sizeof common, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&common);

    std::unique_ptr<Form1> form(new Form1);
    HMENU bar = CreateMenu();
    UINT_PTR id = kFirstMenuId;
    for (const layout::Menu& entry : layout::kMenus) {
        HMENU menu = CreatePopupMenu();
        if (entry.name == "file") {
            // Saving as a PDF is printing to a PDF printer, such as Microsoft Print to PDF.
            const layout::SheetMenuItem& print = PrintSheetItem();
            std::wstring caption = Widen(print.caption);
            if (!print.keys.empty()) caption += L"\t" + Widen(print.keys);
            AppendMenuW(menu, MF_STRING, kPrintSheetId, caption.c_str());
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        }
        for (const layout::MenuItem& item : entry.items) {
            AppendMenuW(menu, MF_STRING, id++, Widen(item.caption).c_str());
        }
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), Widen(entry.caption).c_str());
    }
    // The frame is made at its size, for the DPI of the primary monitor, where it opens unless
    // the system puts it elsewhere: sized later, it would be laid out twice, and under Wine each
    // change of a top-level window's place is dozens of requests to the server. Where it opens
    // at another DPI, SizeFrame corrects it.
    form->dpi_ = static_cast<int>(GetDpiForSystem());
    form->ChooseLayoutDpi(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY));
    const SIZE outer = form->FrameSize();
    const HWND window = CreateWindowExW(0, kWindowClass, Widen(layout::kForm.caption).c_str(),
                                        kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT, outer.cx,
                                        outer.cy, nullptr, bar, instance, form.get());
    if (window == nullptr) return nullptr;
    form->dpi_ = static_cast<int>(GetDpiForWindow(window));
    form->logo_ = static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(ZELMO_LOGO),
                                                  IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!form->CreateControls(instance)) return nullptr;
    Load(*form);
    return form;
}

Form1::~Form1() {
    if (window_ != nullptr) {
        quitOnDestroy_ = false;
        DestroyWindow(window_);
    }
    for (auto& [points, font] : fonts_) DeleteObject(font);
    for (auto& [color, brush] : brushes_) DeleteObject(brush);
    if (logo_ != nullptr) DeleteObject(logo_);
    EndAccessible();
}

bool Form1::CreateControls(HINSTANCE instance) {
    ChooseLayoutDpi();
    int comboBorder = -1;
    // Made in the reading order, which is the z-order: IsDialogMessageW moves the focus along
    // it, and labels are no tab stops, so the tab order stays the layout's.
    for (const layout::ControlId id : layout::kReadingOrder) {
        const std::size_t i = id.index;
        const layout::Control& control = kControls[i];
        const ClassAndStyle kind = ClassAndStyleOf(control);
        const DWORD disabled = control.enabled ? 0 : WS_DISABLED;
        // Each control is made once, in its place; its text is laid out again for its font,
        // which costs less than setting the text afresh, with its notifications.
        const RECT rect = WindowRectOf(control);
        const HWND hwnd =
            CreateWindowExW(kind.exStyle, kind.windowClass,
                            control.kind == Kind::ComboBox ? L"" : Widen(control.text).c_str(),
                            kind.style | disabled, rect.left, rect.top, rect.right - rect.left,
                            rect.bottom - rect.top, window_,
                            reinterpret_cast<HMENU>(kFirstControlId + i), instance, nullptr);
        if (hwnd == nullptr) return false;
        controls_[i] = hwnd;
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(control)), FALSE);
        if (control.kind == Kind::ComboBox) {
            for (std::string_view item : control.items) {
                SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
            }
            // Selecting the item puts its text in the field.
            const auto item = std::find(control.items.begin(), control.items.end(), control.text);
            if (item != control.items.end()) {
                SendMessageW(hwnd, CB_SETCURSEL, item - control.items.begin(), 0);
            } else {
                SetWindowTextW(hwnd, Widen(control.text).c_str());
            }
            comboItems_[i] = SendMessageW(hwnd, CB_GETCURSEL, 0, 0);
            SendMessageW(hwnd, CB_LIMITTEXT, 0, 0);  // no limit
            FitComboHeight(hwnd, control, comboBorder);
            // Every combo's edit field: its keys, its pastes (Combo1_0's too, whose keys run
            // nothing but whose typed level does).
            if (const HWND field = FieldOf(hwnd)) {
                // Picking the item selected the field's text; only a focused field shows one.
                SendMessageW(field, EM_SETSEL, static_cast<WPARAM>(-1), 0);
                AttachLongEdit(field, [this, i] { OnEdited(i); });
                AttachEditMenu(field);
                KeyUpControls().Attach(field, KeyUpProc, {this, i});
            }
        }
        if (control.kind == Kind::PictureBox) {
            KeyUpControls().Attach(hwnd, KeyUpProc, {this, i});
        }
        if (control.kind == Kind::TextBox) {
            // No length limit: the edit control's own is 30,000 characters.
            SendMessageW(hwnd, EM_SETLIMITTEXT, 0, 0);
            AttachLongEdit(hwnd, [this, i] { OnEdited(i); });
            AttachDisabledBox(hwnd);
            KeyUpControls().Attach(hwnd, KeyUpProc, {this, i});
        }
    }
    for (std::size_t box = 0; box < kAmountCount; ++box) {
        const std::size_t i = layout::BoxOf(box).index;
        boxes_[box] = controls_[i];
        SetBackColor(box, layout::BackColorOf(kControls[i]));
    }
    tips_.emplace(window_, boxes_, [this] { return FontOfPoints(kTipPoints); });
    tips_->Place(layoutDpi_);
    CutLabelRegions();
    SizeFrame();

    // Names for the controls whose caption says nothing (the amount boxes, the picture), and
    // for the combo boxes' edit fields, where the focus stands.
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const layout::Control& control = kControls[i];
        if (!control.accessibleName.empty() && control.kind != Kind::CommandButton) {
            SetAccessibleText(controls_[i], AccText::Name, control.accessibleName);
        }
        // A label that says what a control's description says already (the layout's table).
        if (!control.heard) SetUnheard(controls_[i]);
    }
    for (std::size_t i = 0; i < layout::kSettingCombos.size(); ++i) {
        const auto setting = static_cast<Setting>(i);
        if (const HWND edit = ComboEdit(setting)) {
            SetAccessibleText(edit, AccText::Name, layout::FieldNameOf(setting));
        }
    }
    return true;
}

void Form1::Show(int showCommand) {
    tips_->Shown();
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    // The copy menus' subclass after the first paint, which it has no part in: under Wine each
    // message through a subclass asks the server for the window's property.
    for (HWND box : boxes_) AttachAmountMenu(box);
    lastFocus_ = GetNextDlgTabItem(window_, nullptr, FALSE);
    SetFocus(lastFocus_);
}

HWND Form1::Control(std::string_view name) const {
    const std::size_t i = IndexOf(name);
    return i < controls_.size() ? controls_[i] : nullptr;
}

HWND Form1::ComboEdit(Setting setting) const {
    return FieldOf(Control(layout::SettingCombo(setting)));
}

void Form1::Deliver(std::string_view name, EventKind kind) {
    if (const std::optional<Event> event = WiredEventOf(name, kind)) {
        HandleEvent(state_, *this, *event);
    }
}

HWND Form1::TextFieldOf(std::size_t index) const {
    // A combo box's text from its field: the combo box would copy it through WM_GETTEXT.
    HWND field = controls_[index];
    if (kControls[index].kind == Kind::ComboBox) field = FieldOf(field);
    return field;
}

void Form1::OnEdited(std::size_t index) {
    edits_[index].TextChanged();
    if (inputMethodIn_ == index || committing_ == index) return;
    RunEdit(index);
}

void Form1::RunEdit(std::size_t index) {
    const HWND field = TextFieldOf(index);
    // A long text is read in place: its megabytes are not copied.
    const std::string text = IsLongEdit(field) ? std::string() : WindowText(field);
    const std::string_view now = IsLongEdit(field) ? LongText(field) : std::string_view(text);
    if (const std::optional<Event> event = EventOfEdit(kControls[index].name, now)) {
        HandleEvent(state_, *this, *event);
    }
}

LRESULT Form1::OnInputMethod(std::size_t index, bool commits,
                             const std::function<LRESULT()>& pass) {
    const bool runs = debts_[index].InputMethodRuns(commits ? InputMethodEdit::Committed
                                                            : InputMethodEdit::Composed);
    if (runs) committing_ = index;
    const std::optional<std::size_t> outer = inputMethodIn_;
    inputMethodIn_ = index;
    const LRESULT result = pass();
    inputMethodIn_ = outer;
    if (runs) CommitComing(index);
    return result;
}

void Form1::CommitComing(std::size_t index) {
    committing_ = index;
    PostMessageW(window_, kCommitted, index, ++commitTicket_);
}

bool Form1::StepClosedList(std::size_t index, ListKey key) {
    const HWND combo = controls_[index];
    if (SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != FALSE || listShown_.count(index) != 0) {
        return false;
    }
    const std::span<const std::string_view> items = kControls[index].items;
    const LRESULT last = comboItems_[index];
    const std::optional<std::size_t> picked =
        last < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(last));
    const std::optional<std::size_t> to =
        StepList(key, items.size(), NamedItem(items, WindowText(combo)), picked);
    if (!to) return true;
    comboItems_[index] = static_cast<LRESULT>(*to);
    SendMessageW(combo, CB_SETCURSEL, *to, 0);
    SetWindowTextW(combo, Widen(items[*to]).c_str());
    Deliver(kControls[index].name, EventKind::Click);
    return true;
}

void Form1::OnButtonDown(LPARAM at) {
    POINT point = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    const HWND child = ChildWindowFromPointEx(window_, point, CWP_SKIPINVISIBLE);
    for (HWND box : boxes_) {
        if (box == child &&
            KeyboardOnPress(IsWindowEnabled(child) != FALSE) == PressOnBox::TakeAway) {
            SetFocus(window_);
            return;
        }
    }
}

LRESULT CALLBACK Form1::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Form1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<Form1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (form == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    return form->OnMessage(message, wParam, lParam);
}

bool Form1::ClicksButton(const MSG& message) const {
    if (message.wParam != VK_RETURN && message.wParam != VK_SPACE) return false;
    const auto index = static_cast<std::size_t>(GetDlgCtrlID(message.hwnd) - kFirstControlId);
    return index < kControls.size() && controls_[index] == message.hwnd &&
           kControls[index].kind == Kind::CommandButton;
}

LRESULT CALLBACK Form1::KeyUpProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* entry = KeyUpControls().Find(hwnd);
    if (entry == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    // Copied: a release's event may destroy the window, and its entry with it.
    const std::size_t index = entry->data.index;
    Form1& self = *entry->data.form;
    const auto next = [&] { return KeyUpControls().Next(hwnd, message, wParam, lParam); };
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // A key that an input method took is no press of the control's: what it did comes
            // as the input method's own messages, and the release of the real key may follow.
            if (wParam == VK_PROCESSKEY) break;
            self.edits_[index].KeyDown();
            self.debts_[index].KeyPressed();
            // A closed list steps by the form's rule, not from an item of the control's own.
            if (message == WM_KEYDOWN && kControls[index].kind == Kind::ComboBox) {
                const std::optional<ListKey> key = wParam == VK_UP      ? ListKey::Up
                                                   : wParam == VK_DOWN  ? ListKey::Down
                                                   : wParam == VK_PRIOR ? ListKey::PageUp
                                                   : wParam == VK_NEXT  ? ListKey::PageDown
                                                                        : std::optional<ListKey>();
                if (key && self.StepClosedList(index, *key)) return 0;
            }
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP: {
            // Where this key went down: a key pressed in a menu or the message box, whose
            // release ends up here, runs nothing (the form's rule); nor does the release of a
            // key whose change of the text has run, or that an input method took.
            const bool runs =
                self.debts_[index].ReleaseRuns(self.keys_.TakeRelease(wParam), false) &&
                self.edits_[index].KeyUp();
            // Before the control's own handling: Alt's release there starts the menu bar's loop,
            // which returns only when the menu closes.
            if (runs) self.Deliver(kControls[index].name, EventKind::KeyUp);
            return next();
        }
        case WM_MOUSEWHEEL:
            // A list changes by the wheel only while it has the focus and the pointer is over
            // it: turned over another one (Wine hands the wheel to the focused control, Windows
            // 10 to the one under the pointer), it would change a setting behind the user's
            // back. Each notch (the form's WheelTurns) is a step of the form's rule; an open list
            // scrolls as its own.
            if (kControls[index].kind == Kind::ComboBox) {
                const HWND combo = GetParent(hwnd);
                RECT rect;
                GetWindowRect(combo, &rect);
                const POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                if (GetFocus() != hwnd || !PtInRect(&rect, at)) return 0;
                const int notches = self.wheels_[index].Add(GET_WHEEL_DELTA_WPARAM(wParam));
                const ListKey key = notches > 0 ? ListKey::WheelUp : ListKey::WheelDown;
                for (int notch = 0; notch < std::abs(notches); ++notch) {
                    if (!self.StepClosedList(index, key)) {
                        return SendMessageW(combo, message, wParam, lParam);
                    }
                }
                return 0;
            }
            break;
        case WM_IME_STARTCOMPOSITION:
        case WM_IME_ENDCOMPOSITION: {
            // What the control shows of the composition, or takes away at its end, runs nothing.
            const std::optional<std::size_t> outer = self.inputMethodIn_;
            self.inputMethodIn_ = index;
            const LRESULT result = next();
            self.inputMethodIn_ = outer;
            return result;
        }
        case WM_IME_COMPOSITION:
            // A changed composition, or (its result) the commit, which the control puts in
            // itself or through the WM_IME_CHARs of the window's default.
            return self.OnInputMethod(index, (lParam & GCS_RESULTSTR) != 0, next);
        case WM_IME_CHAR:
        case WM_CHAR: {
            // A character of the commit coming in; an input method's character with no commit
            // before it is one of its own.
            if (self.committing_ != index) {
                if (message == WM_CHAR) break;
                return self.OnInputMethod(index, true, next);
            }
            const LRESULT result = next();
            self.CommitComing(index);
            return result;
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            if (message == WM_KILLFOCUS) {
                self.edits_[index].FocusLost();
                self.debts_[index].FocusLost();
            }
            const LRESULT result = next();
            if (kControls[index].kind == Kind::PictureBox) {
                // The logo draws its focus mark by whether it has the focus.
                InvalidateRect(hwnd, nullptr, FALSE);
            } else if (message == WM_KILLFOCUS && kControls[index].kind == Kind::ComboBox) {
                // A combo box's field keeps its selection shown without the focus: drop it,
                // so that only the focused control shows one.
                SendMessageW(hwnd, EM_SETSEL, static_cast<WPARAM>(-1), 0);
            }
            return result;
        }
    }
    return next();
}

LRESULT Form1::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Before the form's own handling, as the tooltip's subclass would see them.
    tips_->OnFormMessage(message, wParam, lParam);
    switch (message) {
        case WM_COMMAND:
            return OnCommand(wParam, lParam);
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
            return OnColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), message,
                           wParam, lParam);
        case WM_DRAWITEM:
            DrawLogo(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case kListClosed:
            listShown_.erase(static_cast<std::size_t>(wParam));
            return 0;
        case kCommitted:
            // The commit's characters are all in: it runs once, as the form's rule says.
            if (committing_ == static_cast<std::size_t>(wParam) && lParam == commitTicket_) {
                committing_.reset();
                RunEdit(static_cast<std::size_t>(wParam));
            }
            return 0;
        case WM_CONTEXTMENU: {
            // A computed box, which is disabled, leaves its right-click to the form. The
            // keyboard's menu belongs to the focus, which is never a disabled box.
            const POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            for (HWND box : boxes_) {
                RECT rect;
                GetWindowRect(box, &rect);
                if ((at.x != -1 || at.y != -1) && !IsWindowEnabled(box) && PtInRect(&rect, at)) {
                    ShowAmountMenu(window_, box, lParam);
                    return 0;
                }
            }
            break;
        }
        case WM_ENTERMENULOOP:
            keys_.BeginOtherLoop();
            break;
        case WM_EXITMENULOOP:
            keys_.EndOtherLoop();
            break;
        case WM_SYSCOMMAND:
            // The menu bar from the keyboard: only for Alt or F10 released alone, and never
            // over an open list, whose keys are the list's.
            if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == 0) {
                bool listOpen = false;
                for (std::string_view combo : layout::kSettingCombos) {
                    const HWND box = Control(combo);
                    if (SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0) != FALSE) {
                        SendMessageW(box, CB_SHOWDROPDOWN, FALSE, 0);
                        listOpen = true;
                    }
                }
                if (listOpen || !keys_.MenuKeyCameUpAlone()) return 0;
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_RBUTTONDOWN:
            OnButtonDown(lParam);
            break;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                if (focus != nullptr && IsChild(window_, focus)) lastFocus_ = focus;
            } else if (lastFocus_ != nullptr) {
                SetFocus(lastFocus_);
            }
            return 0;
        case WM_ACTIVATEAPP:
            // The keyboard gone to another program: the keys held down come up there.
            if (wParam == FALSE) keys_.Forget();
            break;
        case WM_DPICHANGED: {
            dpi_ = HIWORD(wParam);
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            Layout();
            if (layoutDpi_ != dpi_) KeepInWorkArea();
            return 0;
        }
        case WM_DESTROY:
            if (quitOnDestroy_) PostQuitMessage(0);
            return 0;
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(window_, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, Brush(layout::kForm.backColor));
            return 1;
        }
        case WM_NCDESTROY: {
            // The last message: the window is still the one to hand to the default handling.
            const HWND window = window_;
            window_ = nullptr;
            controls_ = {};
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            return DefWindowProcW(window, message, wParam, lParam);
        }
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT Form1::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (lParam == 0 && id == kPrintSheetId) {
        // The print dialog's loop takes the keyboard, as a menu's does.
        keys_.BeginOtherLoop();
        PrintSheet(window_, MakeSheet(*this, LocalToday()));
        keys_.EndOtherLoop();
        return 0;
    }
    if (lParam == 0) {
        if (HIWORD(wParam) != 0) return 0;
        int next = kFirstMenuId;
        for (const layout::Menu& entry : layout::kMenus) {
            for (const layout::MenuItem& item : entry.items) {
                if (next++ == id) Deliver(item.name, EventKind::Click);
            }
        }
        return 0;
    }
    const auto index = static_cast<std::size_t>(id - kFirstControlId);
    if (id < kFirstControlId || index >= kControls.size()) return 0;
    const HWND control = controls_[index];
    switch (kControls[index].kind) {
        case Kind::CommandButton:
            if (HIWORD(wParam) == BN_CLICKED) Deliver(kControls[index].name, EventKind::Click);
            break;
        case Kind::ComboBox:
            // A pick in the list may come as the list closes: it counts as made in the open
            // list until the messages of its closing have been handled.
            if (HIWORD(wParam) == CBN_DROPDOWN) listShown_.insert(index);
            if (HIWORD(wParam) == CBN_CLOSEUP) PostMessageW(window_, kListClosed, index, 0);
            if (HIWORD(wParam) == CBN_SELCHANGE) {
                // The edit field gets the picked item only after this notification, and the
                // form reads the text: put the item there first.
                const auto item = SendMessageW(control, CB_GETCURSEL, 0, 0);
                if (item == CB_ERR) break;
                // An arrow key in the closed list that moves to no other item (Up on the first)
                // picks nothing (the form's rule).
                const bool open = SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0) != FALSE ||
                                  listShown_.count(index) != 0;
                const LRESULT before = comboItems_[index];
                comboItems_[index] = item;
                if (!SelectionIsPick(open, static_cast<int>(before), static_cast<int>(item))) break;
                std::wstring text(
                    static_cast<std::size_t>(SendMessageW(control, CB_GETLBTEXTLEN, item, 0)) + 1,
                    L'\0');
                SendMessageW(control, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text.data()));
                SetWindowTextW(control, text.c_str());
                Deliver(kControls[index].name, EventKind::Click);
            }
            break;
        default:
            break;
    }
    return 0;
}

void DispatchFormMessage(HWND form, MSG& message) {
    // The print item's shortcut, wherever the focus is in the window.
    if (message.message == WM_KEYDOWN && form != nullptr && IsWindow(form) &&
        static_cast<WPARAM>(ShortcutKey(PrintSheetItem().keys)) == message.wParam &&
        GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_SHIFT) >= 0 &&
        (message.hwnd == form || IsChild(form, message.hwnd))) {
        PostMessageW(form, WM_COMMAND, MAKEWPARAM(kPrintSheetId, 1), 0);
        return;
    }
    // The form's own keys are recorded; a window of another class (a menu's) has none.
    Form1* self = nullptr;
    if (form != nullptr &&
        GetWindowLongPtrW(form, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&Form1::WindowProc)) {
        self = reinterpret_cast<Form1*>(GetWindowLongPtrW(form, GWLP_USERDATA));
    }
    if (self != nullptr) self->keys_.Before(message, self->ClicksButton(message));
    if (!(form != nullptr && IsWindow(form) && IsDialogMessageW(form, &message))) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    } else if (message.message == WM_KEYDOWN && message.wParam == VK_TAB) {
        // Tab selects the whole text of the field it moves to; Wine's dialog keys do so for an
        // edit box but not for a combo box's edit field.
        const HWND focus = GetFocus();
        wchar_t name[16] = {};
        if (focus != nullptr && GetClassNameW(GetParent(focus), name, 16) > 0 &&
            std::wstring_view(name) == WC_COMBOBOXW) {
            SendMessageW(focus, EM_SETSEL, 0, -1);
        }
    }
    if (self != nullptr) self->keys_.After(message);
}

int RunMessageLoop(HWND form) {
    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        DispatchFormMessage(form, message);
    }
    return got == 0 ? static_cast<int>(message.wParam) : 1;
}

}  // namespace win32
