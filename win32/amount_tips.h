#pragma once

// The tooltips of the amount boxes: a reason for "—", or a computed amount's explanation. They
// belong to the form's area under each box, since a disabled box, which is where a reason
// shows, gets no mouse messages of its own. The tooltip is made when the pointer first moves
// over a box, with the texts given until then; a start that no pointer crosses makes none.

#include <windows.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "known_field.h"

namespace win32 {

class AmountTips {
public:
    using Boxes = std::array<HWND, kAmountCount>;
    // `form` holds the boxes; `font` gives the tips' font at the form's DPI when asked.
    AmountTips(HWND form, const Boxes& boxes, std::function<HFONT()> font)
        : form_(form), boxes_(boxes), font_(std::move(font)) {}

    // The tooltip; null until the pointer has moved over a box.
    HWND Window() const { return tip_; }
    void SetText(std::size_t box, std::string_view text);

    // The form is shown now: the move the system sends for the pointer where it stands is no
    // user's.
    void Shown();
    // A message of the form's, before the form handles it: the pointer's messages are handed
    // to the tooltip, which shows and hides its tips by them; the first move over a box makes it.
    void OnFormMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Places the tips at the boxes again, at `dpi`, in the font given now.
    void Place(int dpi);

private:
    void Create(int dpi);
    void OnMouseMove(WPARAM wParam, LPARAM lParam);

    HWND form_;
    Boxes boxes_;
    std::function<HFONT()> font_;
    HWND tip_ = nullptr;
    int dpi_ = USER_DEFAULT_SCREEN_DPI;
    std::array<std::string, kAmountCount> texts_{};
    std::optional<POINT> pointerAtShow_;
};

}  // namespace win32
