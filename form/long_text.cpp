/*
 * Keeps one UTF-16 text with its cursor and selection, turns keys, typing, pastes, drops and
 * clicks into edits of it, and works out which part of it to lay out around the cursor. The free
 * functions are stateless: they step, classify and convert characters, and both classes build on
 * them for their positions. In LongEdit, typing, deleting, pasting and dropping end in Replace,
 * which writes the undo record; Adopt writes its own, and undo and redo pass one record between
 * two slots through Swap. In SliceView, LayOut has to run before X and PositionAt mean anything,
 * since they read the edges and origin it leaves.
 */
#include "long_text.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "edits.h"
#include "key_releases.h"

namespace long_text {
namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Both bounds are inclusive. IsWordCharacter searches the table by halves, so the ranges must be
// in ascending order and must not overlap.
struct Range {
    char32_t first, last;
};
constexpr Range kWordCharacters[] = {
#include "word_characters.inc"
};

// Expects a code point up to U+10FFFF that is no surrogate; Utf8 swaps lone surrogates for U+FFFD
// before calling. U+20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The class of a character for a double-click: word, blank, or other.
enum class Kind { Word, Blank, Other };
Kind KindOf(char32_t c) {
    if (IsWordCharacter(c)) return Kind::Word;
    return IsBlank(c) ? Kind::Blank : Kind::Other;
}

}  // namespace

Slice SliceAround(std::u16string_view text, std::size_t cursor, int width) {
    cursor = std::min(cursor, text.size());
    // A negative width counts as 0, so the cast to an unsigned type cannot turn it into a huge
    // reach. With width 300 the reach is 364, and a cursor at 5000 in a text of 10000 gives [4636,
    // 5364).
    const std::size_t reach = static_cast<std::size_t>(std::max(width, 0)) + kSlack;
    std::size_t first = cursor > reach ? cursor - reach : 0;
    std::size_t last = std::min(text.size(), cursor + reach);
    // An end that falls inside a pair moves outward, so the slice takes in the whole pair and may
    // be one unit longer than the reach on that side.
    if (first > 0 && IsLowSurrogate(text[first])) --first;
    if (last < text.size() && IsLowSurrogate(text[last])) ++last;
    return {first, last};
}

double CursorX(std::optional<double> wanted, double local, double lineWidth, int width,
               bool sliceAtStart, bool sliceAtEnd) {
    const double right = width - 1;
    // The x that puts the line's end exactly at the right edge. With width 201, a line of 1000 and
    // the cursor at 990 in it, that is 200 - 10 = 190.
    const double endAtRight = right - (lineWidth - local);
    // The upper bound is held at 0 or more because std::clamp needs its bounds in order, and a
    // width of 0 would make `right` negative.
    double x = std::clamp(wanted.value_or(endAtRight), 0.0, std::max(right, 0.0));
    // The start's rule comes last so that it wins when the slice holds the whole text. For a line
    // of 100 in a box of width 201 with the cursor at its end, the first rule asks for 200 and the
    // second brings it back to 100, so a short text stands at the left.
    if (sliceAtEnd) x = std::max(x, endAtRight);
    if (sliceAtStart) x = std::min(x, local);
    return x;
}

std::size_t NextPosition(std::u16string_view text, std::size_t position) {
    if (position >= text.size()) return text.size();
    ++position;
    // Landing on a low surrogate means the step stopped inside a pair, so it goes one further:
    // from 1 in a text of one letter and one pair, the result is 3.
    if (position < text.size() && IsLowSurrogate(text[position])) ++position;
    return position;
}

std::size_t PreviousPosition(std::u16string_view text, std::size_t position) {
    position = std::min(position, text.size());
    if (position == 0) return 0;
    --position;
    if (position > 0 && IsLowSurrogate(text[position])) --position;
    return position;
}

// A boundary has a character on either side, and x tells which one was hit: with the nearest
// boundary 5 at x 40, a click at 38 gives 4 and one at 42 gives 5.
std::size_t CharacterUnder(std::u16string_view text, std::size_t nearest, double nearestX,
                           double x) {
    return x < nearestX ? PreviousPosition(text, nearest) : nearest;
}

