#pragma once

// The editing of a single-line text box (an amount box, a setting's field), the same in every
// front-end whatever the text's length: what a key, a paste, a drop or a click does to the
// text, the cursor and the selection, the one undo and one redo record, and, for a text too
// long for a toolkit's line edit to lay out whole on every key (a paste of megabytes), the
// slice around the cursor that a view lays out and paints, placed so that the cursor stays
// where it stood on screen. A front-end turns its own events into these calls and paints
// what they leave; it decides nothing about the text.
//
// The text is UTF-16, as every front-end's toolkit holds it, and positions count its code
// units, so that a toolkit's own positions pass through unchanged; but every position the
// model gives or keeps stands between two code points: a move, a word's edge, a click's place
// or a selection never splits a surrogate pair, and a pair is one step of the cursor.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menus.h"

namespace long_text {

// Texts longer than this, in UTF-16 code units, are too long for a toolkit's line edit to lay
// out on every key: a view paints them by the slice around the cursor (SliceView).
inline constexpr std::size_t kLongText = 4096;

inline bool IsLong(std::size_t length) { return length > kLongText; }

// The part of a text that is laid out: [first, last).
struct Slice {
    std::size_t first = 0;
    std::size_t last = 0;
};

// Characters laid out on each side of the cursor beyond the box's width in pixels: a
// character is at least a pixel wide (combining marks aside), so the slice fills the box.
inline constexpr std::size_t kSlack = 64;

// SliceAround gives the slice of `text` around `cursor` for a box `width` pixels wide: up to
// width + kSlack code units on each side, never splitting a surrogate pair.
Slice SliceAround(std::u16string_view text, std::size_t cursor, int width);

// Where the cursor stands in a box, given as x in pixels from the left of the text area.
// `wanted` is where it stood before (as the last layout puts its new position, or where the
// last cursor was drawn), none before any layout; `local` is the cursor's x within the
// slice's line and `lineWidth` that line's width; `width` the text area's. The text scrolls
// only as far as it must to keep the cursor inside; the text's end never leaves a gap at the
// right (when the slice reaches it), nor its start at the left. Before any layout the text's
// end stands at the right, as in a line edit just given its text.
double CursorX(std::optional<double> wanted, double local, double lineWidth, int width,
               bool sliceAtStart, bool sliceAtEnd);

// The position after and before `position`, a whole character away (a surrogate pair is
// one).
std::size_t NextPosition(std::u16string_view text, std::size_t position);
std::size_t PreviousPosition(std::u16string_view text, std::size_t position);

// CharacterUnder gives where the character under x stands, for a double-click: `nearest` is
// the position nearest x, at `nearestX`; the one before it when x is left of that.
std::size_t CharacterUnder(std::u16string_view text, std::size_t nearest, double nearestX,
                           double x);

// Utf16 and Utf8 convert between the model's text and the form's. A byte that starts no
// UTF-8 character becomes U+FFFD, as does a lone surrogate in the other direction.
std::u16string Utf16(std::string_view text);
std::string Utf8(std::u16string_view text);

// The code point at `position` and the one before it (none at the ends).
std::optional<char32_t> CodePointAt(std::u16string_view text, std::size_t position);
std::optional<char32_t> CodePointBefore(std::u16string_view text, std::size_t position);

// IsWordCharacter gives whether `c` is part of a word for the word keys and a double-click: a
// letter, a combining mark or a number of any plane (Unicode's L*, M* and N*), a CJK
// ideograph among them.
bool IsWordCharacter(char32_t c);
// IsBlank gives whether `c` separates words: a space (U+0020, U+3000, U+00A0 and the rest of
// Unicode's Zs) or a tab, line or page break.
bool IsBlank(char32_t c);

// WordBefore gives where Ctrl+Left moves to, and what Ctrl+Backspace deletes back to, from
// `position`: past the blanks before it, then past a run of word characters, or one other
// character. WordAfter is Ctrl+Right's and Ctrl+Delete's: past a run of word characters (or one
// other character), then past the blanks after it, so that the cursor stands at the next
// word's start.
std::size_t WordBefore(std::u16string_view text, std::size_t position);
std::size_t WordAfter(std::u16string_view text, std::size_t position);
// WordAround gives what a double-click at `position` selects: the run of word characters, or
// of blanks, that the character after `position` (the one before, at the text's end) belongs
// to, or that character alone.
Slice WordAround(std::u16string_view text, std::size_t position);

// The keys the model answers. Shift with a move key moves the selection's end; the front-end
// says which of its keys is which (Ctrl+Left is WordLeft, Ctrl+Z Undo, Ctrl+Y and
// Ctrl+Shift+Z Redo, ...). Any other key is the front-end's (Tab, Up and Down in a list).
enum class EditKey {
    Left,           // a character back, or a selection's start
    Right,          // a character on, or a selection's end
    WordLeft,       // WordBefore
    WordRight,      // WordAfter
    Home,           // the text's start
    End,            // the text's end
    Backspace,      // the selection, or the character before the cursor
    Delete,         // the selection, or the character after it
    WordBackspace,  // the selection, or back to WordBefore
    WordDelete,     // the selection, or on to WordAfter
    SelectAll,
    Undo,
    Redo,
};

// The keys of the chord table, as a front-end names them from its own key codes.
enum class ChordKey { Left, Right, Home, End, Backspace, Delete, Insert, A, C, V, X, Y, Z };

// ChordKeyOfLetter gives the key of the chord table that is letter `letter`, upper or lower
// case; none for another character.
std::optional<ChordKey> ChordKeyOfLetter(char letter);

// What a chord does in a box or a setting: a key of the model (Shift held for a move), or the
// clipboard's copy, cut or paste, which the front-end makes with the model's selection.
struct EditChord {
    enum class Clipboard { None, Copy, Cut, Paste };
    std::optional<EditKey> key;
    bool shift = false;
    Clipboard clipboard = Clipboard::None;
};

// EditChordOf gives what `key` does with Ctrl, Shift and Alt held as given, the same in every
// front-end: Ctrl with an arrow moves by words, Ctrl+Backspace and Ctrl+Delete delete them,
// Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, Shift+Delete cuts, Shift+Insert pastes,
// Ctrl+Insert copies. None for a chord that edits nothing (Alt with any key, a letter without
// Ctrl), which the front-end hands on as it would any other key.
std::optional<EditChord> EditChordOf(ChordKey key, bool ctrl, bool shift, bool alt);

// Whether `typed`, the text a key would type, types into a box: it starts with a character
// that is no control (C0, DEL, C1). Tab, Return and Escape give controls, as Ctrl's letters do.
bool Types(std::u16string_view typed);

// What a key press in a box or a setting does, the same in every front-end, from the key's
// chord key (none when it is none of the table's), the modifiers held (`command`: a command
// or Windows key), the text it would type, and whether it is a character's key (a letter, a
// digit, punctuation, Space). Alt with a key that types is a command, which types nothing
// (AltTypesNothing); a chord of the table edits (EditChordOf); a text that types with no Ctrl,
// Alt or command key held, or with Ctrl and Alt both (AltGr), is typed; any other character's
// key with one held edits nothing (a
// toolkit's own chords, Ctrl+K or Ctrl+U, are none of a box's); the rest (Tab, Return, F4, Up
// and Down in a list, Alt+Down) are the front-end's own.
struct KeyEffect {
    enum class Kind { Chord, Type, Nothing, Own };
    Kind kind = Kind::Own;
    std::optional<EditChord> chord;  // of Chord
};
KeyEffect EffectOfKey(std::optional<ChordKey> key, bool ctrl, bool shift, bool alt, bool command,
                      std::u16string_view typed, bool characterKey);

// What an action changed, so that the view shows it: nothing; the cursor or the selection
// only; the text, an edit by the user (which runs what an edit runs).
enum class Change { None, Selection, Text };

// The clipboard as a box's edits use it, each front-end's own: Put puts a text there, Text
// gives what it holds (none where it holds no text or cannot be read).
class Clipboard {
public:
    virtual void Put(std::u16string_view text) = 0;
    virtual std::optional<std::u16string> Text() = 0;

protected:
    ~Clipboard() = default;
};

// LongEdit holds a box's text, cursor and selection and makes every edit of them. Each key,
// paste, drop, cut or typed text is one edit; the last one can be undone, and an undone one
// redone, one record each (a new edit forgets the redo). The program's own setting of the text
// (a calculation's result, a list's pick) is no edit: it forgets both records. Every edit is
// made in place, so a key costs what it moves, not the text's length, and a record keeps only
// what its edit took out and put in.
class LongEdit {
public:
    // The text as the program sets it, the cursor at `cursor` (its end when none) and no
    // selection; both records are forgotten.
    void SetText(std::u16string text, std::optional<std::size_t> cursor = std::nullopt);
    const std::u16string& Text() const { return text_; }

