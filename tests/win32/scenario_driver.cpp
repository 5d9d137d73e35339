// The scenario table's driver for the Win32 window: the real Form1, driven by SendInput, so
// that every key and click reaches whatever has the keyboard and the mouse at that moment (a
// control, the menu bar, a menu's own loop, the message box's). The steps run from a thread
// timer, which those modal loops dispatch too; each waits until the input before it has been
// handled.
//
//   win32_scenarios FOLDER NAME
//   win32_scenarios --walk [SEED [ACTIONS]]   the form's random walk, checked against the form
//                                           (SEED "random" for a fresh one, printed)

// clang-format off
#include <windows.h>
// clang-format on
#include <commctrl.h>
#include <imm.h>
#include <oleacc.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fake_window.h"
#include "form1.h"
#include "known_field.h"
#include "op_queue.h"
#include "scenario_table.h"
#include "sheet.h"
#include "synthetic_input.h"
#include "utf16.h"

namespace {

using win32::Narrow;
using win32::Widen;

// The virtual key of a key's name, or 0 for a character typed as a Unicode keystroke.
WORD VirtualKey(const std::string& name) {
    static const std::map<std::string, WORD> keys = {
        {"Shift", VK_SHIFT},   {"Ctrl", VK_CONTROL},  {"Alt", VK_MENU},      {"Tab", VK_TAB},
        {"Return", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Space", VK_SPACE},   {"Backspace", VK_BACK},
        {"Delete", VK_DELETE}, {"Home", VK_HOME},     {"End", VK_END},       {"Left", VK_LEFT},
        {"Right", VK_RIGHT},   {"Up", VK_UP},         {"Down", VK_DOWN},     {"F10", VK_F10},
        {"Menu", VK_APPS},     {".", VK_OEM_PERIOD},  {"-", VK_OEM_MINUS},   {",", VK_OEM_COMMA},
        {"PageUp", VK_PRIOR},  {"PageDown", VK_NEXT},
    };
    if (const auto found = keys.find(name); found != keys.end()) return found->second;
    if (name.size() == 1) {
        const char c = name[0];
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) return static_cast<WORD>(c);
        if (c >= 'a' && c <= 'z') return static_cast<WORD>(c - 'a' + 'A');
    }
    return 0;
}

void SendKey(const std::string& name, bool up) {
    if (const WORD vk = VirtualKey(name)) return synthetic::Send({synthetic::Key(vk, up)});
    for (wchar_t c : Widen(name)) synthetic::Send(synthetic::CharacterKeys(c, up));
}

void MouseAt(POINT screen, DWORD down, DWORD up) { synthetic::Send(synthetic::ClickAt(screen, down, up)); }

// In screen pixels, as MouseAt takes them.
POINT CenterOf(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The popup menu this thread shows, if any.
HWND ShownMenu() { return synthetic::ThreadWindow(L"#32768", true); }

// The message box this thread shows, if any.
HWND ShownMessageBox() { return synthetic::ThreadWindow(L"#32770", true); }

// The text of a message box: the help box's read-only field (whose text can be copied), or a
// plain message box's static text.
std::string MessageText(HWND box) {
    // Stays null when the box has no edit field, which is how the plain message box is told apart
    // below.
    HWND field = nullptr;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM result) {
            wchar_t kind[16] = {};
            GetClassNameW(child, kind, 16);
            if (_wcsicmp(kind, L"Edit") != 0) return TRUE;
            *reinterpret_cast<HWND*>(result) = child;
            // Stops at the first edit field found.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&field));
    return win32::WindowText(field != nullptr ? field : GetDlgItem(box, 0xFFFF));
}

// What a screen reader reads as a window's description, asked of its accessible object.
std::string AccessibleDescription(HWND window) {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&accessible)))) {
        // Given in place of a description, so the comparison in Check fails and its message shows
        // why.
        return "(no accessible object)";
    }
    VARIANT self = {};
    self.vt = VT_I4;
    // Asks about the object itself and not one of its children.
    self.lVal = CHILDID_SELF;
    BSTR got = nullptr;
    accessible->get_accDescription(self, &got);
    accessible->Release();
    // `got` stays null when the object has no description, which reads as an empty text. The
    // string belongs to the caller, and SysFreeString accepts null.
    std::string text = got == nullptr ? "" : Narrow(got);
    SysFreeString(got);
    return text;
}

