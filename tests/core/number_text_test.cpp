#include "number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct ReadCase {
    const char* text;
    double value;
};

TEST(ReadNumber, ReadsTheLeadingNumber) {
    // clang-format off
    const ReadCase cases[] = {
        // No number at the start reads 0.
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {".", 0},
        {"+-5", 0},
        // Plain numbers, signs and decimals.
        {"100", 100},
        {"-3.5", -3.5},
        {"+7", 7},
        {".5", 0.5},
        {"-.25", -0.25},
        {"5.", 5},
        {"0.1", 0.1},
        // Reading stops at the first character that cannot continue the number.
        {"12abc", 12},
        {"1.2.3", 1.2},
        {"15000元", 15000},
        {"1,000,000", 1},
        {"5-3", 5},
        {"90%", 90},
        // No exponent and no radix prefix.
        {"1e5", 1},
        {"0x1A", 0},
        // Blanks are removed everywhere, so digits on both sides join up.
        {"1 000 000", 1000000},
        {" \t-\n1 2.\r5", -12.5},
        {"1\xE3\x80\x80" "000", 1000},  // ideographic space
        // Input-method forms read as ASCII.
        {"\xEF\xBC\x91\xEF\xBC\x92\xE3\x80\x82\xEF\xBC\x95", 12.5},   // １２。５
        {"\xEF\xBC\x8D\xEF\xBC\x93\xEF\xBC\x8E\xEF\xBC\x95", -3.5},   // －３．５
        {"\xE2\x88\x92" "4", -4},                                     // −4 (U+2212)
        {"\xEF\xBC\x8B" "8", 8},                                      // ＋8
        {"\xEF\xBC\x91\xEF\xBC\x8C\xEF\xBC\x90\xEF\xBC\x90\xEF\xBC\x90", 1},  // １，０００
        // Invalid UTF-8 is a character that ends the number.
        {"7\xFF" "8", 7},
        {"\xE3\x80", 0},
        {"9\xEF\xBC", 9},
        // Unicode spaces are blanks; format characters copied along are passed over.
        {"\xC2\xA0" "20000000", 20000000},                 // no-break space
        {"2\xE2\x80\xAF" "000\xE2\x80\x89" "000", 2000000},  // narrow no-break, thin space
        {"\xE2\x80\x8B" "20000000", 20000000},            // zero-width space
        {"\xE2\x80\x8F" "200\xE2\x80\x8D" "00", 20000},    // right-to-left mark, ZWJ
        {"\xE2\x80\xAE" "-5\xE2\x80\xAC", -5},          // right-to-left override, pop
        {"\xEF\xBB\xBF" "12.\xC2\xAD" "5", 12.5},        // byte-order mark, soft hyphen
        {"\xE2\x81\xA6" "7\xE2\x81\xA9", 7},            // isolates
        {"\x01" "5", 0},                                  // an ASCII control character
        {"5\xC2\xA1" "6", 5},                             // any other character ends it
        {"5\xE0\x80\x8B" "6", 5},                         // overlong, not U+200B
        // Correct rounding of long digit strings.
        {"0.1000000000000000055511151231257827", 0.1},
        {"9007199254740993", 9007199254740992.0},
    };
    // clang-format on
    for (const ReadCase& c : cases) {
        EXPECT_EQ(ReadNumber(c.text), c.value) << "text: \"" << c.text << '"';
    }
}

TEST(ReadNumber, GivesInfinityBeyondTheRangeAndZeroBelowIt) {
    const std::string huge(400, '9');
    EXPECT_EQ(ReadNumber(huge), kInf);
    // Just below and just above the half-way point past the largest double.
    const std::string zeros(292, '0');
    EXPECT_EQ(ReadNumber("17976931348623158" + zeros), std::numeric_limits<double>::max());
    EXPECT_EQ(ReadNumber("17976931348623159" + zeros), kInf);
    EXPECT_EQ(ReadNumber("-" + huge), -kInf);
    const std::string tiny = "0." + std::string(400, '0') + "1";
    EXPECT_EQ(ReadNumber(tiny), 0.0);
    EXPECT_TRUE(std::signbit(ReadNumber("-" + tiny)));
}

