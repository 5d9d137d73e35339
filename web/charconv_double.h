#pragma once

// The double overloads of std::to_chars and std::from_chars for the web build, whose libc++
// (13, with emscripten 3.1.6) declares neither. Forced into every file of the web build with
// -include; each half switches itself off for the libc++ that has it (to_chars from 14,
// from_chars from 20). They go through snprintf and strtod of emscripten's C library, which
// convert exactly in the C locale, so the results are the ones the native build gets.

#include <charconv>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 20000

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace zelmo_web_charconv {

// Copies `text` (without its NUL) into [first, last), or reports that it does not fit.
inline std::to_chars_result Put(char* first, char* last, const char* text, std::size_t length) {
    if (static_cast<std::size_t>(last - first) < length) return {last, std::errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, std::errc{}};
}

// "inf", "-inf", "nan" or "-nan", as the other standard libraries write them.
inline std::to_chars_result PutNonFinite(char* first, char* last, double value) {
    const char* text =
        std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : (value < 0 ? "-inf" : "inf");
    return Put(first, last, text, std::strlen(text));
}

// printf's conversion of `value` with the conversion `letter` ('e', 'f' or 'g') and `precision`.
inline std::string Printf(double value, char letter, int precision) {
    const char format[] = {'%', '.', '*', letter, '\0'};
    const int length = std::snprintf(nullptr, 0, format, precision, value);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, precision, value);
    text.pop_back();
    return text;
}

// The significant digits of a decimal in "d.ddde±x" form and its exponent.
struct Decimal {
    std::string digits;
    int exponent;
};
inline Decimal Split(const std::string& sci) {
    Decimal d{{}, 0};
    const std::size_t e = sci.find('e');
    for (std::size_t i = 0; i < e; ++i) {
        if (sci[i] >= '0' && sci[i] <= '9') d.digits += sci[i];
    }
    d.exponent = std::atoi(sci.c_str() + e + 1);
    return d;
}

inline bool ReadsBackAs(const Decimal& d, double magnitude) {
    const std::string text =
        d.digits + "e" + std::to_string(d.exponent - static_cast<int>(d.digits.size()) + 1);
    return std::strtod(text.c_str(), nullptr) == magnitude;
}

// The next decimal of the same length above (step +1) or below (-1), or false at the edge.
inline bool Step(Decimal& d, int step) {
    std::string& s = d.digits;
    int i = static_cast<int>(s.size()) - 1;
    if (step > 0) {
        while (i >= 0 && s[static_cast<std::size_t>(i)] == '9')
            s[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            s.insert(0, 1, '1');
            s.pop_back();
            ++d.exponent;
        } else {
            ++s[static_cast<std::size_t>(i)];
        }
        return true;
    }
    while (i >= 0 && s[static_cast<std::size_t>(i)] == '0') s[static_cast<std::size_t>(i--)] = '9';
    if (i < 0 || (i == 0 && s[0] == '1' && s.size() > 1)) return false;
    --s[static_cast<std::size_t>(i)];
    return s[0] != '0';
}

// The fewest significant digits that read back as `magnitude` (finite, above 0), and of those
// the nearest. Every decimal of at most 15 digits reads back as itself from a normal double,
// so when printf's 15 digits read back, they are the shortest with their trailing zeros
// dropped; otherwise 16 or 17 digits (for a subnormal, any count from 1): printf's correctly
// rounded ones, or where those miss (the narrower gap below a power of two) the next decimal
// of the same length on the other side.
inline Decimal Shortest(double magnitude) {
    Decimal d{{}, 0};
    const bool normal = magnitude >= std::numeric_limits<double>::min();
    if (normal) {
        d = Split(Printf(magnitude, 'e', 14));
        if (ReadsBackAs(d, magnitude)) {
            while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
            return d;
        }
    }
    for (int count = normal ? 16 : 1; count <= 17; ++count) {
        d = Split(Printf(magnitude, 'e', count - 1));
        if (ReadsBackAs(d, magnitude)) return d;
        const double nearest =
            std::strtod((d.digits + "e" + std::to_string(d.exponent - count + 1)).c_str(), nullptr);
        Decimal other = d;
        if (Step(other, nearest < magnitude ? 1 : -1) && other.digits.size() == d.digits.size() &&
            ReadsBackAs(other, magnitude)) {
            return other;
        }
    }
    return d;
}

// The fixed form of the shortest digits; a whole number that they do not reach to its units is
// written out exactly, as printf's %f writes it.
inline std::string Fixed(const Decimal& d, double magnitude) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    if (d.exponent + 1 >= count) return Printf(magnitude, 'f', 0);
    const auto point = static_cast<std::size_t>(d.exponent + 1);
    return d.digits.substr(0, point) + "." + d.digits.substr(point);
}

