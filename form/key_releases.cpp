/*
 * Pairs each key release with its remembered press, and decides from where that press went whether
 * the release counts.
 */
#include "key_releases.h"

bool ReleaseRuns(KeyPress press, bool autoRepeat, int& owed) {
    if (autoRepeat || press == KeyPress::Elsewhere) return false;
    if (press == KeyPress::None && owed > 0) {
        --owed;
        return false;
    }
    return true;
}

KeyPress KeyPresses::Released(int key) {
    const auto pressed = presses_.find(key);
    if (pressed == presses_.end()) return KeyPress::None;
    // Read before the erase, which invalidates the iterator.
    const bool inForm = pressed->second.inForm;
    presses_.erase(pressed);
    return inForm ? KeyPress::InForm : KeyPress::Elsewhere;
}

bool KeyPresses::HeldIn(int control) const {
    // Presses stored without a control carry this same value and must not match.
    if (control == kNoControl) return false;
    for (const auto& [key, press] : presses_) {
        if (press.control == control) return true;
    }
    return false;
}
