#include "number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

namespace {

// One character of a typed text, mapped to the ASCII character it reads as. Input-method forms
// map to their ASCII forms and the Unicode spaces to a space; the format characters that
// copied text carries unseen (zero-width spaces and joiners, direction marks and embeddings,
// the byte-order mark, the soft hyphen) map to kPassOver. Any other character that is not
// ASCII maps to '\0', which continues nothing. Invalid UTF-8 is such a character, one byte at a
// time.
struct Symbol {
    char ascii;
    std::size_t length;
};

// Read as nothing at all: neither a blank nor an end of the number.
constexpr char kPassOver = '\x01';

// What a character from U+0080 on reads as: a blank (' '), kPassOver, or '\0'.
char ReadAsOfCodePoint(char32_t c) {
    if (c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
        c == 0x3000 || c == 0x85) {
        return ' ';
    }
    if (c == 0xAD || c == 0x61C || c == 0x180E || (c >= 0x200B && c <= 0x200F) ||
        (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) ||
        (c >= 0x2066 && c <= 0x206F) || c == 0xFEFF) {
        return kPassOver;
    }
    return '\0';
}

inline Symbol NextSymbol(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const auto continuation = [&](std::size_t i) {
        return pos + i < text.size() && (byte(i) & 0xC0) == 0x80;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead == kPassOver ? '\0' : static_cast<char>(lead), 1};
    if (lead >= 0xC2 && lead <= 0xDF && continuation(1)) {
        return {ReadAsOfCodePoint(char32_t(lead & 0x1F) << 6 | (byte(1) & 0x3F)), 2};
    }
    if (lead >= 0xE0 && lead <= 0xEF && continuation(1) && continuation(2)) {
        const char32_t c =
            char32_t(lead & 0x0F) << 12 | char32_t(byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
        if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) return {'\0', 1};  // overlong, surrogate
        if (c == 0x3002) return {'.', 3};                                 // 。
        if (c == 0x2212) return {'-', 3};                                 // −
        // U+FF0B..U+FF19 are the full-width forms of '+' .. '9', in ASCII order.
        if (c >= 0xFF0B && c <= 0xFF19) return {static_cast<char>('+' + (c - 0xFF0B)), 3};
        return {ReadAsOfCodePoint(c), 3};
    }
    return {'\0', 1};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Appends the decimal point to a number being built, with a 0 before it when no integer digit
// came first (".5" is 0.5).
void AppendPoint(std::string& number) {
    if (number.empty() || number == "-") number += '0';
    number += '.';
}

// Converts a normalised number ("-", digits, optionally "." and digits, at least one digit) to
// a double, correctly rounded. Beyond the range of a double it is infinity; below the smallest
// subnormal it is zero; both keep the sign.
double ConvertDigits(const std::string& digits) {
    double value = 0;
    const char* first = digits.data();
    const char* last = first + digits.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        const bool negative = digits.front() == '-';
        bool large = false;
        for (const char* p = first + (negative ? 1 : 0); p != last && *p != '.'; ++p) {
            if (*p != '0') large = true;
        }
        const double magnitude = large ? HUGE_VAL : 0.0;
        return negative ? -magnitude : magnitude;
    }
    (void)end;
    return value;
}

constexpr bool IsTrimBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

double ReadNumber(std::string_view text) {
    // The number as from_chars wants it: no '+', and a '.' only when digits follow it.
    std::string number;
    enum class Stage { Sign, Integer, Fraction } stage = Stage::Sign;
    bool anyDigit = false;
    bool pendingPoint = false;
    number.reserve(text.size() + 2);
    for (std::size_t pos = 0; pos < text.size();) {
        const Symbol s = NextSymbol(text, pos);
        pos += s.length;
        const char c = s.ascii;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == kPassOver) continue;
        if (IsDigit(c)) {
            if (stage == Stage::Sign) stage = Stage::Integer;
            if (pendingPoint) {
                AppendPoint(number);
                pendingPoint = false;
            }
            number += c;
            anyDigit = true;
            // The ASCII digits that follow in one run, at once: long pasted texts are mostly these.
            std::size_t run = pos;
            while (run < text.size() && IsDigit(text[run])) ++run;
            number.append(text.data() + pos, run - pos);
            pos = run;
        } else if ((c == '+' || c == '-') && stage == Stage::Sign) {
            if (c == '-') number += '-';
            stage = Stage::Integer;
        } else if (c == '.' && stage != Stage::Fraction) {
            stage = Stage::Fraction;
            pendingPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit) return 0;
    return ConvertDigits(number);
}

std::optional<double> ReadNumberStrict(std::string_view text) {
    // Map the whole text first, so that the grammar below sees ASCII only.
    std::string mapped;
    mapped.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Symbol s = NextSymbol(text, pos);
        pos += s.length;
        // A character with no ASCII reading can never be part of a number.
        if (s.ascii == '\0') return std::nullopt;
        if (s.ascii != kPassOver) mapped += s.ascii;
    }
    std::size_t begin = 0;
    std::size_t end = mapped.size();
    while (begin < end && IsTrimBlank(mapped[begin])) ++begin;
    while (end > begin && IsTrimBlank(mapped[end - 1])) --end;

