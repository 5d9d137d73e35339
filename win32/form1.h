#pragma once

// Form1 as a native Win32 window: the controls of the form's layout table, the menus, and the
// view the form's decisions act on. Every wired event goes to HandleEvent; the window decides
// nothing of its own.

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "accessible.h"
#include "amount_tips.h"
#include "calc_state.h"
#include "edits.h"
#include "events.h"
#include "form_view.h"
#include "key_recorder.h"
#include "key_releases.h"
#include "layout.h"
#include "list_steps.h"

namespace win32 {

// A control's id is kFirstControlId plus its index in layout::kControls, a menu item's
// kFirstMenuId plus its place among the items of layout::kMenus, menu by menu. None is IDOK
// or IDCANCEL, which IsDialogMessageW sends for Enter and Escape.
inline constexpr int kFirstControlId = 100;
inline constexpr int kFirstMenuId = 200;
// The file menu's 打印计算单… (layout::kSheetMenuItems), which the window answers itself.
inline constexpr int kPrintSheetId = 250;

// Caption, system menu and minimize; no maximize and no sizing border.
inline constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

class Form1 final : public FormView {
public:
    // Create makes the window and its controls at the DPI of the monitor it opens on, runs
    // Load, and gives it back hidden; null if the window cannot be made.
    static std::unique_ptr<Form1> Create(HINSTANCE instance);
    ~Form1() override;
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // Show shows the window with the focus on the first control in the tab order.
    void Show(int showCommand);

    // The window; null once it is destroyed.
    HWND Window() const { return window_; }
    // The control of a layout name ("Text1", "Combo1_0"), or null.
    HWND Control(std::string_view name) const;
    HWND Control(layout::ControlId control) const { return controls_[control.index]; }
    // The edit field inside a combo box.
    HWND ComboEdit(Setting setting) const;
    // The DPI the window is laid out at: its monitor's, or lower where the window would not
    // fit the work area at that.
    int Dpi() const { return layoutDpi_; }
    // The tooltips of the amount boxes; null until the pointer has moved over a box.
    HWND Tooltip() const { return tips_ ? tips_->Window() : nullptr; }
    // The brush that paints `color`: the system's own for a system colour, else one of the
    // window's, made once and kept until the window goes.
    HBRUSH Brush(ColorValue color) const;
    const CalcState& State() const { return state_; }
    // The font amount box `box`'s text was last painted in while disabled: the box's own, or a
    // smaller one that lets a wide amount fit.
    HFONT AmountLettering(std::size_t box) const;

    ColorValue BackColor(std::size_t box) const override { return colors_[box]; }
    std::string BoxText(std::size_t box) const override;
    std::string ComboText(Setting setting) const override;
    void ShowAmount(std::size_t box, std::string_view text, std::string_view reason) override;
    void SetBoxText(std::size_t box, std::string_view text) override;
    void SetEnabled(std::size_t box, bool enabled) override;
    void SetLook(std::size_t box, Look look) override;
    void SetBackColor(std::size_t box, ColorValue color) override;
    void Focus(std::size_t box) override;
    bool HasFocus(std::size_t box) const override;
    void SetNote(std::string_view note) override;
    TwipsSize ScreenSize() const override;
    void MoveWindow(TwipsPoint topLeft) override;
    void ShowMessage(std::string_view title, std::span<const MessagePart> parts) override;
    void CloseWindow() override;
    void AnnounceFocus(std::size_t box) override;

private:
    void SetDescription(layout::ControlId control, std::string_view text) override;

