// The editing rule of every box and setting, whatever its text's length: keys, word edges by
// code point, the one undo and one redo record, the paste rule on every path; and for a long
// text the slice laid out around the cursor, where the cursor stands, and the slice a view
// hit-tests.

#include "long_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using long_text::Slice;

TEST(LongText, slice_reaches_past_the_box_and_never_splits_a_pair) {
    const std::u16string digits(100000, u'7');
    struct Case {
        std::size_t cursor;
        int width;
        std::size_t first, last;
    };
    const Case cases[] = {
        {50000, 500, 50000 - 564, 50000 + 564},
        {10, 500, 0, 10 + 564},             // the start is in reach
        {99990, 500, 99990 - 564, 100000},  // and the end
        {200000, 0, 100000 - 64, 100000},   // a cursor past the end stands at it
    };
    for (const Case& c : cases) {
        const Slice slice = long_text::SliceAround(digits, c.cursor, c.width);
        EXPECT_EQ(slice.first, c.first) << c.cursor;
        EXPECT_EQ(slice.last, c.last) << c.cursor;
    }
    // A pair of surrogates (U+1F600) across either edge is taken whole.
    std::u16string pairs;
    for (int i = 0; i < 1000; ++i) pairs += u"\U0001F600";
    for (std::size_t cursor : {std::size_t{1000}, std::size_t{1001}}) {
        const Slice slice = long_text::SliceAround(pairs, cursor, 36);
        EXPECT_EQ(slice.first % 2, 0U) << cursor;
        EXPECT_EQ(slice.last % 2, 0U) << cursor;
        EXPECT_LE(slice.first, cursor - 100);
        EXPECT_GE(slice.last, cursor + 99);
    }
}

TEST(LongText, cursor_scrolls_only_as_far_as_it_must) {
    struct Case {
        const char* what;
        std::optional<double> wanted;
        double local, lineWidth;
        bool atStart, atEnd;
        double x;
    };
    // A text area 100 pixels wide: x runs 0 to 99.
    const Case cases[] = {
        {"first layout: the end at the right, at most", std::nullopt, 900, 1000, false, true, 0},
        {"first layout, cursor well inside", std::nullopt, 980, 1000, false, true, 79},
        {"stays where it stood", 40.0, 500, 1000, false, false, 40},
        {"kept inside on the left", -30.0, 500, 1000, false, false, 0},
        {"kept inside on the right", 130.0, 500, 1000, false, false, 99},
        {"no gap after the end", 40.0, 990, 1000, false, true, 89},
        {"no gap before the start", 40.0, 10, 1000, true, false, 10},
    };
    for (const Case& c : cases) {
        const double x =
            long_text::CursorX(c.wanted, c.local, c.lineWidth, 100, c.atStart, c.atEnd);
        EXPECT_DOUBLE_EQ(x, c.x) << c.what;
    }
}

TEST(LongText, moves_by_whole_characters) {
    const std::u16string text = u"1\U0001F6002";  // 1, a pair, 2
    EXPECT_EQ(long_text::NextPosition(text, 1), 3U);
    EXPECT_EQ(long_text::PreviousPosition(text, 3), 1U);
    EXPECT_EQ(long_text::NextPosition(text, 4), 4U);
    EXPECT_EQ(long_text::PreviousPosition(text, 0), 0U);
    EXPECT_TRUE(long_text::IsLong(4097));
    EXPECT_FALSE(long_text::IsLong(4096));
}

}  // namespace

namespace {

using long_text::Change;
using long_text::EditKey;
using long_text::LongEdit;

// A box's state written as its text with `|` at the cursor and `^` at the anchor when
// something is selected: "1^23|4" has "23" selected, the cursor after it.
LongEdit Box(std::u16string_view written) {
    std::u16string text;
    std::size_t cursor = 0;
    std::optional<std::size_t> anchor;
    for (char16_t c : written) {
        if (c == u'|') {
            cursor = text.size();
        } else if (c == u'^') {
            anchor = text.size();
        } else {
            text += c;
        }
    }
    LongEdit box;
    box.SetText(text, cursor);
    if (anchor) box.Select(*anchor, cursor);
    return box;
}

std::string Written(const LongEdit& box) {
    std::u16string written;
    const std::u16string& text = box.Text();
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (box.HasSelection() && i == box.Anchor()) written += u'^';
        if (i == box.Cursor()) written += u'|';
        if (i < text.size()) written += text[i];
    }
    return long_text::Utf8(written);
}

