#pragma once

// KeepScreenReaderOnTheFocus stops the amount boxes from telling a screen reader of text and
// cursor changes while they do not have the focus. A button empties its box before moving the
// focus into it, and a reader that hears of an edit in a box that has the focus by the time it
// looks takes the box for its focus silently; the focus event that follows then says nothing,
// and the user never hears which amount is known. The boxes that do not have the focus are
// disabled ones the reader cannot reach by focus, and it reads their texts afresh when it
// visits them. Other events, and every handler installed before it, still get everything else.
void KeepScreenReaderOnTheFocus();