std::u16string Utf16(std::string_view text) {
    std::u16string out;
    // No byte sequence yields more units than it has bytes (four bytes give two units), so this
    // one allocation is enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The length the lead byte announces, 0 for a byte that cannot start a character. C0 and
        // C1 could start only overlong forms, and F5 and above would exceed U+10FFFF.
        const std::size_t length = lead < 0x80   ? 1
                                   : lead < 0xC2 ? 0
                                   : lead < 0xE0 ? 2
                                   : lead < 0xF0 ? 3
                                   : lead < 0xF5 ? 4
                                                 : 0;
        char32_t c = 0xFFFD;
        // A bad sequence consumes one byte, so decoding resumes at the very next one and loses no
        // valid character after it: E2 82 41 becomes U+FFFD, U+FFFD, "A".
        std::size_t used = 1;
        if (length == 1) {
            c = lead;
        } else if (length > 1 && i + length <= text.size()) {
            // The mask keeps the lead byte's payload bits: 0x1F for a length of 2, 0x0F for 3 and
            // 0x07 for 4.
            char32_t value = lead & (0x7F >> length);
            bool whole = true;
            for (std::size_t k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                whole = whole && (next & 0xC0) == 0x80;
                value = (value << 6) | (next & 0x3F);
            }
            // The smallest value that needs this length. Anything below it is an overlong form,
            // such as E0 80 80, and is refused along with encoded surrogates.
            const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
            if (whole && value >= least && value <= 0x10FFFF &&
                (value < 0xD800 || value > 0xDFFF)) {
                c = value;
                used = length;
            }
        }
        if (c >= 0x10000) {
            // The 20 bits above 0x10000 are split in two halves of ten: U+1F600 leaves 0xF600,
            // which gives D83D and DE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += used;
    }
    return out;
}

std::string Utf8(std::u16string_view text) {
    std::string out;
    // Exact for ASCII; other characters take up to three bytes for a unit, and the string then
    // grows as needed.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit < 0x80) {
            out += static_cast<char>(unit);  // the common case, kept quick for megabytes of digits
            continue;
        }
        char32_t c = unit;
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            c = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
            // The low half has been used with the high one; without this step the loop would meet
            // it again as a lone surrogate.
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

// A position inside a pair, or at a lone surrogate, gives that surrogate's own value, so callers
// that want the whole character must pass its start.
std::optional<char32_t> CodePointAt(std::u16string_view text, std::size_t position) {
    if (position >= text.size()) return std::nullopt;
    const char16_t unit = text[position];
    if (IsHighSurrogate(unit) && position + 1 < text.size() && IsLowSurrogate(text[position + 1])) {
        return 0x10000 + ((char32_t(unit) - 0xD800) << 10) +
               (char32_t(text[position + 1]) - 0xDC00);
    }
    return unit;
}

std::optional<char32_t> CodePointBefore(std::u16string_view text, std::size_t position) {
    position = std::min(position, text.size());
    if (position == 0) return std::nullopt;
    return CodePointAt(text, PreviousPosition(text, position));
}

bool IsWordCharacter(char32_t c) {
    if (c < 0x80) {  // the common case, kept quick for a word of megabytes of digits
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    }
    // Finds the first range that starts beyond `c`, which leaves the one before it as the only
    // range that can hold `c`. With ranges 10-20 and 30-40, 25 finds the second, and the first
    // ends at 20, so the answer is no. When `c` lies before the first range there is no
    // predecessor to look at.
    const auto after =
        std::upper_bound(std::begin(kWordCharacters), std::end(kWordCharacters), c,
                         [](char32_t value, const Range& r) { return value < r.first; });
    return after != std::begin(kWordCharacters) && c <= std::prev(after)->last;
}