TEST(LongEdit, each_key_moves_or_edits_by_whole_characters) {
    const struct Case {
        std::u16string_view before;
        EditKey key;
        bool shift;
        const char* after;
    } cases[] = {
        // Moves; with Shift the anchor stays, without one a selection collapses to its side.
        {u"12|34", EditKey::Left, false, "1|234"},
        {u"1^23|4", EditKey::Left, false, "1|234"},
        {u"1^23|4", EditKey::Right, false, "123|4"},
        {u"12|34", EditKey::Left, true, "1|2^34"},
        {u"1^23|4", EditKey::Left, true, "1^2|34"},
        {u"12|34", EditKey::Home, true, "|12^34"},
        {u"|1234", EditKey::End, false, "1234|"},
        {u"12|34", EditKey::Home, false, "|1234"},
        // A surrogate pair is one step.
        {u"a𠀀|b", EditKey::Left, false, "a|𠀀b"},
        {u"a|𠀀b", EditKey::Right, true, "a^𠀀|b"},
        // Word moves: past the blanks, then a word or one other character.
        {u"foo bar|", EditKey::WordLeft, false, "foo |bar"},
        {u"foo bar |", EditKey::WordLeft, false, "foo |bar "},
        {u"foo, |", EditKey::WordLeft, false, "foo|, "},
        {u"|foo bar", EditKey::WordRight, false, "foo |bar"},
        {u"|, foo", EditKey::WordRight, false, ", |foo"},
        {u"|foo bar", EditKey::WordRight, true, "^foo |bar"},
        {u"20\u3000万|", EditKey::WordLeft, false, "20\u3000|万"},  // an ideographic space
        // Deleting: the selection, else a character or a word.
        {u"12|34", EditKey::Backspace, false, "1|34"},
        {u"1^23|4", EditKey::Backspace, false, "1|4"},
        {u"a𠀀|", EditKey::Backspace, false, "a|"},
        {u"|𠀀a", EditKey::Delete, false, "|a"},
        {u"|", EditKey::Backspace, false, "|"},
        {u"foo bar|", EditKey::WordBackspace, false, "foo |"},
        {u"foo  |", EditKey::WordBackspace, false, "|"},
        {u"a+|", EditKey::WordBackspace, false, "a|"},
        {u"1^23|4", EditKey::WordBackspace, false, "1|4"},
        {u"|foo bar", EditKey::WordDelete, false, "|bar"},
        {u"12|34", EditKey::SelectAll, false, "^1234|"},
        // Letters and digits of any plane are word characters, a pair never split.
        {u"20000 𠀀𠀀|", EditKey::WordBackspace, false, "20000 |"},
        {u"5 𝟘𝟙|", EditKey::WordBackspace, false, "5 |"},
        {u"|𠀀x 5", EditKey::WordDelete, false, "|5"},
        {u"评估费12元|", EditKey::WordBackspace, false, "|"},
        {u"a\u0301b|", EditKey::WordLeft, false, "|a\u0301b"},  // a combining mark
    };
    for (const Case& c : cases) {
        LongEdit box = Box(c.before);
        box.Press(c.key, c.shift);
        EXPECT_EQ(Written(box), c.after) << long_text::Utf8(c.before) << " key " << int(c.key);
    }
}