    // A read-only box moves its cursor and selection but makes no edit.
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool ReadOnly() const { return readOnly_; }

    // The selection runs from the anchor to the cursor; empty when they meet.
    std::size_t Cursor() const { return cursor_; }
    std::size_t Anchor() const { return anchor_; }
    std::size_t SelectionStart() const { return std::min(anchor_, cursor_); }
    std::size_t SelectionEnd() const { return std::max(anchor_, cursor_); }
    bool HasSelection() const { return anchor_ != cursor_; }
    std::u16string_view Selected() const;

    // A key of the list above; `shift` held with it.
    Change Press(EditKey key, bool shift = false);
    // Characters typed, or an input method's commit: put over the selection as they are.
    Change Type(std::u16string_view typed);
    // A paste by key, menu or middle button: what PastedText gives of `clip` (a copied
    // "91,250" goes in as 91250), over the selection.
    Change Paste(std::u16string_view clip);
    // A drop of `text` from elsewhere at `position`: the paste rule, at that place; what was
    // selected stays.
    Change Drop(std::size_t position, std::u16string_view text);
    // The selection taken out (a cut, once the front-end has copied Selected(); the menu's
    // delete).
    Change EraseSelection();

    // A click at `position`, or (`extend`) a Shift+click or a drag to it: the cursor goes there
    // and, extending, the anchor stays.
    Change Place(std::size_t position, bool extend = false);
    // A double-click at `position`: WordAround is selected.
    Change SelectWordAt(std::size_t position);
    // The selection set by the program or an assistive tool, from `anchor` to `cursor`.
    Change Select(std::size_t anchor, std::size_t cursor);

