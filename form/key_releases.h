#pragma once

#include <map>

// Which key releases count as a wired control's KeyUp, and which list selections as a setting
// combo's Click: the same for every front-end, which only says where each press went.

// Where the press of a key went.
enum class KeyPress {
    None,       // no press came: an input method took the key and said what it did by an
                // event of its own (a commit, a changed composition), or no press was seen
    InForm,     // to one of the form's own controls
    Elsewhere,  // to another window: the menu bar, a menu, a message box
};

// Whether a key release that reaches a wired control runs its handler. Not an auto-repeated
// release: a key held down comes up once. Not a key pressed elsewhere: its release ends that
// window's work (the Enter that closed the help message, the Escape that left the menu bar)
// and is no key typed into the control. Not a key no press reached while `owed`, the
// input-method events and keyless edits that came for keys whose releases may still come, is
// above zero: one is paid off. Every other release runs.
bool ReleaseRuns(KeyPress press, bool autoRepeat, int& owed);

// What an input method's event did to a wired control's text.
enum class InputMethodEdit {
    Composed,   // showed, changed or cleared its composition: nothing is the control's text yet
    Committed,  // put its text into the control
};

// What a wired control owes for edits that no key press reached: an input method's events and
// the edits that come with no key at all (a paste by the mouse, a drop). Each is owed the
// release of the key behind it, if one comes, which then runs nothing (ReleaseRuns). A key
// whose press the control gets clears the debt, so that one left by a candidate picked with
// the mouse, which has no release, cannot swallow the release of a key taken with no event of
// its own (Space in Shift+Space); so does the focus leaving.
class InputMethodDebt {
public:
    // An input method's event reached the control: whether it runs the handler. A commit runs
    // it once; a composition runs nothing, shown, changed or cleared: with no level named each
    // run discounts the fee the last one left, so a run per composing key would show in the
    // fee, and a composition given up is no edit. Either owes its key's release, unless
    // `keyOwed`: the event before was the same key's (a browser tells that a composition's last
    // change was its commit only after that change).
    bool InputMethodRuns(InputMethodEdit edit, bool keyOwed = false) {
        if (!keyOwed) ++owed_;
        return edit == InputMethodEdit::Committed;
    }
    // An edit that no key made ran the handler: the release of a key behind it runs no more.
    void EditRan() { ++owed_; }
    void KeyPressed() { owed_ = 0; }
    void FocusLost() { owed_ = 0; }
    // Whether a release that reaches the control runs its handler (ReleaseRuns).
    bool ReleaseRuns(KeyPress press, bool autoRepeat) {
        return ::ReleaseRuns(press, autoRepeat, owed_);
    }

private:
    int owed_ = 0;
};

// Whether a key with Alt held types nothing where it would type `typesCharacter` without: Alt
// with a letter is a command (Alt+F over a selected discount would make it "f"). Not with Ctrl
// or a command key held too: AltGr, which types a layout's further characters, comes as
// Ctrl+Alt on Windows.
constexpr bool AltTypesNothing(bool alt, bool ctrlOrCommand, bool typesCharacter) {
    return alt && !ctrlOrCommand && typesCharacter;
}

// Which releases take the menu bar into keyboard navigation: Alt's or F10's, pressed and
// released alone, with no other key or mouse button pressed while it was held (Alt+Down opens a
// list, Alt+F4 closes the window). A front-end tells of every key going down and coming up,
// each as the menu key it is or as another, and of every mouse button pressed.
enum class MenuKey { Other, Alt, F10 };
// Whether the press of `key` is the menu bar's rather than the focused control's, so that its
// release runs nothing there: F10's, a key of no control. Alt's is the control's, as any key.
constexpr bool MenuBarOwnsPress(MenuKey key) { return key == MenuKey::F10; }
class MenuBarKeys {
public:
    void Pressed(MenuKey key, bool autoRepeat) {
        if (key == MenuKey::Other) {
            if (held_ != MenuKey::Other) chorded_ = true;
        } else if (!autoRepeat || held_ != key) {  // a menu key held down stays alone
            held_ = key;
            chorded_ = false;
        }
    }
    void ButtonPressed() {
        if (held_ != MenuKey::Other) chorded_ = true;
    }
    // Whether this release takes the menu bar: a menu key's, held alone.
    bool Released(MenuKey key) {
        if (key == MenuKey::Other) return false;
        const bool alone = held_ != MenuKey::Other && !chorded_;
        held_ = MenuKey::Other;
        return alone;
    }

private:
    MenuKey held_ = MenuKey::Other;  // the menu key down now
    bool chorded_ = false;           // another key or a button went down while it was held
};

// Where each key held down was pressed, for the release that follows. Keys are the front-end's
// own codes. A key held down keeps the place of its first press: the repeats of the Enter that
// closed a message box, still held, come to the form, but the key was pressed in the box.
class KeyPresses {
public:
    static constexpr int kNoControl = -1;

    // `inForm`: the press went to one of the form's own controls, and not as a key that clicks
    // a button (Enter or Space on one): a click may move the focus into a box, and the release
    // there ends the click, as one in another window ends that window's work. `control`, the
    // front-end's number for the control the press went to, is only for HeldIn.
    void Pressed(int key, bool inForm, bool repeat = false, int control = kNoControl) {
        if (!repeat || presses_.count(key) == 0) presses_[key] = {inForm, control};
    }
    // Where the key now released was pressed; the press is forgotten.
    KeyPress Released(int key);
    // Whether a key whose press went to `control` is still down: a change of the control's text
    // now is that key's, whose release will follow.
    bool HeldIn(int control) const;
    // The window lost the keyboard to another program: the keys held down come up there, and
    // the release of one that comes here later had its press unseen.
    void Forget() { presses_.clear(); }

private:
    struct Press {
        bool inForm;
        int control;
    };
    std::map<int, Press> presses_;
};

// Whether a setting combo's list selection is a pick, its Click: one made in the open list
// always (the same item again too); one made with the arrow keys in the closed list only when
// it moved to another item: Up on the first item and Down on the last pick nothing.
constexpr bool SelectionIsPick(bool listOpen, int before, int after) {
    return listOpen || before != after;
}