TEST(LongEdit, the_chords_of_every_front_end) {
    using long_text::ChordKey;
    using Clipboard = long_text::EditChord::Clipboard;
    const struct Case {
        ChordKey key;
        bool ctrl, shift;
        std::optional<EditKey> edit;
        bool moveShift;
        Clipboard clipboard;
    } cases[] = {
        {ChordKey::Left, false, true, EditKey::Left, true, Clipboard::None},
        {ChordKey::Right, true, true, EditKey::WordRight, true, Clipboard::None},
        {ChordKey::Home, true, false, EditKey::Home, false, Clipboard::None},
        {ChordKey::Backspace, true, false, EditKey::WordBackspace, false, Clipboard::None},
        {ChordKey::Backspace, false, true, EditKey::Backspace, false, Clipboard::None},
        {ChordKey::Delete, true, false, EditKey::WordDelete, false, Clipboard::None},
        {ChordKey::Delete, false, true, std::nullopt, false, Clipboard::Cut},
        {ChordKey::Insert, false, true, std::nullopt, false, Clipboard::Paste},
        {ChordKey::Insert, true, false, std::nullopt, false, Clipboard::Copy},
        {ChordKey::A, true, false, EditKey::SelectAll, false, Clipboard::None},
        {ChordKey::Z, true, false, EditKey::Undo, false, Clipboard::None},
        {ChordKey::Z, true, true, EditKey::Redo, false, Clipboard::None},
        {ChordKey::Y, true, false, EditKey::Redo, false, Clipboard::None},
        {ChordKey::V, true, false, std::nullopt, false, Clipboard::Paste},
        {ChordKey::X, true, false, std::nullopt, false, Clipboard::Cut},
    };
    for (const Case& c : cases) {
        const auto chord = long_text::EditChordOf(c.key, c.ctrl, c.shift, false);
        ASSERT_TRUE(chord.has_value()) << int(c.key) << c.ctrl << c.shift;
        EXPECT_EQ(chord->key, c.edit) << int(c.key) << c.ctrl << c.shift;
        EXPECT_EQ(chord->shift, c.moveShift) << int(c.key) << c.ctrl << c.shift;
        EXPECT_EQ(chord->clipboard, c.clipboard) << int(c.key) << c.ctrl << c.shift;
    }
    // The table's letters, whatever their case.
    EXPECT_EQ(long_text::ChordKeyOfLetter('z'), ChordKey::Z);
    EXPECT_EQ(long_text::ChordKeyOfLetter('V'), ChordKey::V);
    EXPECT_FALSE(long_text::ChordKeyOfLetter('B'));
    EXPECT_FALSE(long_text::ChordKeyOfLetter('!'));
    // Chords that edit nothing: a letter typed, Alt with any key, Insert alone.
    EXPECT_FALSE(long_text::EditChordOf(ChordKey::Z, false, false, false));
    EXPECT_FALSE(long_text::EditChordOf(ChordKey::A, false, true, false));
    EXPECT_FALSE(long_text::EditChordOf(ChordKey::Left, false, false, true));
    EXPECT_FALSE(long_text::EditChordOf(ChordKey::Insert, false, false, false));
}

TEST(LongEdit, what_a_key_press_does_in_every_front_end) {
    using long_text::ChordKey;
    using Kind = long_text::KeyEffect::Kind;
    const struct Case {
        std::optional<ChordKey> key;
        bool ctrl, shift, alt, command;
        std::u16string_view typed;
        bool characterKey;
        Kind kind;
    } cases[] = {
        {ChordKey::A, false, false, false, false, u"a", true, Kind::Type},
        {std::nullopt, false, false, false, false, u"\U00020000", false, Kind::Type},
        {ChordKey::A, true, false, false, false, u"\x01", true, Kind::Chord},
        {ChordKey::Left, true, true, false, false, u"", false, Kind::Chord},
        {ChordKey::A, false, false, true, false, u"a", true, Kind::Nothing},  // Alt+A
        {std::nullopt, true, false, true, false, u"@", true, Kind::Type},     // AltGr on Windows
        {std::nullopt, true, false, false, false, u"\x0b", true, Kind::Nothing},  // Ctrl+K
        {std::nullopt, false, false, false, true, u"", true, Kind::Nothing},      // Super+K
        {std::nullopt, false, false, false, false, u"\t", false, Kind::Own},      // Tab
        {std::nullopt, false, false, false, false, u"\r", false, Kind::Own},      // Return
        {std::nullopt, false, false, false, false, u"\x85", false, Kind::Own},    // a C1 control
        {std::nullopt, false, false, true, false, u"", false, Kind::Own},         // Alt+Down
        {ChordKey::Left, false, false, true, false, u"", false, Kind::Own},       // Alt+Left
    };
    for (const Case& c : cases) {
        const long_text::KeyEffect effect = long_text::EffectOfKey(
            c.key, c.ctrl, c.shift, c.alt, c.command, c.typed, c.characterKey);
        EXPECT_EQ(effect.kind, c.kind) << long_text::Utf8(c.typed) << c.ctrl << c.alt;
        EXPECT_EQ(effect.chord.has_value(), c.kind == Kind::Chord);
    }
}

