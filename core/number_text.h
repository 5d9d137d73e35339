#pragma once

#include <optional>
#include <string>
#include <string_view>

// Conversions between typed texts (UTF-8) and doubles. None of them looks at the C locale.
//
// Both readers treat the forms a Chinese input method types like their ASCII forms: the
// full-width digits U+FF10..U+FF19, U+FF0B plus, U+FF0D minus, U+FF0E full stop and
// U+FF0C comma; the ideographic full stop U+3002 is a decimal point and U+2212 a minus sign.
// The Unicode spaces (no-break, ideographic, the typographic spaces U+2000..U+200A and
// others) are blanks, and the format characters that copied text carries unseen (zero-width
// spaces and joiners U+200B..U+200D, the direction marks and embeddings U+200E, U+200F,
// U+202A..U+202E, U+2066..U+2069, the word joiner, the byte-order mark U+FEFF, the soft hyphen)
// are passed over as if they were not there.

// ReadNumber reads the number at the start of `text`: an optional sign, digits, optionally a
// full stop and more digits. Blanks (space, tab, line feed, carriage return, the Unicode
// spaces) are ignored wherever they stand, so "1 000" reads 1000. Reading stops at the first
// character that cannot continue the number ("12abc" is 12, "1,000" is 1, "1e5" is 1); a text with
// no leading number reads 0. The value is correctly rounded; beyond the range of a double it is
// plus or minus infinity. Never fails.
double ReadNumber(std::string_view text);

// ReadNumberStrict accepts a text that is one number as a whole: optional blanks (space, tab,
// the Unicode spaces) at both ends, an optional sign, an integer part of plain digits or of digits
// grouped by commas in threes ("12,345"), and an optional full stop with digits; at least one
// digit. Anything else, and a number beyond the range of a double, gives nullopt.
std::optional<double> ReadNumberStrict(std::string_view text);

// NumberToText writes `value` rounded to 15 significant digits in plain decimal notation
// (never an exponent), without trailing zeros or a trailing full stop, with "-" before a
// negative value; negative zero is "0". ReadNumber reads the value back rounded to 15
// significant digits. Infinities and NaN come out as "inf", "-inf" and "nan".
std::string NumberToText(double value);

// ShortestText writes `value` with the fewest significant digits that read back (ReadNumber)
// as the same double: in plain decimal notation, padded with zeros, from 1e-6 on and at any
// size above; below that in scientific notation ("1e-07"), as no amount is so small. Negative
// zero is "0"; infinities and NaN as NumberToText writes them.
std::string ShortestText(double value);

// RoundAmount gives the multiple of 10^-decimals nearest to `value`, ties to even. With
// decimals > 0 the value is scaled by 10^decimals in one multiplication, rounded and scaled
// back; a value that is not finite or has no fractional digits left (|value| >= 2^52) comes
// back as it is.
double RoundAmount(double value, unsigned decimals);

// The text shown in a box whose amount cannot be computed (one em dash).
inline constexpr std::string_view kNotComputable = "\u2014";

// FormatAmount gives the display text "#,000" of an amount: rounded to a whole number with
// halves away from zero, every digit written exactly, padded to at least three digits, a
// comma between groups of three, "-" only when the rounded value is not zero. A value that is
// not finite gives kNotComputable.
std::string FormatAmount(double value);
