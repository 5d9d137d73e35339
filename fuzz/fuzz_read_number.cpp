// ReadNumber and ReadNumberStrict on arbitrary bytes, invalid UTF-8 included.

#include <cmath>
#include <cstdint>
#include <string>

#include "number_text.h"
#include "properties.h"

namespace {

bool SameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

std::string WithoutGroupCommas(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ',') continue;
        if (text.substr(i, 3) == "\uFF0C") {  // full-width comma
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

// Blanks go in only next to ASCII bytes, which never sit inside a multi-byte character.
std::string WithBlanks(std::string_view text, const std::uint8_t* choice, std::size_t count) {
    // Blanks, and format characters, which read as nothing either.
    static constexpr std::string_view kBlanks[] = {" ",      "\t",     "\n",     "\r",
                                                   "\u3000", "\u00A0", "\u200B", "\uFEFF"};
    std::string out;
    std::size_t c = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool ascii_before = i == 0 || static_cast<unsigned char>(text[i - 1]) < 0x80;
        const bool ascii_after = i == text.size() || static_cast<unsigned char>(text[i]) < 0x80;
        if ((ascii_before || ascii_after) && c < count && (choice[c] & 1)) {
            out += kBlanks[(choice[c] >> 1) % std::size(kBlanks)];
        }
        ++c;
        if (i < text.size()) out += text[i];
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = ReadNumber(text);
    FUZZ_CHECK(!std::isnan(value));

    if (const auto strict = ReadNumberStrict(text)) {
        FUZZ_CHECK(std::isfinite(*strict));
        FUZZ_CHECK(SameValue(*strict, ReadNumber(WithoutGroupCommas(text))));
    }

    // The text's own bytes, read backwards, choose where blanks go.
    std::string reversed(text.rbegin(), text.rend());
    const std::string spaced =
        WithBlanks(text, reinterpret_cast<const std::uint8_t*>(reversed.data()), reversed.size());
    FUZZ_CHECK(SameValue(ReadNumber(spaced), value));
    return 0;
}