    // What the toolkit made of the text on its own (an input method's composition ended in
    // the toolkit's field, a drag within a box moved its selection), taken as one edit.
    Change Adopt(std::u16string text, std::size_t anchor, std::size_t cursor);

    bool CanUndo() const { return undo_.has_value() && !readOnly_; }
    bool CanRedo() const { return redo_.has_value() && !readOnly_; }

    // What `chord` does (EditChordOf): a key of the list above, or the copy, cut or paste of
    // the selection through `clipboard`. Nothing selected, a copy or a cut puts nothing there;
    // a read-only box cuts nothing.
    Change Run(const EditChord& chord, Clipboard& clipboard);
    // What item `item` of the box's editing menu does: the same as the key of each.
    Change Run(EditItem item, Clipboard& clipboard);
    // What the editing menu's items act on (EditItemEnabled), as the menu opens;
    // `clipboardText` says whether the clipboard holds text.
    EditState MenuState(bool clipboardText) const;

private:
    // One edit, as it can be undone or redone: at `start` the text holds `here` code units
    // where `away` stood (what the edit took out, or once undone what it put in); the selection
    // before the edit and after it.
    struct Record {
        std::size_t start = 0;
        std::u16string away;
        std::size_t here = 0;
        std::size_t anchorBefore = 0, cursorBefore = 0;
        std::size_t anchorAfter = 0, cursorAfter = 0;
    };

    // Replaces [start, end) with `insertion` as one edit, the cursor after the insertion.
    Change Replace(std::size_t start, std::size_t end, std::u16string_view insertion);
    // Puts a record's `away` back into the text and keeps what stood there instead: an undo,
    // or a redo of an undone edit. A record of the whole text changes places with it, whatever
    // its length, without a copy.
    void Swap(Record& record);
    // Gives back the memory of a text that has become much shorter than it was.
    void Trim();
    std::size_t Snap(std::size_t position) const;
    Change Move(std::size_t to, bool extend);

    std::u16string text_;
    std::size_t anchor_ = 0;
    std::size_t cursor_ = 0;
    bool readOnly_ = false;
    std::optional<Record> undo_;
    std::optional<Record> redo_;
};

// SliceView places the slice of a long text that a view lays out in its box, and maps the
// box's x to a position within it. Before each paint the view calls LayOut with its measure of
// the slice; it then draws the slice's text from Origin(), the cursor at CursorX(), and
// hit-tests a click by PositionAt. x is in pixels from the left of the text area. The text
// scrolls only as far as it must to keep the cursor inside (CursorX above).
class SliceView {
public:
    // Measure gives, for the slice's text, the x of each of its positions from the line's
    // start: slice.size() + 1 values, the first 0, none smaller than the one before. LayOut
    // asks for it only when the slice changes; the view lays the slice out for drawing then.
    using Measure = std::function<std::vector<double>(std::u16string_view slice)>;

    void LayOut(std::u16string_view text, std::size_t cursor, int width, const Measure& measure);
    // The next layout places the text as a text newly given (its end at the right), as after
    // the program set it or the box changed its font or size.
    void Forget();

    // As last laid out: the slice, where its line starts, where the cursor stands, and a
    // position's x (one outside the slice at the slice's nearer end).
    Slice slice() const { return slice_; }
    int Origin() const { return origin_; }
    int CursorX() const { return cursorX_.value_or(0); }
    int X(std::size_t position) const;
    bool LaidOut() const { return !edges_.empty(); }
    // The position nearest `x` (never inside a surrogate pair), in the whole text.
    std::size_t PositionAt(std::u16string_view text, double x) const;

private:
    Slice slice_;
    std::u16string sliceText_;   // the slice's text when it was measured
    std::vector<double> edges_;  // the x of each position of the slice, from its line's start
    int origin_ = 0;
    std::optional<int> cursorX_;  // none before any layout
};

}  // namespace long_text
