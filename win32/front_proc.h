#pragma once

// A window procedure put in front of a window's own, with data of its own, both kept here in
// the program's memory. Not SetWindowSubclass: comctl32 finds a subclassed window's procedures
// with GetPropW on every message, and Wine keeps window properties in its server, so that each
// message through a subclass was a round trip to another process (some 130 of them on a typed
// key). Procedures put in front of the same window run in the reverse order of their putting,
// the last put first, as subclasses do.
//
// One rule takes a procedure away: the window's last message, WM_NCDESTROY, passed on with
// Next, removes its entry and gives the window back the procedure behind it, which then gets
// the message. A procedure passes on every message it does not answer with Next, so none has
// to take itself away.

// clang-format off
#include <windows.h>
// clang-format on

#include <map>

namespace win32 {

template <typename Data>
class FrontProcs {
public:
    struct Entry {
        WNDPROC previous = nullptr;  // the procedure this one was put in front of
        Data data{};
    };

    // Puts `proc` in front of `hwnd`'s procedure; `proc` finds `data` with Find.
    void Attach(HWND hwnd, WNDPROC proc, Data data) {
        Entry& entry = entries_[hwnd];
        entry.data = std::move(data);
        entry.previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
    }

    // The entry of `hwnd`, or null. It stays valid until the window's WM_NCDESTROY has been
    // passed on, so a procedure copies what it needs before passing on a message that may
    // destroy the window.
    Entry* Find(HWND hwnd) {
        const auto found = entries_.find(hwnd);
        return found == entries_.end() ? nullptr : &found->second;
    }

    // Hands a message to the procedure behind this one; at WM_NCDESTROY this one goes first.
    LRESULT Next(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        const auto found = entries_.find(hwnd);
        if (found == entries_.end()) return DefWindowProcW(hwnd, message, wParam, lParam);
        const WNDPROC previous = found->second.previous;
        if (message == WM_NCDESTROY) {
            entries_.erase(found);
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        }
        return CallWindowProcW(previous, hwnd, message, wParam, lParam);
    }

private:
    std::map<HWND, Entry> entries_;
};

}  // namespace win32
