#pragma once

// Where each key the form's loop takes went down, for the form's rule of which releases run
// (form/key_releases.h), and whether the menu key came up alone. Not a keyboard hook, which
// would see the keys of every loop: under Wine each of its calls is three requests to the
// server. Around a loop of another's that takes the keyboard (a menu, the menu bar, the message
// box), the keyboard's state is read as it begins and ends: a key that went down in there
// counts as pressed elsewhere, one that came up in there is forgotten.

#include <windows.h>

#include <array>
#include <map>

#include "key_releases.h"

namespace win32 {

class KeyRecorder {
public:
    // Before the form's loop dispatches `message`, and after it. A key that `clicksButton`
    // (Enter or Space on one of the form's buttons) is the button's: its release in the box
    // the click focused runs nothing.
    void Before(const MSG& message, bool clicksButton);
    void After(const MSG& message);

    // Where the press of `key`, whose release the form has now, went; None when no press came.
    KeyPress TakeRelease(WPARAM key);
    // The keyboard went to another program: the keys held down come up there.
    void Forget() { presses_.Forget(); }

    void BeginOtherLoop();
    void EndOtherLoop();

    // Whether the key now coming up is Alt or F10 released alone, with no other key or button
    // pressed while it was held: only then does it open the menu bar. A combo box takes
    // Alt+Down for itself, so the system's own record of "Alt alone" never sees the Down.
    bool MenuKeyCameUpAlone() const { return menuKeyAlone_; }

private:
    KeyPresses presses_;
    std::map<WPARAM, KeyPress> releasing_;    // where the press of each key now coming up went
    int otherLoops_ = 0;                      // another's loops running now
    std::array<BYTE, 256> keysBeforeLoop_{};  // the keyboard as the outermost began
    MenuBarKeys menuBar_;                     // the form's rule of the menu bar's keys
    bool menuKeyAlone_ = false;               // a menu key's release is being handled, alone
};

}  // namespace win32