TEST(LongEdit, one_undo_and_one_redo_record) {
    LongEdit box = Box(u"1^23|4");
    EXPECT_FALSE(box.CanUndo());
    EXPECT_EQ(box.Type(u"x"), Change::Text);
    EXPECT_EQ(Written(box), "1x|4");
    EXPECT_EQ(box.Press(EditKey::Undo), Change::Text);
    EXPECT_EQ(Written(box), "1^23|4");                  // the selection as it was
    EXPECT_EQ(box.Press(EditKey::Undo), Change::None);  // one record: a second undo does nothing
    EXPECT_EQ(box.Press(EditKey::Redo), Change::Text);
    EXPECT_EQ(Written(box), "1x|4");
    EXPECT_EQ(box.Press(EditKey::Redo), Change::None);
    EXPECT_EQ(box.Press(EditKey::Undo), Change::Text);  // a redone edit can be undone again
    EXPECT_TRUE(box.CanRedo());
    box.Press(EditKey::End);  // a move keeps both records
    EXPECT_TRUE(box.CanRedo());
    box.Press(EditKey::Backspace);  // a new edit forgets the redo
    EXPECT_EQ(Written(box), "123|");
    EXPECT_FALSE(box.CanRedo());
    EXPECT_EQ(box.Press(EditKey::Redo), Change::None);
    box.Press(EditKey::Undo);
    EXPECT_EQ(Written(box), "1234|");

    // Each key is an edit of its own: undo takes back the last one.
    box.Type(u"5");
    box.Type(u"6");
    box.Press(EditKey::Undo);
    EXPECT_EQ(Written(box), "12345|");

    // The program's own text forgets both.
    box.SetText(u"9");
    EXPECT_FALSE(box.CanUndo());
    EXPECT_FALSE(box.CanRedo());
    EXPECT_EQ(Written(box), "9|");
}

TEST(LongEdit, pastes_and_drops_follow_the_paste_rule_and_read_only_edits_nothing) {
    LongEdit box = Box(u"^12|");
    EXPECT_EQ(box.Paste(u"91,250"), Change::Text);
    EXPECT_EQ(Written(box), "91250|");
    EXPECT_EQ(box.Drop(0, u" 1,000 "), Change::Text);
    EXPECT_EQ(Written(box), "1000|91250");
    box.Press(EditKey::Undo);
    EXPECT_EQ(Written(box), "91250|");  // undone, the cursor where it was before the drop
    box.Press(EditKey::Redo);
    EXPECT_EQ(Written(box), "1000|91250");
    EXPECT_EQ(box.Paste(u"90%"), Change::Text);  // not one number: as it is
    EXPECT_EQ(Written(box), "100090%|91250");
    EXPECT_EQ(box.Paste(u""), Change::None);

    LongEdit computed = Box(u"1^23|4");
    computed.SetReadOnly(true);
    for (const EditKey key : {EditKey::Backspace, EditKey::WordDelete, EditKey::Undo}) {
        EXPECT_EQ(computed.Press(key), Change::None) << int(key);
    }
    EXPECT_EQ(computed.Type(u"x"), Change::None);
    EXPECT_EQ(computed.Paste(u"5"), Change::None);
    EXPECT_EQ(computed.Drop(0, u"5"), Change::None);
    EXPECT_EQ(computed.EraseSelection(), Change::None);
    EXPECT_EQ(computed.Press(EditKey::Left), Change::Selection);  // it still moves
    EXPECT_EQ(Written(computed), "1|234");
}

