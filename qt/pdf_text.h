#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QString>

// Qt's PDF writer gives each glyph, for copying and searching, the lowest code point that the
// font maps to it. The CJK fonts share glyphs between code points: a radical (U+2E80..U+2FDF)
// has its ideograph's, the figure dash U+2012 the en dash's, so 日, 月, 民 and 金 of a printed
// sheet would copy as the radicals ⽇, ⽉, ⺠ and ⾦, which look the same and match nothing.

// CopiedTextMap gives, for each character of `text` whose glyph in `font` the writer would
// give another code point, that code point and the character.
QHash<char16_t, char16_t> CopiedTextMap(const QFont& font, const QString& text);

// MendCopiedText puts the characters of `map` back into the text maps (ToUnicode) of a PDF, in
// place and at the same length, so that nothing else in the file moves; it gives whether it
// changed anything.
bool MendCopiedText(QByteArray& pdf, const QHash<char16_t, char16_t>& map);

// MendCopiedTextInFile does it to the PDF at `path`, drawn in the Song face from `text`; false
// when it cannot be read or written back, as a device or a pipe cannot.
bool MendCopiedTextInFile(const QString& path, const QString& text);