inline std::string Scientific(const Decimal& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
    text += d.exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) text += '0';
    return text + std::to_string(magnitude);
}

}  // namespace zelmo_web_charconv

namespace std {

#if _LIBCPP_VERSION < 14000

// The shortest text that reads back as `value`: fixed or scientific, whichever is shorter,
// fixed on a tie.
inline to_chars_result to_chars(char* first, char* last, double value) {
    namespace z = zelmo_web_charconv;
    if (!std::isfinite(value)) return z::PutNonFinite(first, last, value);
    std::string text = std::signbit(value) ? "-" : "";
    if (value == 0) {
        text += '0';
    } else {
        const z::Decimal d = z::Shortest(std::fabs(value));
        const std::string fixed = z::Fixed(d, std::fabs(value));
        const std::string scientific = z::Scientific(d);
        text += scientific.size() < fixed.size() ? scientific : fixed;
    }
    return z::Put(first, last, text.data(), text.size());
}

// The shortest text in `format` that reads back as `value`: fixed (a whole number written out
// exactly) or scientific; general is the overload above.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    namespace z = zelmo_web_charconv;
    if (format == chars_format::general) return to_chars(first, last, value);
    if (format == chars_format::hex) return {last, errc::value_too_large};
    if (!std::isfinite(value)) return z::PutNonFinite(first, last, value);
    std::string text = std::signbit(value) ? "-" : "";
    if (value == 0) {
        text += format == chars_format::fixed ? "0" : "0e+00";
    } else {
        const z::Decimal d = z::Shortest(std::fabs(value));
        text += format == chars_format::fixed ? z::Fixed(d, std::fabs(value)) : z::Scientific(d);
    }
    return z::Put(first, last, text.data(), text.size());
}

// `value` with `precision` digits after the point (fixed, scientific) or significant digits
// (general), as printf's %f, %e and %g write it.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
    namespace z = zelmo_web_charconv;
    if (!std::isfinite(value)) return z::PutNonFinite(first, last, value);
    const char letter = format == chars_format::fixed        ? 'f'
                        : format == chars_format::scientific ? 'e'
                                                             : 'g';
    if (format == chars_format::hex) return {last, errc::value_too_large};
    const std::string text = z::Printf(value, letter, precision);
    return z::Put(first, last, text.data(), text.size());
}

#endif

#if _LIBCPP_VERSION < 20000

// Reads a decimal number from the start of [first, last): a '-', digits with at most one '.'
// among or after them (at least one digit), and for scientific and general an exponent, which
// scientific requires; "inf", "infinity" and "nan" in any case. Hexadecimal is not read.
// Beyond the range of a double, or a non-zero number below its smallest, is out of range and
// leaves `value` as it was.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const auto word = [&](const char* w) {
        const std::size_t n = std::strlen(w);
        if (static_cast<std::size_t>(last - p) < n) return false;
        for (std::size_t i = 0; i < n; ++i) {
            if ((p[i] | 0x20) != w[i]) return false;
        }
        return true;
    };
    if (format == chars_format::hex) return {first, errc::invalid_argument};
    if (word("nan") || word("inf")) {
        p += word("infinity") ? 8 : 3;
        const bool negative = *first == '-';
        const char c = first[negative ? 1 : 0] | 0x20;
        value = c == 'n' ? std::nan("") : HUGE_VAL;
        if (negative) value = -value;
        return {p, errc{}};
    }
    std::size_t digits = 0;
    while (p != last && *p >= '0' && *p <= '9') ++p, ++digits;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && *p >= '0' && *p <= '9') ++p, ++digits;
    }
    if (digits == 0) return {first, errc::invalid_argument};
    if (format != chars_format::fixed && p != last && (*p | 0x20) == 'e') {
        const char* e = p + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        const char* exponentDigits = e;
        while (e != last && *e >= '0' && *e <= '9') ++e;
        if (e != exponentDigits) {
            p = e;
        } else if (format == chars_format::scientific) {
            return {first, errc::invalid_argument};
        }
    } else if (format == chars_format::scientific) {
        return {first, errc::invalid_argument};
    }
    const std::string text(first, p);
    const int saved = errno;
    errno = 0;
    const double read = std::strtod(text.c_str(), nullptr);
    const bool range = errno == ERANGE && (std::isinf(read) || read == 0);
    errno = saved;
    if (range) return {p, errc::result_out_of_range};
    value = read;
    return {p, errc{}};
}

#endif

}  // namespace std

#endif