TEST(LongEdit, clicks_double_clicks_and_the_toolkits_own_edits) {
    struct Case {
        std::u16string_view text;
        std::size_t at;
        const char* after;
    };
    // A double-click selects a run of word characters, or of blanks, or one other character.
    const Case words[] = {
        {u"12 345", 4, "12 ^345|"},
        {u"12 345", 6, "12 ^345|"},  // at the end: the last word
        {u"12  345", 3, "12^  |345"},
        {u"1,5", 1, "1^,|5"},
        {u"a𠀀b c", 2, "^a𠀀b| c"},  // within a pair: the pair's word
        {u"", 0, "|"},
    };
    for (const Case& c : words) {
        LongEdit box = Box(c.text);
        box.SelectWordAt(c.at);
        EXPECT_EQ(Written(box), c.after) << long_text::Utf8(c.text) << " at " << c.at;
    }

    // The character under the pointer: the nearest position's, or the one's before it when the
    // pointer is left of that position.
    EXPECT_EQ(long_text::CharacterUnder(u"a𠀀b", 3, 30.0, 31.0), 3U);
    EXPECT_EQ(long_text::CharacterUnder(u"a𠀀b", 3, 30.0, 29.0), 1U);  // a pair is one
    EXPECT_EQ(long_text::CharacterUnder(u"a𠀀b", 0, 0.0, -4.0), 0U);

    LongEdit box = Box(u"a𠀀b|");
    box.Place(2);  // within the pair: before it
    EXPECT_EQ(Written(box), "a|𠀀b");
    box.Place(4, true);
    EXPECT_EQ(Written(box), "a^𠀀b|");
    box.Select(0, 99);
    EXPECT_EQ(Written(box), "^a𠀀b|");

    // A toolkit's own edit is one edit, undone whole.
    box = Box(u"20|00");
    EXPECT_EQ(box.Adopt(u"20五00", 3, 3), Change::Text);
    EXPECT_EQ(Written(box), "20五|00");
    box.Press(EditKey::Undo);
    EXPECT_EQ(Written(box), "20|00");
    EXPECT_EQ(box.Adopt(u"2000", 1, 1), Change::Selection);
}

// A clipboard of the test's own: what was put there last, which a paste reads back.
struct HeldClipboard final : long_text::Clipboard {
    std::optional<std::u16string> held;
    void Put(std::u16string_view text) override { held = std::u16string(text); }
    std::optional<std::u16string> Text() override { return held; }
};