    std::string number;
    std::size_t i = begin;
    if (i < end && (mapped[i] == '+' || mapped[i] == '-')) {
        if (mapped[i] == '-') number += '-';
        ++i;
    }
    // Integer part: plain digits, or a group of one to three digits followed by ",ddd" groups.
    std::size_t digitsInGroup = 0;
    bool grouped = false;
    bool anyDigit = false;
    for (; i < end && mapped[i] != '.'; ++i) {
        const char c = mapped[i];
        if (IsDigit(c)) {
            number += c;
            ++digitsInGroup;
            anyDigit = true;
            if (grouped && digitsInGroup > 3) return std::nullopt;
        } else if (c == ',') {
            if (digitsInGroup == 0 || (grouped && digitsInGroup != 3) || digitsInGroup > 3) {
                return std::nullopt;
            }
            grouped = true;
            digitsInGroup = 0;
        } else {
            return std::nullopt;
        }
    }
    if (grouped && digitsInGroup != 3) return std::nullopt;
    if (i < end) {
        ++i;  // the full stop
        bool pointWritten = false;
        for (; i < end; ++i) {
            if (!IsDigit(mapped[i])) return std::nullopt;
            if (!pointWritten) {
                AppendPoint(number);
                pointWritten = true;
            }
            number += mapped[i];
            anyDigit = true;
        }
    }
    if (!anyDigit) return std::nullopt;
    const double value = ConvertDigits(number);
    if (std::isinf(value)) return std::nullopt;
    return value;
}

// Plain decimal notation of a finite, non-zero value written as to_chars's scientific form
// ("-d.ddde±x"): no exponent, no trailing zeros after the point, no point for a whole number.
std::string PlainFromScientific(std::string_view sci) {
    const bool negative = sci.front() == '-';
    const std::size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e)) {
        if (IsDigit(c)) digits += c;
    }
    int exponent = 0;
    const std::string_view exponentText = sci.substr(e + 1);
    const char* expFirst = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
    std::from_chars(expFirst, exponentText.data() + exponentText.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    // digits holds d1 d2 ... dn with the value d1.d2...dn × 10^exponent.
    std::string text = negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    } else if (exponent + 1 >= count) {
        text += digits;
        text.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        const auto point = static_cast<std::size_t>(exponent + 1);
        text += digits.substr(0, point);
        text += '.';
        text += digits.substr(point);
    }
    return text;
}

std::string NumberToText(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    if (value == 0) return "0";
    // The 15 significant digits, correctly rounded, and the exponent.
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    return PlainFromScientific({buffer, static_cast<std::size_t>(result.ptr - buffer)});
}

std::string ShortestText(double value) {
    if (!std::isfinite(value)) return NumberToText(value);
    if (value == 0) return "0";
    // The fewest digits that read back as the value, and the exponent.
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
    if (std::fabs(value) < 1e-6) return std::string(sci);
    return PlainFromScientific(sci);
}

double RoundAmount(double value, unsigned decimals) {
    if (decimals == 0) return std::nearbyint(value);
    // Beyond 2^52 every double is a whole number; scaling could only overflow.
    constexpr double kNoFraction = 4503599627370496.0;  // 2^52
    if (!std::isfinite(value) || std::fabs(value) >= kNoFraction) return value;
    double scale = 1;
    for (unsigned i = 0; i < decimals; ++i) scale *= 10;
    return std::nearbyint(value * scale) / scale;
}

std::string FormatAmount(double value) {
    if (!std::isfinite(value)) return std::string(kNotComputable);
    // Halves away from zero. Not std::round: mingw-w64's adds 0.5 first, which rounds
    // 0.49999999999999994 up to 1. The fraction value - trunc(value) is exact.
    double whole = std::trunc(value);
    if (std::fabs(value - whole) >= 0.5) whole += std::copysign(1.0, value);
    // Every digit of the whole number, exactly: up to 309 of them.
    char buffer[320];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(whole),
                                      std::chars_format::fixed, 0);
    std::string digits(buffer, result.ptr);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');

    std::string text = whole < 0 ? "-" : "";  // -0 shows no sign
    text.reserve(digits.size() + digits.size() / 3 + 1);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}
