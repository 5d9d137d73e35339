#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "calc_state.h"
#include "calculations.h"
#include "colour.h"
#include "known_field.h"
#include "layout.h"
#include "twips.h"

// A part of a message: text, or a link, whose text is the address it opens.
struct MessagePart {
    enum class Kind { Text, Link };
    Kind kind;
    std::string_view text;
};

// The two looks of an amount box.
enum class Look {
    ThreeD,  // sunken
    Flat,    // a thin border
};

// The calculation whose results the boxes show: which amount it read, how it reached the
// others, the working values it left and the texts it gave.
struct ShownCalculation {
    KnownField field;
    CalcSteps steps;
    CalcState state;
    CalcTexts texts;
};

// What the form's decisions need of a window. A front-end implements it over its own
// controls; `box` is an amount box, 0 to 2 for Text1 to Text3. Texts are UTF-8. Every call
// acts at once and raises no event the form answers.
class FormView {
public:
    virtual ~FormView() = default;

    // The back colour a box holds, as it was last set (never read back from pixels).
    virtual ColorValue BackColor(std::size_t box) const = 0;
    virtual std::string BoxText(std::size_t box) const = 0;
    virtual std::string ComboText(Setting setting) const = 0;

    // Shows a calculation's display text in a box, with `note` as its tooltip: why the amount
    // cannot be computed, or how it was reached (lines end with "\n").
    virtual void ShowAmount(std::size_t box, std::string_view text, std::string_view note) = 0;
    // Sets a box's text, with no tooltip.
    virtual void SetBoxText(std::size_t box, std::string_view text) = 0;
    virtual void SetEnabled(std::size_t box, bool enabled) = 0;
    virtual void SetLook(std::size_t box, Look look) = 0;
    virtual void SetBackColor(std::size_t box, ColorValue color) = 0;
    // Moves the keyboard focus into a box (enabled before).
    virtual void Focus(std::size_t box) = 0;
    // Whether a box holds the keyboard focus now.
    virtual bool HasFocus(std::size_t box) const = 0;
    // Sets the caption of Label2.
    virtual void SetNote(std::string_view note) = 0;

    // Describe sets what a screen reader says of a control after its name and role (an amount
    // box, a setting combo or a button), in its spoken form (SpokenDescription). The front-end
    // hears of it only when that differs from the control's last one (every control starts
    // with none): it then tells the screen reader, which speaks it if the control has the
    // focus, so a key that changes nothing says nothing again.
    void Describe(layout::ControlId control, std::string_view text);
    // Asks the screen reader to say a box afresh, its name and description: a button has moved
    // the focus into it before it changed what the box and the note say. The form asks it only
    // of the box that holds the focus (HasFocus): another would pull the reader away from where
    // the user is.
    virtual void AnnounceFocus(std::size_t box) = 0;

    // The size of the screen the window opens on, in twips.
    virtual TwipsSize ScreenSize() const = 0;
    // Places the window's outer frame with its top-left corner at `topLeft`, in twips from the
    // screen's origin.
    virtual void MoveWindow(TwipsPoint topLeft) = 0;
    // Shows a modal message box with one OK button, its text the parts in order, each link a
    // link that opens its address; returns when it is closed.
    virtual void ShowMessage(std::string_view title, std::span<const MessagePart> parts) = 0;
    // Closes the window, which ends the program.
    virtual void CloseWindow() = 0;

    // The calculation the boxes show, as RunCalculation left it; none before the first one and
    // after SelectKnownField has reset the boxes. The calculation sheet is made from it.
    const std::optional<ShownCalculation>& Shown() const { return shown_; }
    void SetShown(std::optional<ShownCalculation> shown) { shown_ = std::move(shown); }

protected:
    // Gives `control` its new description (through Describe, only when it changed).
    virtual void SetDescription(layout::ControlId control, std::string_view text) = 0;

private:
    std::array<std::string, layout::kControls.size()> descriptions_;  // as last described
    std::optional<ShownCalculation> shown_;
};