TEST(LongEdit, menu_items_and_clipboard_chords_edit_through_the_clipboard) {
    const std::optional<std::u16string> none;
    const struct Case {
        std::u16string_view before;
        EditItem item;
        bool readOnly;
        std::optional<std::u16string> clip;  // the clipboard before
        const char* after;
        std::optional<std::u16string> clipAfter;
    } cases[] = {
        {u"1^23|4", EditItem::Cut, false, u"x", "1|4", u"23"},
        {u"12|34", EditItem::Cut, false, u"x", "12|34", u"x"},  // nothing selected: nothing put
        {u"1^23|4", EditItem::Cut, true, u"x", "1^23|4", u"x"},
        {u"1^23|4", EditItem::Copy, true, none, "1^23|4", u"23"},
        {u"12|34", EditItem::Copy, false, u"x", "12|34", u"x"},
        {u"1^23|4", EditItem::Paste, false, u"91,250", "191250|4", u"91,250"},  // the paste rule
        {u"12|34", EditItem::Paste, false, none, "12|34", none},
        {u"12|34", EditItem::Paste, true, u"5", "12|34", u"5"},
        {u"1^23|4", EditItem::Delete, false, u"x", "1|4", u"x"},
        {u"12|34", EditItem::Delete, false, u"x", "12|34", u"x"},  // no character deleted
        {u"12|34", EditItem::SelectAll, true, none, "^1234|", none},
    };
    for (const Case& c : cases) {
        LongEdit box = Box(c.before);
        box.SetReadOnly(c.readOnly);
        HeldClipboard clipboard;
        clipboard.held = c.clip;
        box.Run(c.item, clipboard);
        const std::string row = long_text::Utf8(c.before) + " item " +
                                std::to_string(static_cast<int>(c.item)) +
                                (c.readOnly ? " read-only" : "");
        EXPECT_EQ(Written(box), c.after) << row;
        EXPECT_EQ(clipboard.held, c.clipAfter) << row;
    }

    // The chords go the same ways: Shift+Delete cuts, Ctrl+V pastes by the rule, the menu's
    // undo and redo take back and make again the paste, Ctrl+Z the last edit.
    using long_text::ChordKey;
    LongEdit box = Box(u"1^23|4");
    HeldClipboard clipboard;
    EXPECT_EQ(box.Run(*long_text::EditChordOf(ChordKey::Delete, false, true, false), clipboard),
              Change::Text);
    EXPECT_EQ(clipboard.held, u"23");
    clipboard.held = u" 1,000";
    box.Run(*long_text::EditChordOf(ChordKey::V, true, false, false), clipboard);
    EXPECT_EQ(Written(box), "11000|4");
    EXPECT_EQ(box.Run(EditItem::Undo, clipboard), Change::Text);
    EXPECT_EQ(Written(box), "1|4");
    box.Run(EditItem::Redo, clipboard);
    EXPECT_EQ(Written(box), "11000|4");
    box.Run(*long_text::EditChordOf(ChordKey::Z, true, false, false), clipboard);
    EXPECT_EQ(Written(box), "1|4");
}

TEST(LongEdit, the_menu_state_is_the_boxs_as_it_stands) {
    LongEdit box = Box(u"1^23|4");
    EditState state = box.MenuState(true);
    EXPECT_TRUE(state.editable && state.selected && state.clipboardText);
    EXPECT_FALSE(state.allSelected || state.canUndo || state.canRedo);
    box.Type(u"5");
    box.Press(EditKey::Undo);
    state = box.MenuState(false);
    EXPECT_TRUE(state.canRedo);
    EXPECT_FALSE(state.canUndo || state.clipboardText);
    EXPECT_FALSE(EditItemEnabled(EditItem::Paste, state));
    box.Press(EditKey::SelectAll);
    EXPECT_TRUE(box.MenuState(false).allSelected);
    EXPECT_TRUE(Box(u"|").MenuState(false).allSelected);  // nothing to select
    box.SetReadOnly(true);
    state = box.MenuState(true);
    EXPECT_FALSE(state.editable || state.canRedo);
    EXPECT_FALSE(EditItemEnabled(EditItem::Cut, state));
    EXPECT_TRUE(EditItemEnabled(EditItem::Copy, state));
}

TEST(LongEdit, an_edit_of_megabytes_costs_what_it_moves_and_gives_memory_back) {
    const std::u16string digits(std::size_t{4} << 20, u'7');
    LongEdit box;
    box.SetText(digits);
    box.Type(u"5");
    EXPECT_EQ(box.Text().size(), digits.size() + 1);
    box.Press(EditKey::Undo);
    EXPECT_EQ(box.Text(), digits);
    box.Press(EditKey::SelectAll);
    box.Type(u"5");
    EXPECT_EQ(long_text::Utf8(box.Text()), "5");
    EXPECT_LT(box.Text().capacity(), std::size_t{1} << 20);  // the 8 MB of the long text returned
    box.Press(EditKey::Undo);
    EXPECT_EQ(box.Text(), digits);
    EXPECT_EQ(box.SelectionEnd() - box.SelectionStart(), digits.size());
    // The record of the whole text goes back and forth as often as asked.
    for (int round = 0; round < 3; ++round) {
        box.Press(EditKey::Redo);
        EXPECT_EQ(long_text::Utf8(box.Text()), "5") << round;
        box.Press(EditKey::Undo);
        EXPECT_EQ(box.Text(), digits) << round;
    }
    box.Press(EditKey::End);
    box.Press(EditKey::WordBackspace);
    EXPECT_TRUE(box.Text().empty());
    box.Press(EditKey::Undo);
    EXPECT_EQ(box.Text(), digits);
}

