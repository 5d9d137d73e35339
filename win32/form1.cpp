#include "form1.h"

#include <commctrl.h>
#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "commands.h"
#include "copy_menu.h"
#include "edits.h"
#include "fit.h"
#include "front_proc.h"
#include "long_edit.h"
#include "long_text.h"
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

Form1* keyedForm = nullptr;  // the form whose keys this thread's loop records

std::size_t IndexOf(std::string_view name) {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].name == name) return i;
    }
    return kControls.size();
}

// The creation order, which is the z-order: the controls in the tab order, each label just
// before the control it names (screen readers take a combo box's name from the label before
// it), then the labels that name nothing, by tab index. IsDialogMessageW moves the focus along
// this order, and labels are no tab stops, so the tab order stays the layout's.
std::vector<std::size_t> CreationOrder() {
    std::vector<std::size_t> order;
    for (layout::ControlId control : layout::kTabOrder) {
        if (const auto label = layout::LabelOf(control)) order.push_back(label->index);
        order.push_back(control.index);
    }
    std::vector<std::size_t> lone;
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].kind == Kind::Label && kControls[i].buddy.empty()) lone.push_back(i);
    }
    std::sort(lone.begin(), lone.end(), [](std::size_t a, std::size_t b) {
        return kControls[a].tabIndex < kControls[b].tabIndex;
    });
    order.insert(order.end(), lone.begin(), lone.end());
    return order;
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

// The keys that open the menu bar when they come up alone: Alt and F10. A key or a mouse button
// pressed while one of them is held makes a chord of it (Alt+Down opens a list), and its
// release is then no menu key. The system's own record misses a chord whose other key a
// control takes for itself, as a combo box does Alt+Down.
struct MenuKey {
    WPARAM held = 0;         // the menu key down now, 0 if none
    bool chorded = false;    // another key or a button went down while it was held
    bool releasing = false;  // its release is being handled, and it came up alone
};
MenuKey g_menuKey;

bool IsMenuKey(WPARAM vk) {
    return vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU || vk == VK_F10;
}

// Follows the menu key through one message of the loop, before it is dispatched.
void TrackMenuKey(const MSG& message) {
    switch (message.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (IsMenuKey(message.wParam)) {
                const bool repeat = (message.lParam & (1 << 30)) != 0;
                if (!repeat || g_menuKey.held != message.wParam)
                    g_menuKey = {message.wParam, false};
            } else if (g_menuKey.held != 0) {
                g_menuKey.chorded = true;
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
            if (g_menuKey.held != 0) g_menuKey.chorded = true;
            break;
        default:
            break;
    }
}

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
    } else if (message == WM_NCDESTROY) {
        return Tips().Detach(tip, message, wParam, lParam);
    }
    return CallPrevious(Tips().Find(tip), tip, message, wParam, lParam);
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

std::optional<Event> WiredEventOf(std::string_view control, EventKind kind) {
    for (const WiredEvent& wired : kWiring) {
        if (wired.control == control && wired.kind == kind) return wired.event;
    }
    return std::nullopt;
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
    for (std::size_t i = 0; i < layout::kMenus.size(); ++i) {
        HMENU menu = CreatePopupMenu();
        if (layout::kMenus[i].name == "file") {
            // Saving as a PDF is printing to a PDF printer, such as Microsoft Print to PDF.
            const layout::SheetMenuItem& print = PrintSheetItem();
            std::wstring caption = Widen(print.caption);
            if (!print.keys.empty()) caption += L"\t" + Widen(print.keys);
            AppendMenuW(menu, MF_STRING, kPrintSheetId, caption.c_str());
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        }
        AppendMenuW(menu, MF_STRING, kFirstMenuId + i,
                    Widen(layout::kMenus[i].itemCaption).c_str());
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu),
                    Widen(layout::kMenus[i].caption).c_str());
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
    keyedForm = form.get();
    Load(*form);
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        form->seen_[i] = WindowText(form->controls_[i]);
    }
    form->writing_ = false;
    return form;
}

Form1::~Form1() {
    if (keyedForm == this) keyedForm = nullptr;
    if (window_ != nullptr) {
        quitOnDestroy_ = false;
        DestroyWindow(window_);
    }
    for (auto& [points, font] : fonts_) DeleteObject(font);
    for (auto& [color, brush] : brushes_) DeleteObject(brush);
    if (logo_ != nullptr) DeleteObject(logo_);
    if (comInitialized_) EndCom();
}