TEST(ReadNumberStrict, AcceptsOnlyAWholeNumber) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // clang-format off
    const Case cases[] = {
        {"90", 90},
        {" \t90\xE3\x80\x80 ", 90},  // blanks at both ends only
        {"-12.5", -12.5},
        {"+3", 3},
        {".5", 0.5},
        {"5.", 5},
        {"\xEF\xBC\x99\xEF\xBC\x90", 90},  // ９０
        {"\xE2\x88\x92" "1\xE3\x80\x82" "5", -1.5},
        // Commas group the integer part in threes.
        {"1,000", 1000},
        {"12,345,678.25", 12345678.25},
        {"999,999", 999999},
        {"1\xEF\xBC\x8C" "000", 1000},  // full-width comma
        {"\xC2\xA0" "91,250\xE3\x80\x80", 91250},   // Unicode spaces at the ends
        {"\xE2\x80\x8B\xEF\xBB\xBF" "91,\xE2\x80\x8E" "250", 91250},  // format characters
        {"91\xC2\xA0" "250", std::nullopt},         // a blank within
        {"1,00", std::nullopt},
        {"1,0000", std::nullopt},
        {"1234,567", std::nullopt},
        {",000", std::nullopt},
        {"1,", std::nullopt},
        {"1,000.5,0", std::nullopt},
        // Not a number as a whole.
        {"", std::nullopt},
        {"  ", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"90%", std::nullopt},
        {"abc", std::nullopt},
        {"9 0", std::nullopt},
        {"1e3", std::nullopt},
        {"- 5", std::nullopt},
        {"90\n", std::nullopt},
        {"\xFF" "90", std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(ReadNumberStrict(c.text), c.value) << "text: \"" << c.text << '"';
    }
}

TEST(ReadNumberStrict, FailsBeyondTheRangeOfADouble) {
    EXPECT_EQ(ReadNumberStrict(std::string(400, '9')), std::nullopt);
}

