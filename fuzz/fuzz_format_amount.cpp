// FormatAmount on arbitrary doubles: the em dash or a well-formed "#,000" text of the value
// rounded half away from zero.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "number_text.h"
#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double)) return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    const std::string text = FormatAmount(value);
    FUZZ_CHECK(IsWellFormedAmount(text));
    FUZZ_CHECK((text == kNotComputable) == !std::isfinite(value));
    if (std::isfinite(value)) {
        // Read back without the commas, the text is the rounded value exactly.
        std::string digits;
        for (char c : text) {
            if (c != ',') digits += c;
        }
        FUZZ_CHECK(ReadNumber(digits) == std::fabs(std::round(value)) * (text[0] == '-' ? -1 : 1));
    }
    return 0;
}
