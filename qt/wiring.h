#pragma once

#include "calc_state.h"
#include "form_view.h"

class QWidget;

// Wire delivers the events of the form's wiring table to HandleEvent, finding each control in
// `window` by its name: KeyUp is a key release that is not an auto-repeat, or a Chinese input
// method's commit of a key it took, once for each key whether or not its release follows (a
// changed composition runs nothing); Click is activated of a combo box (a pick from its list,
// whose text then holds the item), clicked of a button, triggered of a menu item. `state` and
// `view` must outlive the window's controls.
void Wire(QWidget& window, CalcState& state, FormView& view);