bool Form1::CreateControls(HINSTANCE instance) {
    ChooseLayoutDpi();
    int comboBorder = -1;
    for (std::size_t i : CreationOrder()) {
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
            COMBOBOXINFO info = {};
            info.cbSize = sizeof info;
            // Every combo's edit field: its keys, its pastes (Combo1_0's too, whose keys run
            // nothing but whose typed level does).
            if (GetComboBoxInfo(hwnd, &info)) {
                // Picking the item selected the field's text; only a focused field shows one.
                SendMessageW(info.hwndItem, EM_SETSEL, static_cast<WPARAM>(-1), 0);
                AttachLongEdit(info.hwndItem);
                AttachEditMenu(info.hwndItem);
                KeyUpControls().Attach(info.hwndItem, KeyUpProc, {this, i});
                keyUpWindows_.insert(info.hwndItem);
            }
        }
        if (control.kind == Kind::PictureBox) {
            KeyUpControls().Attach(hwnd, KeyUpProc, {this, i});
            keyUpWindows_.insert(hwnd);
        }
        if (control.kind == Kind::TextBox) {
            // No length limit: the edit control's own is 30,000 characters.
            SendMessageW(hwnd, EM_SETLIMITTEXT, 0, 0);
            AttachLongEdit(hwnd);
            KeyUpControls().Attach(hwnd, KeyUpProc, {this, i});
            keyUpWindows_.insert(hwnd);
        }
    }
    for (std::size_t box = 0; box < kAmountCount; ++box) {
        const std::size_t i = IndexOf(kKnownFields[box].box);
        boxes_[box].window = controls_[i];
        SetBackColor(box, layout::BackColorOf(kControls[i]));
    }
    CutLabelRegions();
    SizeFrame();

    // Names for the controls whose caption says nothing (the amount boxes, the picture), and
    // for the combo boxes' edit fields, where the focus stands.
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const layout::Control& control = kControls[i];
        if (!control.accessibleName.empty() && control.kind != Kind::CommandButton) {
            SetAccText(controls_[i], AccText::Name, control.accessibleName);
        }
    }
    for (std::size_t i = 0; i < layout::kSettingCombos.size(); ++i) {
        const auto setting = static_cast<Setting>(i);
        if (const HWND edit = ComboEdit(setting)) {
            SetAccText(edit, AccText::Name, layout::FieldNameOf(setting));
        }
    }
    return true;
}

void Form1::CreateTooltip() {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    if (tooltip_ == nullptr) return;
    // A tip of several lines breaks at its "\n"s only with a width to wrap at (set with the
    // tip's font, by PlaceTips). Its colours are the system's for tips, set so that no theme
    // greys the text.
    SendMessageW(tooltip_, TTM_SETTIPTEXTCOLOR, GetSysColor(COLOR_INFOTEXT), 0);
    SendMessageW(tooltip_, TTM_SETTIPBKCOLOR, GetSysColor(COLOR_INFOBK), 0);
    // Wherever the tip is put (below the pointer, by a box near the screen's edge), it stays
    // inside the work area.
    Tips().Attach(tooltip_, TipProc, true);
    // In the same face as the window, which has the digits and the Chinese alike.
    SendMessageW(tooltip_, WM_SETFONT, reinterpret_cast<WPARAM>(FontOfPoints(kTipPoints)), FALSE);
    // The tips belong to the form's area under each box: a disabled box, which is where a
    // reason shows, gets no mouse messages of its own.
    for (std::size_t box = 0; box < kAmountCount; ++box) {
        std::wstring text = Widen(reasons_[box]);
        TTTOOLINFOW tool = {};
        tool.cbSize = sizeof tool;
        // Not TTF_SUBCLASS: the tooltip would subclass the form, and every message of the
        // form's (a key's notifications and colours among them) would then ask Wine's server
        // for a window property. The form hands it the pointer's messages itself (RelayToTip).
        tool.uFlags = 0;
        tool.hwnd = window_;
        tool.uId = box;
        tool.lpszText = text.data();
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    PlaceTips();
}

void Form1::OnMouseMove(WPARAM wParam, LPARAM lParam) {
    if (tooltip_ != nullptr) return;  // the moves are relayed to it (RelayToTip)
    const POINT client = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    POINT screen = client;
    ClientToScreen(window_, &screen);
    if (pointerAtShow_) {
        if (pointerAtShow_->x == screen.x && pointerAtShow_->y == screen.y) return;
        pointerAtShow_.reset();
    }
    for (const AmountBox& box : boxes_) {
        RECT rect;
        GetWindowRect(box.window, &rect);
        if (!PtInRect(&rect, screen)) continue;
        CreateTooltip();
        if (tooltip_ == nullptr) return;
        // The tooltip's own watch begins with the next move: this one starts its timer.
        MSG message = {window_, WM_MOUSEMOVE, wParam, lParam, static_cast<DWORD>(GetMessageTime()),
                       screen};
        SendMessageW(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
        return;
    }
}

void Form1::Show(int showCommand) {
    POINT pointer;
    if (GetCursorPos(&pointer)) pointerAtShow_ = pointer;
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    // The copy menus' subclass after the first paint, which it has no part in: under Wine each
    // message through a subclass asks the server for the window's property.
    for (const AmountBox& box : boxes_) AttachAmountMenu(box.window);
    lastFocus_ = GetNextDlgTabItem(window_, nullptr, FALSE);
    SetFocus(lastFocus_);
}

HWND Form1::Control(std::string_view name) const {
    const std::size_t i = IndexOf(name);
    return i < controls_.size() ? controls_[i] : nullptr;
}

HWND Form1::ComboEdit(Setting setting) const {
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    if (!GetComboBoxInfo(Control(layout::SettingCombo(setting)), &info)) return nullptr;
    return info.hwndItem;
}

void Form1::Deliver(std::string_view name, EventKind kind) {
    if (const std::optional<Event> event = WiredEventOf(name, kind)) {
        HandleEvent(state_, *this, *event);
    }
}

void Form1::OnEdited(std::size_t index) {
    if (writing_) return;
    std::string text = WindowText(controls_[index]);
    if (text == seen_[index]) return;
    seen_[index] = std::move(text);
    keys_[index].TextChanged();
    const std::string_view name = kControls[index].name;
    if (const std::optional<Event> event = EventOfEdit(name, seen_[index])) {
        HandleEvent(state_, *this, *event);
    }
}

void Form1::SetTextQuietly(HWND control, const std::wstring& text) {
    const bool writing = writing_;
    writing_ = true;
    SetWindowTextW(control, text.c_str());
    writing_ = writing;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i] == control) seen_[i] = Narrow(text);
    }
}

