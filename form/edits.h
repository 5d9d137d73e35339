#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "events.h"

// What the user's changes of a text run, besides the key releases of the wiring: the results
// follow the text, whatever changed it (a key, a paste by keyboard, mouse or menu, a drop, an
// input method's commit), and each change runs the calculation once.

// PastedText is what a paste or a drop of `text` puts into a box or a setting, each a field of
// one line. Of a text of several lines (a spreadsheet's column, "20000000\n5"), the first line
// that is not empty goes in and the rest is dropped, as a single-line field takes it: read
// whole, the lines would run together into another number (200000005). Lines end at a line
// feed, a carriage return, a vertical tab, a form feed, U+0085, U+2028 or U+2029; a line of
// spaces and tabs alone is empty. A line that is, as a whole, one number as ReadNumberStrict
// reads it (" 91,250", "1,000.5") goes in as that number without its group separators, its
// blanks and the format characters that came with it, so that a copied "91,250" reads back as
// 91250 and not as 91; any other line goes in as it is.
std::string PastedText(std::string_view text);

// EventOfEdit is the event that a change by the user of `control`'s text runs, given the new
// `text`: an amount box's or Combo2's or Combo3's key release (the calculation its keys run);
// for Combo1_0 its Click, but only when the new text names a level, so that a level typed in
// takes effect once it is whole and a half-typed one, which names none, runs nothing (it would
// carry the last result over and discount it again). Nothing for any other control.
std::optional<Event> EventOfEdit(std::string_view control, std::string_view text);

// What a mouse button pressed on an amount box does with the keyboard: the known box takes it,
// as a text box does; a computed box takes it from the control that had it and gives it to none,
// so that typing then edits nothing unseen (a setting, behind the user's back).
enum class PressOnBox { Focus, TakeAway };
constexpr PressOnBox KeyboardOnPress(bool known) {
    return known ? PressOnBox::Focus : PressOnBox::TakeAway;
}

// EditKeys keeps, for one control whose key releases run its event, whether the change a key
// made has run already, so that a key that changes the text runs the calculation once and not
// again at its release. A front-end tells it of every key going down and coming up in the
// control, of each change of the text by the user (EventOfEdit runs for every one, key or no
// key) and of the focus leaving the control, whose pending key's release goes elsewhere.
class EditKeys {
public:
    void KeyDown() { keyDown_ = true; }
    void TextChanged() {
        if (keyDown_) ranForKey_ = true;
    }
    // Whether this release runs the control's event: every release does (Shift alone, an
    // arrow key, a key pressed elsewhere), except that of a key whose change has run.
    bool KeyUp() {
        keyDown_ = false;
        const bool ran = ranForKey_;
        ranForKey_ = false;
        return !ran;
    }
    void FocusLost() { keyDown_ = ranForKey_ = false; }

private:
    bool keyDown_ = false;    // a key went down since the last release
    bool ranForKey_ = false;  // and the text it changed has run
};
