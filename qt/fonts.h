#pragma once

#include <QFont>
#include <string>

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

// KeepSimplifiedForms keeps the Simplified Chinese glyph forms whatever the locale. Qt shapes
// text in the language that HarfBuzz takes from the locale's character type (LC_CTYPE) the
// first time it is asked; under zh_TW or zh_HK the Song face then draws its Traditional forms
// (the colons and full stops move to the middle, some characters change). Asked here, before
// QApplication sets the locale from the environment, HarfBuzz takes the C locale, in which the
// face draws the forms it is named for. Call it first thing in main.
void KeepSimplifiedForms();

// MissingFontMessage gives a line for stderr when none of SongFont's Chinese fonts is
// installed, naming the package that brings them; empty when one is.
std::string MissingFontMessage();