TEST(LongEdit, utf8_and_utf16_round_trip_and_bad_bytes_become_replacement_characters) {
    EXPECT_EQ(long_text::Utf16("9𠀀。"), u"9𠀀。");
    EXPECT_EQ(long_text::Utf8(u"9𠀀。"), "9𠀀。");
    EXPECT_EQ(long_text::Utf16("a\xFF"
                               "b\xE4\xB8"),
              u"a\uFFFDb\uFFFD\uFFFD");
    EXPECT_EQ(long_text::Utf16("\xC0\x80\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
    const char16_t lone[] = {u'a', 0xD840, u'b', 0xDC00};
    EXPECT_EQ(long_text::Utf8({lone, 4}), "a\uFFFDb\uFFFD");
}

TEST(SliceView, places_the_slice_and_hit_tests_by_whole_characters) {
    // Every code unit 10 pixels wide, a text area 100 wide.
    int measured = 0;
    const auto measure = [&measured](std::u16string_view slice) {
        ++measured;
        std::vector<double> edges;
        for (std::size_t i = 0; i <= slice.size(); ++i) edges.push_back(10.0 * double(i));
        return edges;
    };
    const std::u16string digits(100000, u'7');
    long_text::SliceView view;
    view.LayOut(digits, digits.size(), 100, measure);
    EXPECT_EQ(view.slice().last, digits.size());
    EXPECT_EQ(view.CursorX(), 99);  // a text newly given: its end at the right
    EXPECT_EQ(view.PositionAt(digits, 99), digits.size());
    EXPECT_EQ(view.PositionAt(digits, 58), digits.size() - 4);
    // Left moves the cursor on screen, not the text, until it reaches the left.
    view.LayOut(digits, digits.size() - 1, 100, measure);
    EXPECT_EQ(view.CursorX(), 89);
    // A box's width of the slice is left on each side: the slice serves unmeasured.
    const int before = measured;
    view.LayOut(digits, digits.size() - 2, 100, measure);
    EXPECT_EQ(measured, before);
    EXPECT_EQ(view.CursorX(), 79);
    // A change of its text is measured anew, wherever the cursor stands.
    std::u16string changed = digits;
    changed[digits.size() - 1] = u'5';
    view.LayOut(changed, digits.size() - 1, 100, measure);
    EXPECT_EQ(measured, before + 1);
    view.LayOut(digits, digits.size() - 50, 100, measure);
    EXPECT_EQ(view.CursorX(), 0);
    EXPECT_EQ(view.X(digits.size() - 49), 10);
    // Home: the slice at the start, the text's start at the left.
    view.LayOut(digits, 0, 100, measure);
    EXPECT_EQ(view.slice().first, 0U);
    EXPECT_EQ(view.Origin(), 0);
    EXPECT_EQ(view.PositionAt(digits, -30), 0U);
    view.Forget();
    view.LayOut(digits, 0, 100, measure);
    EXPECT_EQ(view.CursorX(), 0);

    std::u16string pairs;
    for (int i = 0; i < 1000; ++i) pairs += u"𠀀";
    view.Forget();
    view.LayOut(pairs, pairs.size(), 100, measure);
    for (int x = 0; x < 100; x += 3) {
        EXPECT_EQ(view.PositionAt(pairs, x) % 2, 0U) << x;  // never inside a pair
    }
}

}  // namespace