void Form1::OnButtonDown(LPARAM at) {
    POINT point = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    const HWND child = ChildWindowFromPointEx(window_, point, CWP_SKIPINVISIBLE);
    for (const AmountBox& box : boxes_) {
        if (box.window == child && !IsWindowEnabled(child)) {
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

// Enter or Space on one of the form's buttons, which clicks it: the click may move the focus
// into a box, where the key's release ends the click.
bool Form1::ClicksButton(const MSG& message) const {
    if (message.wParam != VK_RETURN && message.wParam != VK_SPACE) return false;
    const auto index = static_cast<std::size_t>(GetDlgCtrlID(message.hwnd) - kFirstControlId);
    return index < kControls.size() && controls_[index] == message.hwnd &&
           kControls[index].kind == Kind::CommandButton;
}

void Form1::NoteKey(const MSG& message) {
    const auto key = static_cast<int>(message.wParam);
    switch (message.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            // F10 alone belongs to the menu bar, which takes the keyboard at its release.
            const bool menuKey = key == VK_F10 && GetKeyState(VK_SHIFT) >= 0 &&
                                 GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
            const bool repeat = (message.lParam & 0x40000000) != 0;
            presses_.Pressed(key, !menuKey && !ClicksButton(message), repeat);
            break;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP:
            releasing_[message.wParam] = presses_.Released(key);
            break;
        default:
            break;
    }
}

void Form1::BeginOtherLoop() {
    if (otherLoops_++ == 0) GetKeyboardState(keysBeforeLoop_.data());
}

void Form1::EndOtherLoop() {
    if (otherLoops_ == 0 || --otherLoops_ != 0) return;
    std::array<BYTE, 256> now{};
    if (!GetKeyboardState(now.data())) return;
    for (int key = 1; key < 256; ++key) {
        const bool down = (now[key] & 0x80) != 0;
        const bool downBefore = (keysBeforeLoop_[key] & 0x80) != 0;
        if (!down) {
            presses_.Released(key);  // released in there: a press of the form's went with it
        } else if (!downBefore) {
            presses_.Pressed(key, false);  // pressed in there
        }
        // A key held down all along keeps the place of its first press.
    }
}

LRESULT CALLBACK Form1::KeyUpProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* entry = KeyUpControls().Find(hwnd);
    if (entry == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    // Copied: a release's event may destroy the window, and its entry with it.
    const WNDPROC previous = entry->previous;
    const std::size_t index = entry->data.index;
    Form1& self = *entry->data.form;
    const auto next = [&] { return CallWindowProcW(previous, hwnd, message, wParam, lParam); };
    if (const std::optional<LRESULT> handled =
            self.DisabledBoxText(hwnd, index, previous, message, wParam, lParam)) {
        return *handled;
    }
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            self.keys_[index].KeyDown();
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP: {
            // Where this key went down: a key pressed in a menu or the message box, whose
            // release ends up here, runs nothing (the form's rule); nor does the release of a
            // key whose change of the text has run.
            KeyPress press = KeyPress::None;
            if (const auto found = self.releasing_.find(wParam); found != self.releasing_.end()) {
                press = found->second;
                self.releasing_.erase(found);
            }
            int owed = 0;  // no input method's events are seen here
            const bool runs = ReleaseRuns(press, false, owed) && self.keys_[index].KeyUp();
            // Before the control's own handling: Alt's release there starts the menu bar's loop,
            // which returns only when the menu closes.
            if (runs) self.Deliver(kControls[index].name, EventKind::KeyUp);
            return next();
        }
        case WM_MOUSEWHEEL:
            // A list changes by the wheel only while it has the focus: turned over another
            // one, as Windows 10 and Wine deliver it, it would change a setting behind the
            // user's back. A focused combo box's field hands it to its list, which moves one
            // item, as Windows' own field does (Wine's keeps it).
            if (kControls[index].kind == Kind::ComboBox) {
                if (GetFocus() != hwnd) return 0;
                return SendMessageW(GetParent(hwnd), message, wParam, lParam);
            }
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            if (message == WM_KILLFOCUS) self.keys_[index].FocusLost();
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
        case WM_PAINT:
            if (!IsWindowEnabled(hwnd) && self.PaintDisabledBox(hwnd)) {
                return 0;
            }
            break;
        case WM_GETOBJECT:
            if (const LRESULT answer = self.AnswerAccessible(hwnd, wParam, lParam)) {
                return answer;
            }
            break;
        case WM_NCDESTROY:
            self.accessible_.erase(hwnd);
            self.keyUpWindows_.erase(hwnd);
            return KeyUpControls().Detach(hwnd, message, wParam, lParam);
    }
    return next();
}

std::optional<LRESULT> Form1::DisabledBoxText(HWND hwnd, std::size_t index, WNDPROC control,
                                              UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_SETTEXT && message != WM_GETTEXT && message != WM_GETTEXTLENGTH &&
        message != WM_ENABLE) {
        return std::nullopt;
    }
    AmountBox* box = nullptr;
    for (AmountBox& each : boxes_) {
        if (each.window == hwnd) box = &each;
    }
    if (box == nullptr) return std::nullopt;
    if (message == WM_ENABLE) {
        if (wParam != FALSE && box->held) {
            const std::wstring text = std::move(*box->held);
            box->held.reset();
            // The form has seen this text (SetTextQuietly), so the change it hears runs nothing.
            CallWindowProcW(control, hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        return std::nullopt;
    }
    // A long text stays with its own path (long_edit.cpp), behind this procedure.
    if (IsWindowEnabled(hwnd) || IsLongEdit(hwnd)) return std::nullopt;
    if (message == WM_SETTEXT && lParam != 0 &&
        long_text::IsLong(wcslen(reinterpret_cast<const wchar_t*>(lParam)))) {
        box->held.reset();
        return std::nullopt;
    }
    if (!box->held) {
        std::wstring text(
            static_cast<std::size_t>(CallWindowProcW(control, hwnd, WM_GETTEXTLENGTH, 0, 0)) + 1,
            L'\0');
        text.resize(static_cast<std::size_t>(CallWindowProcW(
            control, hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
        box->held = std::move(text);
    }
    std::wstring& held = *box->held;
    switch (message) {
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(held.size());
        case WM_GETTEXT: {
            if (wParam == 0 || lParam == 0) return 0;
            const std::size_t copied = std::min<std::size_t>(wParam - 1, held.size());
            auto* buffer = reinterpret_cast<wchar_t*>(lParam);
            std::copy_n(held.data(), copied, buffer);
            buffer[copied] = L'\0';
            return static_cast<LRESULT>(copied);
        }
        default: {  // WM_SETTEXT
            held = lParam == 0 ? std::wstring() : reinterpret_cast<const wchar_t*>(lParam);
            // Drawn at once where nothing else of the box waits to be painted (its whole client
            // area is drawn): under Wine a paint of its own, through the queue, costs several
            // times the drawing.
            HDC dc = nullptr;
            if (!GetUpdateRect(hwnd, nullptr, FALSE)) dc = GetDC(hwnd);
            if (dc != nullptr) {
                DrawDisabledBox(*box, dc);
                ReleaseDC(hwnd, dc);
            } else {
                InvalidateRect(hwnd, nullptr, FALSE);
            }
            // What the control tells of a new text: its parent, then a screen reader.
            const auto id = static_cast<WORD>(kFirstControlId + index);
            SendMessageW(window_, WM_COMMAND, MAKEWPARAM(id, EN_UPDATE),
                         reinterpret_cast<LPARAM>(hwnd));
            SendMessageW(window_, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE),
                         reinterpret_cast<LPARAM>(hwnd));
            NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
            return TRUE;
        }
    }
}

LRESULT CALLBACK Form1::AccessibleProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto hooked = accessibleHooks_.find(hwnd);
    if (hooked == accessibleHooks_.end()) return DefWindowProcW(hwnd, message, wParam, lParam);
    Form1* form = hooked->second.form;
    const WNDPROC original = hooked->second.original;
    if (message == WM_GETOBJECT) {
        if (const LRESULT answer = form->AnswerAccessible(hwnd, wParam, lParam)) return answer;
    } else if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        accessibleHooks_.erase(hooked);
        form->accessible_.erase(hwnd);
    }
    return CallWindowProcW(original, hwnd, message, wParam, lParam);
}

LRESULT Form1::AnswerAccessible(HWND hwnd, WPARAM wParam, LPARAM lParam) const {
    const auto texts = accessible_.find(hwnd);
    if (texts == accessible_.end()) return 0;
    // The objects handed to a screen reader are COM's, and COM starts with the first: a start
    // that no reader asks about has no need of it.
    if (!comTried_) {
        comTried_ = true;
        comInitialized_ = StartCom();
    }
    return AnswerGetObject(hwnd, wParam, lParam, texts->second);
}

void Form1::RelayToTip(UINT message, WPARAM wParam, LPARAM lParam) const {
    switch (message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP: {
            const DWORD at = GetMessagePos();
            MSG relayed = {};
            relayed.hwnd = window_;
            relayed.message = message;
            relayed.wParam = wParam;
            relayed.lParam = lParam;
            relayed.time = static_cast<DWORD>(GetMessageTime());
            relayed.pt = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
            SendMessageW(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
            break;
        }
        default:
            break;
    }
}

LRESULT Form1::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Before the form's own handling, as the tooltip's subclass would see them.
    if (tooltip_ != nullptr) RelayToTip(message, wParam, lParam);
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
        case WM_CONTEXTMENU:
            if (OpenDisabledBoxMenu(window_, lParam)) return 0;
            break;
        case WM_MOUSEMOVE:
            OnMouseMove(wParam, lParam);
            break;
        case WM_ENTERMENULOOP:
            BeginOtherLoop();
            break;
        case WM_EXITMENULOOP:
            EndOtherLoop();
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
                if (listOpen || !MenuKeyCameUpAlone()) return 0;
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
            if (wParam == FALSE) presses_.Forget();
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
        PrintSheet(window_, MakeSheet(*this, LocalToday()));
        return 0;
    }
    if (lParam == 0) {
        const auto menu = static_cast<std::size_t>(id - kFirstMenuId);
        if (HIWORD(wParam) == 0 && id >= kFirstMenuId && menu < layout::kMenus.size()) {
            Deliver(layout::kMenus[menu].itemName, EventKind::Click);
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
                SetTextQuietly(control, text);
                Deliver(kControls[index].name, EventKind::Click);
            } else if (HIWORD(wParam) == CBN_EDITCHANGE) {
                OnEdited(index);
            }
            break;
        case Kind::TextBox:
            if (HIWORD(wParam) == EN_CHANGE) OnEdited(index);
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
    if (keyedForm != nullptr) keyedForm->NoteKey(message);
    TrackMenuKey(message);
    const bool menuKeyUp = (message.message == WM_KEYUP || message.message == WM_SYSKEYUP) &&
                           IsMenuKey(message.wParam);
    // The menu bar opens, if at all, while the release is dispatched.
    if (menuKeyUp) {
        g_menuKey.releasing = g_menuKey.held != 0 && !g_menuKey.chorded;
        g_menuKey.held = 0;
    }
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
    if (menuKeyUp) g_menuKey.releasing = false;
}

bool MenuKeyCameUpAlone() { return g_menuKey.releasing; }

int RunMessageLoop(HWND form) {
    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        DispatchFormMessage(form, message);
    }
    return got == 0 ? static_cast<int>(message.wParam) : 1;
}

}  // namespace win32
