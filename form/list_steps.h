#pragma once

// What the keys and the wheel do in a setting combo's closed list, the same in every
// front-end, which only says which key came, what the combo's text is and which item was last
// picked, and then shows and picks the item this gives.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "key_releases.h"

// The keys and wheel turns that step a closed list. Home and End are not among them: in the
// combo's text field they move the cursor, as in any text. With Alt, Up and Down open or close
// the list instead. A wheel turn steps a list only while it has the focus (turned over another
// list, it would change a setting behind the user's back); one notch is one step, WheelUp
// turned away from the user.
enum class ListKey { Up, Down, PageUp, PageDown, WheelUp, WheelDown };

// NamedItem gives the item whose text is exactly `text`, or nullopt when it names none
// ("x" in the level list, "80.5" in the discount list).
std::optional<std::size_t> NamedItem(std::span<const std::string_view> items,
                                     std::string_view text);

// StepList gives the item that `key` takes a closed list of `count` items to, which the
// front-end writes into the combo's text and then delivers as a pick (the combo's Click); or
// nullopt when nothing changes and nothing runs. `named` is NamedItem of the combo's text,
// `picked` the item last picked from the list (by the mouse, a key or the wheel), which a list
// keeps while its text is edited, or the item its text named when the window opened.
//
// The step starts from the item the text names, and from a text that names none, from the last
// pick: Down after 中间 was picked and "x" typed gives 下限, and "80.5" typed after 100 gives
// 90 (Up 110). Starting from the first item instead would make Down from any typed text the
// second item whatever was picked, and undo the user's last choice. Without a pick, it starts
// before the first item. Up, Down and the wheel move by one item and stop at the ends; PageUp
// and PageDown go to the first and the last item (the open list shows every item, so one page
// is all of it).
//
// A text that names an item picks nothing when the step stays on it (Up on the first item). A
// text that names none is always replaced, at an end too (Up on 上限 after "x"), so that the
// field shows the item whose results are computed.
std::optional<std::size_t> StepList(ListKey key, std::size_t count,
                                    std::optional<std::size_t> named,
                                    std::optional<std::size_t> picked);

// WheelTurns adds a wheel's turns up into notches, each one step of a list (WheelUp or
// WheelDown): a notch is 120 of the toolkit's units (eighths of a degree, WHEEL_DELTA), a
// touchpad's smaller turns add up to one, and a turn back takes off what had gathered.
class WheelTurns {
public:
    static constexpr int kNotch = 120;

    // The notches `delta` completes: positive turned away from the user.
    int Add(int delta) {
        gathered_ += delta;
        const int notches = gathered_ / kNotch;
        gathered_ -= notches * kNotch;
        return notches;
    }

private:
    int gathered_ = 0;
};

// How a web page's wheel event measures its turn (WheelEvent.deltaMode, numbered as there).
enum class WheelUnit { Pixels = 0, Lines = 1, Pages = 2 };

// A web page's wheel turn of `deltaY` in `unit`, positive towards the user as a page has it, in
// WheelTurns' units (positive away from the user). A mouse's notch is 100 pixels in a browser
// that counts in pixels and 3 lines in one that counts in lines; a page counts as a notch, so
// that a wheel set to turn by screens still steps one item. A turn under half a unit is lost.
int PageWheelDelta(double deltaY, WheelUnit unit);

// A setting combo's list as a window keeps it: the item last picked (by the mouse, a key or the
// wheel, or the one its text named when the window opened), whether the list is open, and its
// wheel's turns. The front-end says what the control did and shows what this gives.
class SettingList {
public:
    SettingList(std::span<const std::string_view> items, std::string_view text)
        : items_(items), picked_(NamedItem(items, text)) {}

    std::optional<std::size_t> Picked() const { return picked_; }
    // The list opens, and is closed once what its closing brought has been handled: a pick may
    // come as it closes, and counts as one made in the open list.
    void Opened() { open_ = true; }
    void Closed() { open_ = false; }
    // Whether the list is open: `dropped`, as the control says, or not yet closed here.
    bool IsOpen(bool dropped = false) const { return dropped || open_; }

    // The item `key` steps the closed list to from the combo's text `text` (StepList), which is
    // now the pick, for the front-end to write into the text and deliver as a Click; nullopt
    // when nothing changes.
    std::optional<std::size_t> Step(ListKey key, std::string_view text) {
        const std::optional<std::size_t> to =
            StepList(key, items_.size(), NamedItem(items_, text), picked_);
        if (to) picked_ = to;
        return to;
    }
    // The notches a wheel turn of `delta` completes (WheelTurns), each a Step of WheelUp when
    // positive, else of WheelDown.
    int Turn(int delta) { return wheel_.Add(delta); }
    // The control's own selection moved to `item` (a click in the open list, an arrow key the
    // control kept): whether it is a pick (SelectionIsPick), and either way the last one now.
    bool Selected(std::size_t item, bool dropped = false) {
        const int before = picked_ ? static_cast<int>(*picked_) : -1;
        picked_ = item;
        return SelectionIsPick(IsOpen(dropped), before, static_cast<int>(item));
    }

private:
    std::span<const std::string_view> items_;
    std::optional<std::size_t> picked_;
    bool open_ = false;
    WheelTurns wheel_;
};
