#pragma once

#include <QFont>

// SongFont gives the window's "宋体" at `points` (weight 400, no italic, underline or
// strikeout), with installed Simplified Chinese fonts behind it for the characters it lacks:
// Song-style ones first, then sans ones. "宋体" itself is used where it is installed. The font
// names only families that are installed (all of its candidates where none is). Points of 0
// keep the platform's own size. Every text of the program is in it, the menus, tooltips and
// message box too: a second Chinese face would cost its own font file in memory.
QFont SongFont(double points);

// InkLift gives how many pixels the ink of `sample` in `font` lies below the middle of the
// font's line box. The CJK fonts have a tall ascent, so a line edit, which centres the line
// box, draws their characters and digits low and, in a tight box, cuts their feet; lifting
// the text by this much centres the ink instead.
int InkLift(const QFont& font, const QString& sample);
