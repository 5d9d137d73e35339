/*
 * Turns each event into one call and keeps nothing itself: calculations get both the view and
 * CalcState, while the buttons, help and quit act on the view alone.
 */
#include "events.h"

#include "calculation.h"
#include "commands.h"

void HandleEvent(CalcState& state, FormView& view, Event event) {
    switch (event) {
        case Event::Text1KeyUp:
            // The box typed in decides the field here; the back colours are not consulted.
            return RunCalculation(state, view, KnownField::KnownIncome);
        case Event::Text2KeyUp:
            return RunCalculation(state, view, KnownField::KnownFee);
        case Event::Text3KeyUp:
            return RunCalculation(state, view, KnownField::KnownGain);
        case Event::Combo1Click:
        case Event::Combo2Click:
        case Event::Combo2KeyUp:
        case Event::Combo3Click:
        case Event::Combo3KeyUp:
            // A setting does not tell which amount is known, so Recalculate takes that from the
            // back colours SelectKnownField left.
            return Recalculate(state, view);
        case Event::Command1Click:
            return SelectKnownField(view, KnownField::KnownIncome);
        case Event::Command2Click:
            return SelectKnownField(view, KnownField::KnownFee);
        case Event::Command3Click:
            return SelectKnownField(view, KnownField::KnownGain);
        case Event::HelpClick:
            return view.ShowMessage(kAppTitle, kHelpMessage);
        case Event::QuitClick:
            return view.CloseWindow();
    }
}