// `index` is the position in the menu with separators counted, as GetMenuItemRect needs it, and so
// may differ from the place in the list.
struct MenuItem {
    std::string caption;
    bool enabled;
    int index;
};

std::vector<MenuItem> ItemsOf(HMENU menu) {
    std::vector<MenuItem> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // Buffer and info are made anew for each item, because the call writes the caption's
        // length back into cch. The 127 leaves room for the terminating zero.
        wchar_t caption[128] = {};
        MENUITEMINFOW info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING | MIIM_STATE | MIIM_FTYPE;
        info.dwTypeData = caption;
        info.cch = 127;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        // Separators are left out of the list, but `i` still counts them.
        if (info.fType & MFT_SEPARATOR) continue;
        std::string text = Narrow(caption);
        // The shortcut stands after a tab in the caption, so "Copy\tCtrl+C" is listed as "Copy".
        text = text.substr(0, text.find('\t'));
        items.push_back({text, !(info.fState & MFS_DISABLED), i});
    }
    return items;
}

// A menu item's caption as the user reads it: without its access key and its shortcut.
std::string Caption(std::string text) {
    // Traced for "Copy(&C)\tCtrl+C": the tab cuts it to "Copy(&C)", then the four characters
    // "(&C)" go, leaving "Copy". In "&Copy" only the ampersand is removed.
    text = text.substr(0, text.find('\t'));
    if (const auto open = text.find("(&"); open != std::string::npos && text.size() >= open + 4 &&
                                           text[open + 3] == ')') {
        text.erase(open, 4);
    }
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}

class Driver : scenarios::OpQueue {
public:
    // The timer and focus callbacks carry no pointer of their own and find the driver here. It has
    // to be set before Run, and cleared before the driver goes.
    static Driver* current;

    std::string SetUp() {
        form_ = win32::Form1::Create(GetModuleHandleW(nullptr));
        if (!form_) return "Form1 was not created";
        form_->Show(SW_SHOWNORMAL);
        SetForegroundWindow(form_->Window());
        synthetic::SetClipboard(form_->Window(), L"");
        hook_ = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, FocusEvent,
                                GetCurrentProcessId(), GetCurrentThreadId(),
                                WINEVENT_OUTOFCONTEXT);
        // Opened: the window is the active one and a control has the focus.
        ops_.push_back([this] {
            return GetForegroundWindow() == form_->Window() && GetFocus() != nullptr;
        });
        return {};
    }
    ~Driver() {
        if (hook_ != nullptr) UnhookWinEvent(hook_);
    }

    // Gives the first fault, or an empty text when all steps hold; `failed` means something only
    // with a fault. It runs one list per driver, since done_ and next_ are not set back.
    std::string Run(const std::vector<scenarios::Step>& steps, std::size_t& failed) {
        // Kept as a pointer, and queued expectations refer to the steps too, so the list must
        // outlive this call.
        steps_ = &steps;
        // A timer without a window calls its function from whichever loop dispatches messages on
        // this thread. It also keeps GetMessageW below returning, so the time limit is looked at
        // even when nothing else happens.
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
            if (current != nullptr) current->Tick();
        });
        const ULONGLONG start = GetTickCount64();
        MSG message;
        while (!done_ && GetTickCount64() - start < 60000) {
            if (!GetMessageW(&message, nullptr, 0, 0)) break;
            win32::DispatchFormMessage(form_->Window(), message);
        }
        KillTimer(nullptr, timer);
        // Blames the step whose ops were still waiting, for example for a menu that did not
        // appear.
        if (!done_ && fault_.empty()) {
            fault_ = "no progress in 60 s";
            failedStep_ = step_;
        }
        failed = failedStep_;
        return fault_;
    }