    Form1() = default;
    bool CreateControls(HINSTANCE instance);
    // Layout places every control again at the window's DPI, after WM_DPICHANGED; at start-up
    // each control is made in its place.
    void Layout();
    // A combo box as high as the layout says; `border` carries what the box adds to its field
    // from one box to the next (negative before the first is set).
    void FitComboHeight(HWND combo, const layout::Control& control, int& border);
    // What a combo box adds to its field's height as set, in pixels at any DPI: its sunken
    // border and the field's padding.
    static constexpr int kComboBorder = 6;
    // The DPI the controls are laid out at: the monitor's, or less where the window would not
    // fit its work area; the window's monitor unless another is given.
    void ChooseLayoutDpi();
    void ChooseLayoutDpi(HMONITOR monitor);
    void CutLabelRegions();
    // The frame's outer size for the client area at layoutDpi_, with a menu bar of one line.
    SIZE FrameSize() const;
    void SizeFrame();
    // A control's window rectangle at dpi_; a drop-down combo box's includes its open list.
    RECT WindowRectOf(const layout::Control& control) const;
    // Moves the window inside its monitor's work area where it reaches beyond it.
    void KeepInWorkArea();
    HFONT FontOf(const layout::Control& control);
    HFONT FontOfPoints(double points);
    // The tooltips' size: the ten and a half points of body text in Chinese.
    static constexpr double kTipPoints = 10.5;
    // Delivers the event that `name` raises as `kind`, if that is wired.
    void Deliver(std::string_view name, EventKind kind);
    // Runs what a change by the user of control `index`'s text runs (EventOfEdit), unless an
    // input method is making it: a composition runs nothing, a commit runs once it is whole.
    void OnEdited(std::size_t index);
    // Runs what the user's change of control `index`'s text to what it holds now runs.
    void RunEdit(std::size_t index);
    // The field that holds control `index`'s text: the control, or a combo box's edit field.
    HWND TextFieldOf(std::size_t index) const;
    // Control `index` gets a message of an input method's (a composition's start, change or end,
    // or a commit, `commits`), which `pass` hands on: the form's rule says what it runs, and the
    // changes of the text it makes run nothing themselves.
    LRESULT OnInputMethod(std::size_t index, bool commits, const std::function<LRESULT()>& pass);
    // A commit is coming into control `index`: its characters come in the messages being handled
    // now and in those these post, so it runs at a posted kCommitted, the last one posted.
    void CommitComing(std::size_t index);
    // Steps setting combo `index`'s closed list by `key` (the form's StepList), writes the item
    // and delivers its Click; false when the list is open, whose keys are its own.
    bool StepClosedList(std::size_t index, ListKey key);
    // A mouse button went down at `at` in the form's client area: on a computed box, which is
    // disabled and so leaves its clicks to the form, the keyboard leaves the control that had
    // it, so that typing then changes nothing.
    void OnButtonDown(LPARAM at);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnColor(HDC dc, HWND control, UINT message, WPARAM wParam, LPARAM lParam);
    void DrawLogo(const DRAWITEMSTRUCT& item) const;

    static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK KeyUpProc(HWND, UINT, WPARAM, LPARAM);
    // Whether a key message is Enter or Space on one of the form's buttons, which clicks it:
    // the click may move the focus into a box, where the key's release ends the click.
    bool ClicksButton(const MSG& message) const;
    friend void DispatchFormMessage(HWND form, MSG& message);

    HWND window_ = nullptr;
    int dpi_ = USER_DEFAULT_SCREEN_DPI;        // the monitor's
    int layoutDpi_ = USER_DEFAULT_SCREEN_DPI;  // the controls' and fonts'
    CalcState state_{};
    std::array<HWND, layout::kControls.size()> controls_{};
    // For each control whose text the user edits (an amount box, a combo's edit field), the key
    // that changed its text, so that the change runs once and not again at the key's release.
    std::array<EditKeys, layout::kControls.size()> edits_{};
    // And what each owes for an input method's events (the form's InputMethodDebt).
    std::array<InputMethodDebt, layout::kControls.size()> debts_{};
    std::optional<std::size_t> inputMethodIn_;  // the control whose IME message is being handled
    std::optional<std::size_t> committing_;     // the control a commit is coming into
    LPARAM commitTicket_ = 0;                   // which posted kCommitted ends that commit
    AmountTips::Boxes boxes_{};                 // the amount boxes, in the order of kKnownFields
    std::array<ColorValue, kAmountCount> colors_{};  // the back colour of each
    std::optional<AmountTips> tips_;
    std::set<std::size_t> labelRegions_;               // the labels with a region, by index
    std::map<double, HFONT> fonts_;                    // by point size, at layoutDpi_
    mutable std::map<std::uint32_t, HBRUSH> brushes_;  // by colour value, RGB colours only
    HBITMAP logo_ = nullptr;
    HWND lastFocus_ = nullptr;  // given back when the window is activated again
    KeyRecorder keys_;
    // Each setting combo's list item as last picked or set, by its index in the layout.
    std::map<std::size_t, LRESULT> comboItems_;
    std::set<std::size_t> listShown_;  // the combos whose list is open or closing
    std::array<WheelTurns, layout::kControls.size()> wheels_{};  // each combo's wheel turns
    static constexpr UINT kListClosed = WM_APP + 1;              // a combo's list has closed
    static constexpr UINT kCommitted = WM_APP + 2;  // an input method's commit is whole
    bool quitOnDestroy_ = true;  // false while the destructor takes the window down
};

// DispatchFormMessage handles one message as the window's loop does: the dialog keys (Tab,
// Shift+Tab) through IsDialogMessageW, everything else translated and dispatched.
void DispatchFormMessage(HWND form, MSG& message);

// RunMessageLoop runs until WM_QUIT and gives back the exit code it carries.
int RunMessageLoop(HWND form);

}  // namespace win32
