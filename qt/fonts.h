#pragma once

#include <QFont>

// The two faces the program shows text in.
enum class Face {
    Song,     // the window's "宋体", for the form and its controls
    Desktop,  // the desktop's own font, for the menus and the message box
};

// ChineseFont gives `face` at `points` (weight 400, no italic, underline or strikeout), with
// installed Simplified Chinese fonts behind it for the characters it lacks: Song-style ones
// first for Face::Song, then sans ones. "宋体" itself is used where it is installed. The font
// names only families that are installed (all of its candidates where none is). Points of 0
// keep the desktop font's own size.
QFont ChineseFont(Face face, double points);

// InkLift gives how many pixels the ink of `sample` in `font` lies below the middle of the
// font's line box. The CJK fonts have a tall ascent, so a line edit, which centres the line
// box, draws their characters and digits low and, in a tight box, cuts their feet; lifting
// the text by this much centres the ink instead.
int InkLift(const QFont& font, const QString& sample);
