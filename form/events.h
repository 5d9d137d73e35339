#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "calc_state.h"
#include "form_view.h"

// The events the window answers, besides Load. Nothing else is wired: no Change event, no key
// of Combo1_0, no key going down, no click into an amount box, no focus move.
enum class Event {
    Text1KeyUp,
    Text2KeyUp,
    Text3KeyUp,
    Combo1Click,  // an item picked from the list; the combo's text already holds it
    Combo2Click,
    Combo2KeyUp,
    Combo3Click,
    Combo3KeyUp,
    Command1Click,
    Command2Click,
    Command3Click,
    HelpClick,
    QuitClick,
};

enum class EventKind { KeyUp, Click };

// Which control raises each event: a front-end delivers exactly these.
struct WiredEvent {
    std::string_view control;  // a name from the layout, or a menu item's
    EventKind kind;
    Event event;
};
inline constexpr std::array<WiredEvent, 13> kWiring = {{
    {"Text1", EventKind::KeyUp, Event::Text1KeyUp},
    {"Text2", EventKind::KeyUp, Event::Text2KeyUp},
    {"Text3", EventKind::KeyUp, Event::Text3KeyUp},
    {"Combo1_0", EventKind::Click, Event::Combo1Click},
    {"Combo2", EventKind::Click, Event::Combo2Click},
    {"Combo2", EventKind::KeyUp, Event::Combo2KeyUp},
    {"Combo3", EventKind::Click, Event::Combo3Click},
    {"Combo3", EventKind::KeyUp, Event::Combo3KeyUp},
    {"Command1", EventKind::Click, Event::Command1Click},
    {"Command2", EventKind::Click, Event::Command2Click},
    {"Command3", EventKind::Click, Event::Command3Click},
    {"help", EventKind::Click, Event::HelpClick},
    {"quit", EventKind::Click, Event::QuitClick},
}};

// WiredEventOf gives the event that `control` raises as `kind`, if that is wired.
constexpr std::optional<Event> WiredEventOf(std::string_view control, EventKind kind) {
    for (const WiredEvent& wired : kWiring) {
        if (wired.control == control && wired.kind == kind) return wired.event;
    }
    return std::nullopt;
}

// HandleEvent runs what `event` runs: a key release in an amount box, that box's calculation;
// a pick or key release in a setting combo, Recalculate; a button, SelectKnownField; help, the
// help message; quit, closing the window. Whatever the key was is not looked at.
void HandleEvent(CalcState& state, FormView& view, Event event);
