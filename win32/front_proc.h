#pragma once

// A window procedure put in front of a window's own, with data of its own, both kept here in
// the program's memory. Not SetWindowSubclass: comctl32 finds a subclassed window's procedures
// with GetPropW on every message, and Wine keeps window properties in its server, so that each
// message through a subclass was a round trip to another process (some 130 of them on a typed
// key). Procedures put in front of the same window run in the reverse order of their putting,
// the last put first, as subclasses do.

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
        entry.data = data;
        entry.previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
    }

    // The entry of `hwnd`, or null. It stays valid until the window's WM_NCDESTROY, so a
    // procedure copies what it needs before handling a message that may destroy the window.
    const Entry* Find(HWND hwnd) const {
        const auto found = entries_.find(hwnd);
        return found == entries_.end() ? nullptr : &found->second;
    }

    // The window's last message: its entry goes, and the procedure before this one takes it.
    LRESULT Detach(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        const auto found = entries_.find(hwnd);
        if (found == entries_.end()) return DefWindowProcW(hwnd, message, wParam, lParam);
        const WNDPROC previous = found->second.previous;
        entries_.erase(found);
        return CallWindowProcW(previous, hwnd, message, wParam, lParam);
    }

private:
    std::map<HWND, Entry> entries_;
};

// The procedure before `entry`'s; a window with no entry (a message after its last) gets the
// default handling.
template <typename Entry>
LRESULT CallPrevious(const Entry* entry, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (entry == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    return CallWindowProcW(entry->previous, hwnd, message, wParam, lParam);
}

}  // namespace win32
