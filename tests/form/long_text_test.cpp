// The long-text rules the front-ends share: the slice laid out around the cursor, where the
// cursor stands, moves by whole characters, and a replacement in one piece.

#include "long_text.h"

#include <gtest/gtest.h>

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
        {10, 500, 0, 10 + 564},         // the start is in reach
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
        const double x = long_text::CursorX(c.wanted, c.local, c.lineWidth, 100, c.atStart, c.atEnd);
        EXPECT_DOUBLE_EQ(x, c.x) << c.what;
    }
}

TEST(LongText, moves_by_whole_characters_and_replaces_in_one_piece) {
    const std::u16string text = u"1\U0001F6002";  // 1, a pair, 2
    EXPECT_EQ(long_text::NextPosition(text, 1), 3U);
    EXPECT_EQ(long_text::PreviousPosition(text, 3), 1U);
    EXPECT_EQ(long_text::NextPosition(text, 4), 4U);
    EXPECT_EQ(long_text::PreviousPosition(text, 0), 0U);
    EXPECT_EQ(long_text::Replaced(text, 1, 3, u"9999"), u"199992");
    EXPECT_EQ(long_text::Replaced(text, 4, 4, u"5"), u"1\U0001F60025");
    EXPECT_EQ(long_text::Replaced(text, 0, 99, u""), u"");  // an end past the text stops at it
    EXPECT_TRUE(long_text::IsLong(4097));
    EXPECT_FALSE(long_text::IsLong(4096));
    EXPECT_TRUE(long_text::IsLargeEdit(4000, 97));
    EXPECT_FALSE(long_text::IsLargeEdit(4000, 96));
}

}  // namespace