private:
    static void CALLBACK FocusEvent(HWINEVENTHOOK, DWORD, HWND hwnd, LONG, LONG, DWORD, DWORD) {
        if (current == nullptr) return;
        // A second focus event for the window that has the focus is no focus move: the window
        // asked for it to be announced again.
        if (hwnd == current->lastFocusEvent_ && hwnd != nullptr) {
            current->announced_.push_back(NameOf(*current->form_, hwnd));
        }
        current->lastFocusEvent_ = hwnd;
    }
    // IsChild matters for a combo box, whose inner edit field has the focus: the name given is the
    // combo's. No focus at all gives "(none)".
    static std::string NameOf(const win32::Form1& form, HWND window) {
        for (const layout::Control& control : layout::kControls) {
            const HWND hwnd = form.Control(control.name);
            if (window != nullptr && (hwnd == window || IsChild(hwnd, window))) {
                return std::string(control.name);
            }
        }
        return "(none)";
    }

    // Whether every input sent so far has been handled: nothing waits in the queue, twice in a
    // row.
    bool Idle() {
        // The high word tells what is in the queue now. Timers are not asked for, so the driver's
        // own timer does not make the queue look busy.
        const DWORD waiting = HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_SENDMESSAGE));
        idleTicks_ = waiting == 0 ? idleTicks_ + 1 : 0;
        return idleTicks_ >= 2;
    }

    void Tick() {
        if (done_ || ticking_) return;
        ticking_ = true;
        while (!done_) {
            if (ops_.empty()) {
                const scenarios::Step* next = NextStep();
                if (next == nullptr) {
                    done_ = true;
                    break;
                }
                Expand(*next);
                continue;
            }
            if (!Idle()) break;
            Op op = std::move(ops_.front());
            ops_.pop_front();
            if (!op()) {
                ops_.push_front(std::move(op));
                break;
            }
            // An op that sent input waits for it to be handled before the next runs.
            if (sent_) {
                sent_ = false;
                idleTicks_ = 0;
                break;
            }
        }
        ticking_ = false;
        if (done_) {
            if (HWND box = ShownMessageBox()) EndDialog(box, IDOK);
            if (ShownMenu() != nullptr) EndMenu();
            PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
        }
    }

    // Queues something that sends input. Setting sent_ makes Tick stop there until the input has
    // been handled.
    void Input(std::function<void()> send) {
        ops_.push_back([this, send = std::move(send)] {
            send();
            sent_ = true;
            return true;
        });
    }
    void Key(const std::string& name, bool up) {
        Input([name, up] { SendKey(name, up); });
    }
    // Asked again on later ticks until it gives true; if it does not, Run's time limit ends the
    // wait.
    void Wait(std::function<bool()> ready) { ops_.push_back(std::move(ready)); }
    HWND Get(const std::string& name) const { return form_->Control(name); }
    // Whether a shown popup is one of the menu bar's menus.
    bool InMenuBar(HWND popup) const {
        // The popup's window gives its menu handle, which is compared with the menus directly
        // under the bar. Deeper submenus are not matched.
        const auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
        const HMENU bar = GetMenu(form_->Window());
        for (int i = 0; i < GetMenuItemCount(bar); ++i) {
            if (GetSubMenu(bar, i) == menu) return true;
        }
        return false;
    }

    // Right-clicks an amount box and gives its menu's items to `use` once it is up.
    void WithMenuOf(const std::string& name, std::function<void(HWND, const std::vector<MenuItem>&)> use) {
        Input([this, name] {
            MouseAt(CenterOf(Get(name)), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        });
        Wait([this, use = std::move(use)] {
            const HWND popup = ShownMenu();
            if (popup == nullptr) return false;
            // `use` runs once, on the tick that finds the menu up, while the menu's own loop is
            // running.
            use(popup, ItemsOf(reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0))));
            return true;
        });
    }

    // Clicks the first enabled item of an amount box's menu that `matches`, and waits until the
    // menu has gone; with no such item the step fails and the menu is closed.
    void ClickMenuItem(const std::string& name, const std::string& text,
                       std::function<bool(const MenuItem&)> matches) {
        WithMenuOf(name, [this, name, text, matches](HWND popup, const std::vector<MenuItem>& items) {
            for (const MenuItem& item : items) {
                if (!item.enabled || !matches(item)) continue;
                RECT rect;
                // With no window given, the rectangle of a popup menu's item comes in screen
                // pixels, ready for MouseAt.
                GetMenuItemRect(nullptr, reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0)),
                                static_cast<UINT>(item.index), &rect);
                MouseAt({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2},
                        MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
                // Set by hand, because this runs inside a Wait op and not through Input.
                sent_ = true;
                return;
            }
            Fail(name + "'s menu has no " + text + " on");
            // Closes the menu that the right click opened, so its loop ends.
            EndMenu();
        });
        Wait([] { return ShownMenu() == nullptr; });
    }

    void Expand(const scenarios::Step& step);
    std::string Check(const scenarios::Step& step);

    std::unique_ptr<win32::Form1> form_;
    HWINEVENTHOOK hook_ = nullptr;
    bool ticking_ = false;
    bool sent_ = false;
    bool composing_ = false;  // an input method's composition has begun and not ended
    int idleTicks_ = 0;
    int moves_ = 0;  // pointer moves made to have the tooltip made
    HWND lastFocusEvent_ = nullptr;
    // Filled by FocusEvent and emptied at the start of each user action, so `expect announced`
    // sees what came since the last one.
    std::vector<std::string> announced_;
};

