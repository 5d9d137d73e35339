#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "number_text.h"

// A property that does not hold is a finding: say which and stop, so that libFuzzer keeps the
// input.
#define FUZZ_CHECK(condition)                                                                     \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (0)

// A display text is the em dash or -?[0-9]{1,3}(,[0-9]{3})* with at least three digits and
// no minus before an all-zero amount.
inline bool IsWellFormedAmount(std::string_view text) {
    if (text == kNotComputable) return true;
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    std::size_t digits = 0;
    std::size_t group = 0;
    bool nonZero = false;
    bool grouped = false;
    for (char c : text) {
        if (c == ',') {
            if (group == 0 || group > 3 || (grouped && group != 3)) return false;
            grouped = true;
            group = 0;
        } else if (c >= '0' && c <= '9') {
            ++digits;
            ++group;
            nonZero = nonZero || c != '0';
        } else {
            return false;
        }
    }
    if (group == 0 || group > 3 || (grouped && group != 3)) return false;
    return digits >= 3 && (!negative || nonZero);
}
