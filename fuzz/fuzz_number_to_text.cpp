// NumberToText on arbitrary doubles: plain decimals that read back as the value rounded to 15
// significant digits.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "number_text.h"
#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double)) return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    const std::string text = NumberToText(value);
    // NaN and infinities are still passed to NumberToText above, but the properties below hold for
    // finite values only.
    if (!std::isfinite(value)) return 0;

    FUZZ_CHECK(!text.empty());
    FUZZ_CHECK(text.find_first_not_of("-.0123456789") == std::string::npos);
    // Searching from index 1 lets a minus stand only at the front.
    FUZZ_CHECK(text.find('-', 1) == std::string::npos);
    FUZZ_CHECK(text != "-0");
    if (text.find('.') != std::string::npos) {
        FUZZ_CHECK(text.back() != '0' && text.back() != '.');
    }

    char rounded[64];
    // One digit before the point and 14 after make 15 significant digits: 0.1 + 0.2 becomes 0.3,
    // so the comparison below can be exact.
    std::snprintf(rounded, sizeof rounded, "%.14e", value);
    const double expected = std::strtod(rounded, nullptr);
    FUZZ_CHECK(ReadNumber(text) == expected);
    return 0;
}