TEST(NumberToText, WritesFifteenSignificantDigitsInPlainDecimals) {
    struct Case {
        double value;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {2, "2"},
        {1.5, "1.5"},
        {1.1, "1.1"},
        {0.9, "0.9"},
        {-0.25, "-0.25"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0, "0"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.3"},
        {123456789012345678.0, "123456789012346000"},
        {1e20, "100000000000000000000"},
        {1.5e-7, "0.00000015"},
        {-1e-20, "-0.00000000000000000001"},
        {9.999999999999999e22, "100000000000000000000000"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(NumberToText(c.value), c.text) << "value: " << c.value;
    }
}

TEST(NumberToText, ReadsBackAsTheValueRoundedToFifteenDigits) {
    for (double v : {0.123456789012345678, 98765.4321098765, 1.0 / 7, -2.0 / 3, 1e-5 / 3}) {
        char rounded[40];
        std::snprintf(rounded, sizeof rounded, "%.14e", v);
        EXPECT_EQ(ReadNumber(NumberToText(v)), std::strtod(rounded, nullptr)) << "value: " << v;
    }
}

TEST(ShortestText, WritesTheFewestDigitsThatReadBackInPlainNotation) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {20000000, "20000000"},
        {0, "0"},
        {-0.0, "0"},
        {0.9, "0.9"},
        {0.05, "0.05"},
        {4106.25, "4106.25"},
        {1562.5, "1562.5"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e23, "100000000000000000000000"},
        {4.999999999999999e23, "499999999999999900000000"},
        {0.000001, "0.000001"},
        {1e-7, "1e-07"},
        {-1.5e-300, "-1.5e-300"},
        {HUGE_VAL, "inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortestText(c.value), c.text) << c.text;
        if (std::string(c.text).find_first_of("en") == std::string::npos) {
            EXPECT_EQ(ReadNumber(ShortestText(c.value)), c.value) << c.text;
        }
    }
    EXPECT_EQ(ShortestText(1e300).size(), 301u);  // every digit of the integer part, plain
}

TEST(RoundAmount, RoundsHalvesToEven) {
    struct Case {
        double value;
        unsigned decimals;
        double rounded;
    };
    // clang-format off
    const Case cases[] = {
        {0.5, 0, 0},
        {1.5, 0, 2},
        {2.5, 0, 2},
        {4.5, 0, 4},
        {1562.5, 0, 1562},
        {-2.5, 0, -2},
        {2.49, 0, 2},
        {2.51, 0, 3},
        {222222.2222, 2, 222222.22},
        {1562.5, 2, 1562.5},
        {0.125, 2, 0.12},  // 12.5 after scaling: ties to even
        {0.375, 2, 0.38},
        {-1.005, 2, -1.0},  // 1.005 is below the half in binary
        // Not finite, or no fraction left: returned as it is.
        {kInf, 2, kInf},
        {-kInf, 0, -kInf},
        {4503599627370497.0, 2, 4503599627370497.0},
        {1e300, 2, 1e300},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(RoundAmount(c.value, c.decimals), c.rounded)
            << "value: " << c.value << ", decimals: " << c.decimals;
    }
    EXPECT_TRUE(std::isnan(RoundAmount(std::nan(""), 2)));
}

TEST(FormatAmount, WritesTheDisplayText) {
    struct Case {
        double value;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        // Padding to three digits and grouping.
        {0, "000"},
        {5, "005"},
        {42, "042"},
        {999, "999"},
        {1000, "1,000"},
        {15000, "15,000"},
        {1234567, "1,234,567"},
        // Rounded to whole numbers, halves away from zero.
        {1234.4, "1,234"},
        {1234.6, "1,235"},
        {1562.5, "1,563"},
        {2.5, "003"},
        {-2.5, "-003"},
        {0.49999999999999994, "000"},
        // Negative values; no sign when the rounded value is zero.
        {-5, "-005"},
        {-1500, "-1,500"},
        {-0.4, "000"},
        {-0.0, "000"},
        // Every digit written exactly.
        {1e20, "100,000,000,000,000,000,000"},
        {9007199254740993.0, "9,007,199,254,740,992"},
        {1180591620717411303424.0, "1,180,591,620,717,411,303,424"},
        // Not finite.
        {kInf, "\u2014"},
        {-kInf, "\u2014"},
        {std::nan(""), "\u2014"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(FormatAmount(c.value), c.text) << "value: " << c.value;
    }
    const std::string max = FormatAmount(std::numeric_limits<double>::max());
    EXPECT_EQ(max.substr(0, 8), "179,769,");
    EXPECT_EQ(max.size(), 309 + 102);
}

// Numbers must not follow the C locale: a comma-decimal locale changes nothing.
TEST(NumberText, IgnoresTheCLocale) {
    const char* comma = nullptr;
    // The last name is the Windows C runtime's, which has its locales built in.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "German_Germany.1252"}) {
        if (std::setlocale(LC_ALL, name)) {
            comma = name;
            break;
        }
    }
    if (!comma) GTEST_SKIP() << "no comma-decimal locale installed";
    EXPECT_EQ(ReadNumber("1.5"), 1.5);
    EXPECT_EQ(ReadNumber("1,5"), 1);
    EXPECT_EQ(ReadNumberStrict("1,500.5"), 1500.5);
    EXPECT_EQ(NumberToText(0.9), "0.9");
    EXPECT_EQ(FormatAmount(1234567), "1,234,567");
    std::setlocale(LC_ALL, "C");
}

}  // namespace
