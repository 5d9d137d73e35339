#pragma once

class QMenuBar;

// F10 puts `menuBar` into keyboard navigation, as Alt released alone does: its first menu is
// highlighted, the arrows move between the menus and open them, Enter chooses. F10 again, or
// Escape, leaves it. No item gains a shortcut or an access key.
void NavigateMenuBarWithF10(QMenuBar& menuBar);