Driver* Driver::current = nullptr;

void Driver::Expand(const scenarios::Step& step) {
    const std::string name = step.names.empty() ? std::string() : step.names[0];
    const std::string& text = step.text;
    if (step.verb == "expect") {
        if (step.aspect == "tip" || step.aspect == "reasons") {
            // The window makes its tooltip when the pointer first moves over the boxes.
            ops_.push_back([this] {
                if (form_->Tooltip() != nullptr) return true;
                // Over a computed box: the form's area, where the tips are (the known box's
                // moves are its own).
                std::string over = "Text2";
                for (std::size_t box = 0; box < kAmountCount; ++box) {
                    const std::string name(kKnownFields[box].box);
                    if (!IsWindowEnabled(Get(name))) over = name;
                }
                // A pixel aside every other time, so that each is a move.
                POINT at = CenterOf(Get(over));
                at.x += moves_++ % 2;
                synthetic::Send({synthetic::MoveTo(at)});
                return false;
            });
        }
        ops_.push_back([this, &step] {
            if (std::string fault = Check(step); !fault.empty()) Fail(fault);
            return true;
        });
        return;
    }
    if (!step.continued) {
        ops_.push_back([this] {
            announced_.clear();
            return true;
        });
    }
    if (step.verb == "click") {
        Input([this, name] { MouseAt(CenterOf(Get(name)), MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP); });
    } else if (step.verb == "focus") {
        ops_.push_back([this, name] {
            SetFocus(Get(name));
            return true;
        });
    } else if (step.verb == "set") {
        ops_.push_back([this, name, text] {
            SetWindowTextW(Get(name), Widen(text).c_str());
            return true;
        });
    } else if (step.verb == "press" || step.verb == "release") {
        Key(text, step.verb == "release");
    } else if (step.verb == "repeat") {
        // Windows repeats a key held down as further presses, with no release between.
        Key(text, false);
    } else if (step.verb == "pick") {
        Input([this, name] {
            COMBOBOXINFO info = {};
            info.cbSize = sizeof info;
            GetComboBoxInfo(Get(name), &info);
            POINT at = {(info.rcButton.left + info.rcButton.right) / 2,
                        (info.rcButton.top + info.rcButton.bottom) / 2};
            ClientToScreen(Get(name), &at);
            MouseAt(at, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        });
        Wait([this, name, text] {
            COMBOBOXINFO info = {};
            info.cbSize = sizeof info;
            GetComboBoxInfo(Get(name), &info);
            if (!IsWindowVisible(info.hwndList)) return false;
            const std::wstring wanted = Widen(text);
            const auto index = SendMessageW(Get(name), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(wanted.c_str()));
            if (index == CB_ERR) {
                Fail(name + " has no item " + text);
                return true;
            }
            RECT rect;
            SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(&rect));
            POINT at = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
            ClientToScreen(info.hwndList, &at);
            MouseAt(at, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
            sent_ = true;
            return true;
        });
        Wait([this, name] {
            COMBOBOXINFO info = {};
            info.cbSize = sizeof info;
            GetComboBoxInfo(Get(name), &info);
            return !IsWindowVisible(info.hwndList);
        });
    } else if (step.verb == "compose" || step.verb == "commit") {
        // An input method's messages to the focused control, as Windows posts them to a window
        // that leaves the result to the window's default: a composition's start and change
        // (empty: its end), or the result, its characters as WM_IME_CHARs, and the end. Wine has
        // no input method whose composition string the control could read, so it shows none.
        Input([this, commit = step.verb == "commit", text] {
            const HWND focus = GetFocus();
            if (!composing_) PostMessageW(focus, WM_IME_STARTCOMPOSITION, 0, 0);
            composing_ = true;
            if (commit) {
                PostMessageW(focus, WM_IME_COMPOSITION, 0, GCS_RESULTSTR | GCS_RESULTREADSTR);
                for (const wchar_t c : Widen(text)) PostMessageW(focus, WM_IME_CHAR, c, 1);
            } else {
                PostMessageW(focus, WM_IME_COMPOSITION, 0,
                             text.empty() ? 0 : GCS_COMPSTR | GCS_COMPATTR | GCS_CURSORPOS);
            }
            if (commit || text.empty()) {
                PostMessageW(focus, WM_IME_ENDCOMPOSITION, 0, 0);
                composing_ = false;
            }
        });
    } else if (step.verb == "clip") {
        ops_.push_back([this, text] {
            synthetic::SetClipboard(form_->Window(), Widen(text));
            return true;
        });
    } else if (step.verb == "wheel") {
        // One notch towards the user (or away, "up"), with the pointer over the control.
        Input([this, name, text] {
            synthetic::Send({synthetic::MoveTo(CenterOf(Get(name))), synthetic::Wheel(text == "up" ? 1 : -1)});
        });
    } else if (step.verb == "double-click") {
        // Two clicks on the character, as fast as a user's double-click, a little right of where
        // the edit control (a combo box's own) says it starts: its start is the nearest place.
        Input([this, name, text] {
            HWND edit = Get(name);
            COMBOBOXINFO info = {};
            info.cbSize = sizeof info;
            if (GetComboBoxInfo(edit, &info)) edit = info.hwndItem;
            std::wstring all(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
            all.resize(static_cast<std::size_t>(GetWindowTextW(edit, all.data(), int(all.size()))));
            std::size_t position = 0;
            for (int n = std::stoi(text); n > 0 && position < all.size(); --n) {
                position += IS_HIGH_SURROGATE(all[position]) ? 2 : 1;
            }
            if (position >= all.size()) return Fail(name + " has no character " + text);
            // The cursor put after the character and then before it, so that a field narrower
            // than its text shows the character.
            const std::size_t next = position + (IS_HIGH_SURROGATE(all[position]) ? 2 : 1);
            SendMessageW(edit, EM_SETSEL, next, static_cast<LPARAM>(next));
            SendMessageW(edit, EM_SETSEL, position, static_cast<LPARAM>(position));
            const auto start = static_cast<DWORD>(SendMessageW(edit, EM_POSFROMCHAR, position, 0));
            RECT client;
            GetClientRect(edit, &client);
            POINT at = {static_cast<short>(LOWORD(start)) + 2, (client.top + client.bottom) / 2};
            ClientToScreen(edit, &at);
            MouseAt(at, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
            MouseAt(at, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        });
    } else if (step.verb == "edit-menu") {
        ClickMenuItem(name, text, [text](const MenuItem& item) { return Caption(item.caption) == text; });
    } else if (step.verb == "copy") {
        ClickMenuItem(name, text, [text](const MenuItem& item) { return item.caption == text; });
    } else {
        Fail("the win32 driver has no action " + step.verb);
    }
    // Whatever the action, no box shows what a double prints for no number.
    ops_.push_back([this] {
        CheckNoDoublePrint({form_->BoxText(0), form_->BoxText(1), form_->BoxText(2)});
        return true;
    });
}

// A tool is found by its window and id together, and the ids are the box numbers from 0. The
// buffer starts zeroed, so a tool without text reads as empty.
std::string TooltipText(HWND tooltip, HWND form, std::size_t box) {
    std::vector<wchar_t> text(1 << 16, L'\0');
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = form;
    tool.uId = box;
    tool.lpszText = text.data();
    SendMessageW(tooltip, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
    return Narrow(text.data());
}

std::string Driver::Check(const scenarios::Step& step) {
    const std::string name = step.names.empty() ? std::string() : step.names[0];
    auto shown = std::make_shared<scenarios::Snapshot>();
    for (std::size_t box = 0; box < kAmountCount; ++box) {
        const HWND hwnd = Get(std::string(kKnownFields[box].box));
        scenarios::Snapshot::Box& read = shown->boxes[box];
        read = {win32::WindowText(hwnd), IsWindowEnabled(hwnd) != FALSE,
                fake::ColourWord(form_->BackColor(box)),
                (GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0, {}};
        // The tooltip is made once the pointer has moved over the boxes (Expand).
        if (step.aspect == "tip" || step.aspect == "reasons") {
            read.tip = TooltipText(form_->Tooltip(), form_->Window(), box);
        }
    }
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetCurrentThreadId(), &thread);
    const HWND message = ShownMessageBox();
    if (message != nullptr) {
        shown->focus = "message";
        shown->message = win32::WindowText(message) + " | " + MessageText(message);
        // Its link controls, each by the address its link opens.
        EnumChildWindows(
            message,
            [](HWND child, LPARAM links) {
                wchar_t kind[16] = {};
                GetClassNameW(child, kind, 16);
                if (_wcsicmp(kind, WC_LINK) != 0) return TRUE;
                LITEM item = {};
                item.mask = LIF_ITEMINDEX | LIF_URL;
                for (item.iLink = 0;
                     SendMessageW(child, LM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)); ++item.iLink) {
                    reinterpret_cast<std::vector<std::string>*>(links)->push_back(Narrow(item.szUrl));
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&shown->links));
    } else if (const HWND popup = ShownMenu(); popup != nullptr && !InMenuBar(popup)) {
        shown->focus = "copymenu";
    } else if (thread.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE)) {
        shown->focus = "menu";
    } else {
        shown->focus = NameOf(*form_, GetFocus());
    }
    shown->note = win32::WindowText(Get("Label2"));
    if (step.aspect == "combo") shown->combo = win32::WindowText(Get(name));
    if (step.aspect == "heard") shown->heard = AccessibleDescription(Get(name));
    shown->announced = announced_;
    shown->clipboard = Narrow(synthetic::ClipboardText().value_or(L"(the clipboard cannot be opened)"));
    if (step.aspect == "sheet-row") shown->sheetRow = SheetRowText(MakeSheet(*form_, {2027, 1, 4}), name);
    if (step.aspect == "whole") {
        // The text's extent in the font the box letters it in, against its text area.
        for (std::size_t box = 0; box < kAmountCount; ++box) {
            if (kKnownFields[box].box != name) continue;
            const HWND hwnd = Get(name);
            const std::wstring text = win32::Widen(win32::WindowText(hwnd));
            RECT area;
            GetClientRect(hwnd, &area);
            const auto margins = static_cast<DWORD>(SendMessageW(hwnd, EM_GETMARGINS, 0, 0));
            const int width = area.right - area.left - LOWORD(margins) - HIWORD(margins);
            HDC dc = GetDC(hwnd);
            const HGDIOBJ before = SelectObject(dc, form_->AmountLettering(box));
            SIZE extent = {};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
            SelectObject(dc, before);
            ReleaseDC(hwnd, dc);
            if (extent.cx > width) {
                shown->cut = std::to_string(extent.cx) + " pixels of text in " + std::to_string(width);
            }
        }
    }
    // A computed box's copy menu, or the editing menu of the known box or a setting's field.
    const bool editing = step.aspect == "edit-items";
    if (!(step.aspect == "copy-items" || editing) || (IsWindowEnabled(Get(name)) != FALSE) != editing) {
        return scenarios::Compare(step, *shown);
    }
    // The menu's items read once it is up, then closed with Escape; compared after.
    WithMenuOf(name, [shown, editing](HWND, const std::vector<MenuItem>& items) {
        std::optional<std::vector<std::string>>& read = editing ? shown->editItems : shown->copyItems;
        read.emplace();
        for (const MenuItem& item : items) {
            read->push_back((editing ? Caption(item.caption) : item.caption) + (item.enabled ? "" : " off"));
        }
        SendKey("Escape", false);
        SendKey("Escape", true);
    });
    Wait([] { return ShownMenu() == nullptr; });
    ops_.push_back([this, &step, shown] {
        if (const std::string fault = scenarios::Compare(step, *shown); !fault.empty()) Fail(fault);
        return true;
    });
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    const bool walk = argc >= 2 && std::string(argv[1]) == "--walk";
    if (!walk && argc != 3) {
        std::cerr << "usage: win32_scenarios FOLDER NAME | --walk [SEED [ACTIONS]]\n";
        return 2;
    }
    std::unique_ptr<Driver> driver;
    // The walk's commits come as the input method's messages (Expand).
    const int status = fake::RunDriver("win32", argc, argv, true, driver);
    Driver::current = nullptr;
    driver.reset();
    std::cout.flush();
    return status;
}