bool IsBlank(char32_t c) {
    if (c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0xA0 || c == 0x1680 || c == 0x3000)
        return true;
    return (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F;
}

namespace {

// Moves `position` back (or on) over the code points that `inside` holds for. Words of
// megabytes are walked code unit by code unit, without building anything on the way.
// IsWordCharacter and IsBlank as the walks ask them, the ASCII case inline.
constexpr auto kWord = [](char32_t c) {
    if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return IsWordCharacter(c);
};
constexpr auto kBlank = [](char32_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || (c >= 0x80 && IsBlank(c));
};

// `position` must not exceed the text's size; the callers clamp it. `inside` gets whole code
// points, a lone surrogate as its own value, and the walk ends at the first one refused or at the
// text's start.
template <typename Inside>
std::size_t SkipBack(std::u16string_view text, std::size_t position, Inside inside) {
    while (position > 0) {
        const char16_t unit = text[position - 1];
        char32_t c = unit;
        std::size_t units = 1;
        // The pair is read backwards, low half first, and needs two units before `position`, so
        // the size check has to come before the look at position - 2.
        if (IsLowSurrogate(unit) && position >= 2 && IsHighSurrogate(text[position - 2])) {
            c = 0x10000 + ((char32_t(text[position - 2]) - 0xD800) << 10) +
                (char32_t(unit) - 0xDC00);
            units = 2;
        }
        if (!inside(c)) break;
        position -= units;
    }
    return position;
}

// The mirror of SkipBack: `position` moves past whole code points and stops before the first that
// `inside` refuses, or at the text's end.
template <typename Inside>
std::size_t SkipOn(std::u16string_view text, std::size_t position, Inside inside) {
    while (position < text.size()) {
        const char16_t unit = text[position];
        char32_t c = unit;
        std::size_t units = 1;
        if (IsHighSurrogate(unit) && position + 1 < text.size() &&
            IsLowSurrogate(text[position + 1])) {
            c = 0x10000 + ((char32_t(unit) - 0xD800) << 10) +
                (char32_t(text[position + 1]) - 0xDC00);
            units = 2;
        }
        if (!inside(c)) break;
        position += units;
    }
    return position;
}

}  // namespace

// In "foo, bar" the position 8 goes to 5, the start of "bar". From 5 the blank is skipped and the
// comma is taken alone, giving 3, and from 3 the result is 0.
std::size_t WordBefore(std::u16string_view text, std::size_t position) {
    position = SkipBack(text, std::min(position, text.size()), kBlank);
    const std::optional<char32_t> before = CodePointBefore(text, position);
    if (!before) return position;
    if (!IsWordCharacter(*before)) return PreviousPosition(text, position);
    return SkipBack(text, position, kWord);
}

// In "foo, bar" the position 0 goes to 3, before the comma, and 3 goes to 5, past the comma and
// the blank. From a blank neither branch applies and just the blanks are skipped.
std::size_t WordAfter(std::u16string_view text, std::size_t position) {
    position = std::min(position, text.size());
    const std::optional<char32_t> at = CodePointAt(text, position);
    if (at && IsWordCharacter(*at)) {
        position = SkipOn(text, position, kWord);
    } else if (at && !IsBlank(*at)) {
        position = NextPosition(text, position);
    }
    return SkipOn(text, position, kBlank);
}

Slice WordAround(std::u16string_view text, std::size_t position) {
    position = std::min(position, text.size());
    if (text.empty()) return {0, 0};
    // The text's end has no character after it, so the last one is taken: at 5 in "12 km" the
    // result is [3, 5), the "km".
    if (position == text.size()) position = PreviousPosition(text, position);
    // Within a pair, the pair's start.
    position = PreviousPosition(text, NextPosition(text, position));
    // The optional holds a value here: the text is not empty and `position` is below its size.
    const Kind kind = KindOf(*CodePointAt(text, position));
    const std::size_t next = NextPosition(text, position);
    if (kind == Kind::Other) return {position, next};
    const auto same = [kind](char32_t c) { return KindOf(c) == kind; };
    // The character at `position` already has this kind, so the walk onward starts behind it and
    // the walk back starts in front of it.
    return {SkipBack(text, position, same), SkipOn(text, next, same)};
}

std::optional<ChordKey> ChordKeyOfLetter(char letter) {
    // The two cases of an ASCII letter differ in bit 0x20 alone ('a' is 0x61, 'A' is 0x41), so
    // clearing it brings both to one label, and no other character reaches these labels.
    switch (letter & ~0x20) {  // upper case
        case 'A':
            return ChordKey::A;
        case 'C':
            return ChordKey::C;
        case 'V':
            return ChordKey::V;
        case 'X':
            return ChordKey::X;
        case 'Y':
            return ChordKey::Y;
        case 'Z':
            return ChordKey::Z;
        default:
            return std::nullopt;
    }
}

// Works in two passes: the first switch takes the keys that act with or without Ctrl, and letters
// fall through it to the second, which is reached with Ctrl held.
std::optional<EditChord> EditChordOf(ChordKey key, bool ctrl, bool shift, bool alt) {
    using Clipboard = EditChord::Clipboard;
    const auto press = [](EditKey k, bool withShift = false) {
        return EditChord{k, withShift, Clipboard::None};
    };
    const auto clip = [](Clipboard c) { return EditChord{std::nullopt, false, c}; };
    if (alt) return std::nullopt;
    switch (key) {
        case ChordKey::Left:
            return press(ctrl ? EditKey::WordLeft : EditKey::Left, shift);
        case ChordKey::Right:
            return press(ctrl ? EditKey::WordRight : EditKey::Right, shift);
        case ChordKey::Home:
            return press(EditKey::Home, shift);
        case ChordKey::End:
            return press(EditKey::End, shift);
        case ChordKey::Backspace:
            // Shift is left out here, so Shift+Backspace deletes as Backspace does.
            return press(ctrl ? EditKey::WordBackspace : EditKey::Backspace);
        case ChordKey::Delete:
            // Ctrl is asked before Shift, so Ctrl+Shift+Delete deletes a word and does not cut.
            if (ctrl) return press(EditKey::WordDelete);
            return shift ? clip(Clipboard::Cut) : press(EditKey::Delete);
        case ChordKey::Insert:
            if (shift && !ctrl) return clip(Clipboard::Paste);
            if (ctrl && !shift) return clip(Clipboard::Copy);
            return std::nullopt;
        default:
            break;
    }
    if (!ctrl) return std::nullopt;  // a letter typed
    switch (key) {
        case ChordKey::A:
            if (shift) return std::nullopt;
            return press(EditKey::SelectAll);
        case ChordKey::C:
            return clip(Clipboard::Copy);
        case ChordKey::V:
            return clip(Clipboard::Paste);
        case ChordKey::X:
            return clip(Clipboard::Cut);
        case ChordKey::Y:
            return press(EditKey::Redo);
        case ChordKey::Z:
            return press(shift ? EditKey::Redo : EditKey::Undo);
        default:
            return std::nullopt;
    }
}

// The view points into text_ and holds until the next change of the text, so a cut must hand it on
// before it erases.
std::u16string_view LongEdit::Selected() const {
    return std::u16string_view(text_).substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

// Moves back only between two true halves of a pair; a lone low surrogate is a character of its
// own here, and the position before it stands.
std::size_t LongEdit::Snap(std::size_t position) const {
    position = std::min(position, text_.size());
    if (position > 0 && position < text_.size() && IsLowSurrogate(text_[position]) &&
        IsHighSurrogate(text_[position - 1])) {
        --position;
    }
    return position;
}

void LongEdit::SetText(std::u16string text, std::optional<std::size_t> cursor) {
    text_ = std::move(text);
    // Snap reads text_, so the new text has to be in place first. A cursor beyond the end is
    // brought to the end.
    anchor_ = cursor_ = Snap(cursor.value_or(text_.size()));
    undo_.reset();
    redo_.reset();
    Trim();
}

// The margin keeps ordinary edits from reallocating: a text of 1000 units may hold room for 6096
// before it is shrunk.
void LongEdit::Trim() {
    // A string keeps its capacity when it shrinks: 20 MB for a text that was 10 MiB.
    if (text_.capacity() > 2 * text_.size() + kLongText) text_.shrink_to_fit();
}

// Takes `to` as it is, so callers pass a boundary within the text. Without `extend` the anchor
// follows the cursor and the selection closes; a move that changes neither reports None.
Change LongEdit::Move(std::size_t to, bool extend) {
    const std::size_t anchor = extend ? anchor_ : to;
    if (anchor == anchor_ && to == cursor_) return Change::None;
    anchor_ = anchor;
    cursor_ = to;
    return Change::Selection;
}

// Expects start <= end <= the text's size. `insertion` is read after text_ may have been moved
// out, so it should not be a view into text_.
Change LongEdit::Replace(std::size_t start, std::size_t end, std::u16string_view insertion) {
    // The read-only check for typing, pasting and deleting alike. The empty case is what Backspace
    // at the text's start or Delete at its end comes to.
    if (readOnly_ || (start == end && insertion.empty())) return Change::None;
    if (std::u16string_view(text_).substr(start, end - start) == insertion) {
        // Nothing changes in the text: only the cursor goes to the insertion's end.
        return Move(start + insertion.size(), false);
    }
    // Replacing [1, 3) of "abcd" by "X" records start 1, away "bc" and here 1, with the cursor
    // after it at 2. To undo it, Swap puts "bc" over that one unit and keeps "X" with here 2.
    Record record;
    record.start = start;
    record.here = insertion.size();
    record.anchorBefore = anchor_;
    record.cursorBefore = cursor_;
    record.anchorAfter = record.cursorAfter = start + insertion.size();
    if (start == 0 && end == text_.size()) {
        record.away = std::move(text_);  // the whole text: kept, not copied
        text_ = insertion;
    } else {
        // The outgoing text has to be copied before the replacement overwrites it.
        record.away = text_.substr(start, end - start);
        text_.replace(start, end - start, insertion);
    }
    anchor_ = cursor_ = record.cursorAfter;
    Trim();
    undo_ = std::move(record);
    // A redo record's start and length describe the text before this edit and would no longer fit
    // it.
    redo_.reset();
    return Change::Text;
}

// Its own inverse: applied twice, it restores both text and record, which is why one record serves
// undo and redo in turn. It leaves the cursor and anchor to the caller.
void LongEdit::Swap(Record& record) {
    // Taken before `away` is overwritten, because it becomes the new `here`: the length of what
    // now stands in the text.
    const std::size_t length = record.away.size();
    if (record.start == 0 && record.here == text_.size()) {
        std::swap(text_, record.away);
    } else {
        std::u16string here = text_.substr(record.start, record.here);
        text_.replace(record.start, record.here, record.away);
        record.away = std::move(here);
    }
    record.here = length;
    Trim();
}

Change LongEdit::Press(EditKey key, bool shift) {
    const std::size_t start = SelectionStart();
    const std::size_t end = SelectionEnd();
    const bool selected = HasSelection();
    switch (key) {
        case EditKey::Left:
            // With a selection and no Shift, the arrow closes the selection at its near side
            // without a further step; otherwise it steps from the cursor.
            return Move(selected && !shift ? start : PreviousPosition(text_, cursor_), shift);
        case EditKey::Right:
            return Move(selected && !shift ? end : NextPosition(text_, cursor_), shift);
        case EditKey::WordLeft:
            return Move(WordBefore(text_, cursor_), shift);
        case EditKey::WordRight:
            return Move(WordAfter(text_, cursor_), shift);
        case EditKey::Home:
            return Move(0, shift);
        case EditKey::End:
            return Move(text_.size(), shift);
        case EditKey::Backspace:
            return selected ? Replace(start, end, {})
                            : Replace(PreviousPosition(text_, cursor_), cursor_, {});
        case EditKey::Delete:
            return selected ? Replace(start, end, {})
                            : Replace(cursor_, NextPosition(text_, cursor_), {});
        case EditKey::WordBackspace:
            return selected ? Replace(start, end, {})
                            : Replace(WordBefore(text_, cursor_), cursor_, {});
        case EditKey::WordDelete:
            return selected ? Replace(start, end, {})
                            : Replace(cursor_, WordAfter(text_, cursor_), {});
        case EditKey::SelectAll:
            // Both ends are compared, so a whole selection made backwards (cursor at 0) is turned
            // round and counts as a change.
            if (anchor_ == 0 && cursor_ == text_.size()) return Change::None;
            anchor_ = 0;
            cursor_ = text_.size();
            return Change::Selection;
        case EditKey::Undo:
            if (!CanUndo()) return Change::None;
            Swap(*undo_);
            anchor_ = undo_->anchorBefore;
            cursor_ = undo_->cursorBefore;
            redo_ = std::move(undo_);
            // Moving from an optional leaves it holding a value, so without this reset CanUndo
            // would go on answering yes for an emptied record.
            undo_.reset();
            return Change::Text;
        case EditKey::Redo:
            if (!CanRedo()) return Change::None;
            Swap(*redo_);
            anchor_ = redo_->anchorAfter;
            cursor_ = redo_->cursorAfter;
            undo_ = std::move(redo_);
            // Needed for the same reason as the reset in Undo: the moved-from slot would still
            // count as a redo.
            redo_.reset();
            return Change::Text;
    }
    return Change::None;
}

Change LongEdit::Type(std::u16string_view typed) {
    return Replace(SelectionStart(), SelectionEnd(), typed);
}

// Judges by the first code point; an empty text has none and gives false.
bool Types(std::u16string_view typed) {
    const std::optional<char32_t> first = CodePointAt(typed, 0);
    return first && *first >= 0x20 && !(*first >= 0x7F && *first < 0xA0);
}

KeyEffect EffectOfKey(std::optional<ChordKey> key, bool ctrl, bool shift, bool alt, bool command,
                      std::u16string_view typed, bool characterKey) {
    using Kind = KeyEffect::Kind;
    const bool types = Types(typed);
    // Asked before the chord table and the typed text, so that an Alt command ends here and its
    // character is not typed.
    if (AltTypesNothing(alt, ctrl || command, types)) return {Kind::Nothing, std::nullopt};
    if (key) {
        // A command key is passed as Alt, which EditChordOf refuses, so Ctrl+C with the Windows
        // key held does not copy.
        if (auto chord = EditChordOf(*key, ctrl, shift, alt || command))
            return {Kind::Chord, chord};
    }
    // Ctrl and Alt together are AltGr on Windows, which types a layout's further characters.
    if (types && !command && ctrl == alt) return {Kind::Type, std::nullopt};
    const bool commands = ctrl || alt || command;
    // Ctrl+K ends as Nothing, since it is a character's key with a modifier held, while Tab or F4
    // goes back to the front-end with or without one.
    return {commands && characterKey ? Kind::Nothing : Kind::Own, std::nullopt};
}

// PastedText works on UTF-8, hence the conversion there and back; a lone surrogate in the clip
// comes out as U+FFFD.
Change LongEdit::Paste(std::u16string_view clip) { return Type(Utf16(PastedText(Utf8(clip)))); }

Change LongEdit::Drop(std::size_t position, std::u16string_view text) {
    const std::size_t at = Snap(position);
    const std::u16string pasted = Utf16(PastedText(Utf8(text)));
    // Leaves before the anchor and cursor are touched, so a refused or empty drop keeps the
    // selection.
    if (readOnly_ || pasted.empty()) return Change::None;
    const std::size_t anchor = anchor_;
    const std::size_t cursor = cursor_;
    anchor_ = cursor_ = at;
    // The range is empty, so the drop inserts and replaces nothing, the selected text included;
    // the cursor ends after what was dropped.
    const Change change = Replace(at, at, pasted);
    if (undo_ && change == Change::Text) {
        // Undone, the selection is as it was before the drop.
        undo_->anchorBefore = anchor;
        undo_->cursorBefore = cursor;
    }
    return change;
}

Change LongEdit::EraseSelection() {
    return HasSelection() ? Replace(SelectionStart(), SelectionEnd(), {}) : Change::None;
}

// The clipboard's part is asked first; `key` counts when it is None, and a chord with neither
// changes nothing.
Change LongEdit::Run(const EditChord& chord, Clipboard& clipboard) {
    using Clip = EditChord::Clipboard;
    if (chord.clipboard == Clip::Copy) return Run(EditItem::Copy, clipboard);
    if (chord.clipboard == Clip::Cut) return Run(EditItem::Cut, clipboard);
    if (chord.clipboard == Clip::Paste) return Run(EditItem::Paste, clipboard);
    return chord.key ? Press(*chord.key, chord.shift) : Change::None;
}

Change LongEdit::Run(EditItem item, Clipboard& clipboard) {
    switch (item) {
        case EditItem::Undo:
            return Press(EditKey::Undo);
        case EditItem::Redo:
            return Press(EditKey::Redo);
        case EditItem::Cut:
            // Checked before the clipboard is written, so a cut that cannot erase does not
            // overwrite what the clipboard holds.
            if (readOnly_ || !HasSelection()) return Change::None;
            clipboard.Put(Selected());
            return EraseSelection();
        case EditItem::Copy:
            if (HasSelection()) clipboard.Put(Selected());
            return Change::None;
        case EditItem::Paste: {
            if (readOnly_) return Change::None;
            const std::optional<std::u16string> clip = clipboard.Text();
            return clip ? Paste(*clip) : Change::None;
        }
        case EditItem::Delete:
            return EraseSelection();
        case EditItem::SelectAll:
            return Press(EditKey::SelectAll);
    }
    return Change::None;
}

EditState LongEdit::MenuState(bool clipboardText) const {
    EditState state;
    state.editable = !readOnly_;
    state.canUndo = CanUndo();
    state.canRedo = CanRedo();
    state.selected = HasSelection();
    // True for an empty text as well, where both sides are 0.
    state.allSelected = SelectionEnd() - SelectionStart() == text_.size();
    state.clipboardText = clipboardText;
    return state;
}

Change LongEdit::Place(std::size_t position, bool extend) { return Move(Snap(position), extend); }

// Needs no Snap, since WordAround starts from the start of a pair. The cursor lands at the word's
// end, and an empty text gives 0 for both ends.
Change LongEdit::SelectWordAt(std::size_t position) {
    const Slice word = WordAround(text_, position);
    if (anchor_ == word.first && cursor_ == word.last) return Change::None;
    anchor_ = word.first;
    cursor_ = word.last;
    return Change::Selection;
}

// The order of the two is kept, so a selection may run backwards with the cursor before the
// anchor.
Change LongEdit::Select(std::size_t anchor, std::size_t cursor) {
    anchor = Snap(anchor);
    if (anchor == anchor_ && Snap(cursor) == cursor_) return Change::None;
    anchor_ = anchor;
    cursor_ = Snap(cursor);
    return Change::Selection;
}

Change LongEdit::Adopt(std::u16string text, std::size_t anchor, std::size_t cursor) {
    if (text == text_) return Select(anchor, cursor);
    // The edit is what lies between the texts' common start and common end.
    std::size_t start = 0;
    const std::size_t shorter = std::min(text.size(), text_.size());
    while (start < shorter && text[start] == text_[start]) ++start;
    // Stopping at `shorter - start` keeps the common end from overlapping the common start. From
    // "aa" to "aaa" the start is already 2, so the tail stays 0 and the record says one unit was
    // put in at 2.
    std::size_t tail = 0;
    while (tail < shorter - start &&
           text[text.size() - 1 - tail] == text_[text_.size() - 1 - tail]) {
        ++tail;
    }
    Record record;
    record.start = start;
    // Copied while text_ is still the old text. From "abcd" to "abXd" start is 2 and tail 1, so
    // away is "c" and here is 1.
    record.away = text_.substr(start, text_.size() - tail - start);
    record.here = text.size() - tail - start;
    record.anchorBefore = anchor_;
    record.cursorBefore = cursor_;
    text_ = std::move(text);
    // Snapped after the new text is in place, because the positions given belong to it.
    anchor_ = record.anchorAfter = Snap(anchor);
    cursor_ = record.cursorAfter = Snap(cursor);
    undo_ = std::move(record);
    redo_.reset();
    Trim();
    return Change::Text;
}

// Empty edges make the next LayOut measure anew, and with no cursorX_ it has no earlier place to
// hold the cursor to.
void SliceView::Forget() {
    edges_.clear();
    sliceText_.clear();
    cursorX_.reset();
}

void SliceView::LayOut(std::u16string_view text, std::size_t cursor, int width,
                       const Measure& measure) {
    cursor = std::min(cursor, text.size());
    // Where the cursor would stand if nothing scrolled: by the last layout while the cursor is
    // still in its slice, else where the last cursor stood.
    std::optional<double> wanted;
    if (cursorX_) wanted = *cursorX_;
    if (!edges_.empty() && cursor >= slice_.first && cursor - slice_.first < edges_.size()) {
        // The old edges are read at the new cursor: with origin -10 and 48 as that position's
        // edge, the cursor would stand at 38 if the line stayed still.
        wanted = origin_ + edges_[cursor - slice_.first];
    }
    // The last slice serves, unmeasured, while its text is as it was and the cursor keeps a
    // box's width of it on each side (or reaches the text's end): a cursor moved, a selection
    // changed or a character typed far away costs no new layout.
    const auto reach = static_cast<std::size_t>(std::max(width, 0));
    // The order matters: slice_.last is checked against the text's size first, so the later index
    // and substr stay within a text that has become shorter.
    const bool kept = !edges_.empty() && slice_.last <= text.size() && cursor >= slice_.first &&
                      cursor <= slice_.last &&
                      (slice_.first == 0 || cursor - slice_.first >= reach) &&
                      (slice_.last == text.size() || slice_.last - cursor >= reach) &&
                      (slice_.last == text.size() || !IsLowSurrogate(text[slice_.last])) &&
                      text.substr(slice_.first, slice_.last - slice_.first) == sliceText_;
    if (!kept) {
        slice_ = SliceAround(text, cursor, width);
        sliceText_ = text.substr(slice_.first, slice_.last - slice_.first);
        edges_ = measure(sliceText_);
        // Brings the measure's answer to one value for each position, repeating the last one when
        // it is short, or 0 when it is empty, so that the lookups below stay in range.
        edges_.resize(slice_.last - slice_.first + 1, edges_.empty() ? 0.0 : edges_.back());
    }
    const double local = edges_[cursor - slice_.first];
    const double x = long_text::CursorX(wanted, local, edges_.back(), width, slice_.first == 0,
                                        slice_.last == text.size());
    // The origin is rounded to a whole pixel first and the cursor's x is computed from it, so the
    // cursor agrees with the text drawn from Origin() and with X().
    origin_ = static_cast<int>(std::lround(x - local));
    cursorX_ = static_cast<int>(std::lround(origin_ + local));
}

int SliceView::X(std::size_t position) const {
    if (edges_.empty()) return origin_;
    position = std::clamp(position, slice_.first, slice_.last);
    return static_cast<int>(std::lround(origin_ + edges_[position - slice_.first]));
}

std::size_t SliceView::PositionAt(std::u16string_view text, double x) const {
    if (edges_.empty()) return std::min(slice_.first, text.size());
    const double local = x - origin_;
    // Finds the first edge at or beyond x, which needs the edges in ascending order. With edges 0,
    // 8, 16 and a local x of 11 that is 16, but 8 is nearer, so the index steps back to 1; at 12,
    // halfway, it stays at 2.
    const auto after = std::lower_bound(edges_.begin(), edges_.end(), local);
    std::size_t index = static_cast<std::size_t>(after - edges_.begin());
    if (index == edges_.size()) {
        index = edges_.size() - 1;
    } else if (index > 0 && local - edges_[index - 1] < edges_[index] - local) {
        --index;
    }
    // The text may have become shorter since the layout, so the result is held within it.
    std::size_t position = std::min(slice_.first + index, text.size());
    if (position > 0 && position < text.size()) {
        // A position at a boundary goes back and on to itself; one inside a pair goes to the
        // pair's start and then past its end. Position 0 is kept out because it would come back as
        // the next one.
        position = NextPosition(text, PreviousPosition(text, position));
    }
    return position;
}

}  // namespace long_text
