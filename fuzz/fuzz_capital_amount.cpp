// CapitalAmount on arbitrary doubles: capitals exactly when the value rounds to less than a
// trillion yuan, made only of the numerals and units, and worth the value rounded to the fen.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "capital_amount.h"
#include "properties.h"

namespace {

constexpr std::string_view kDigits[] = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};

// What a capitals text is worth, in fen, or nullopt when it holds anything else. Each character is
// three bytes of UTF-8.
std::optional<std::int64_t> Worth(std::string_view text) {
    bool negative = false;
    std::int64_t total = 0, section = 0, number = 0, fen = 0;
    for (std::size_t at = 0; at + 3 <= text.size(); at += 3) {
        const std::string_view c = text.substr(at, 3);
        int digit = -1;
        for (int d = 0; d < 10; ++d) {
            if (c == kDigits[d]) digit = d;
        }
        if (digit >= 0) {
            number = digit;
        } else if (c == "负" && at == 0) {
            negative = true;
        } else if (c == "拾" || c == "佰" || c == "仟") {
            section += number * (c == "拾" ? 10 : c == "佰" ? 100 : 1000);
            number = 0;
        } else if (c == "万") {
            total += (section + number) * 10'000;
            section = number = 0;
        } else if (c == "亿") {
            total = (total + section + number) * 100'000'000;
            section = number = 0;
        } else if (c == "元") {
            total += section + number;
            section = number = 0;
        } else if (c == "角") {
            fen += number * 10;
            number = 0;
        } else if (c == "分") {
            fen += number;
            number = 0;
        } else if (c != "整") {
            return std::nullopt;
        }
    }
    if (text.size() % 3 != 0) return std::nullopt;
    const std::int64_t worth = total * 100 + fen;
    return negative ? -worth : worth;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double)) return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    const std::optional<std::string> capitals = CapitalAmount(value);
    // Below a trillion less half a fen there are capitals; from a trillion on there are none
    // (between the two, the rounding decides).
    if (std::isfinite(value) && std::fabs(value) < 999'999'999'999.99) FUZZ_CHECK(capitals);
    if (!std::isfinite(value) || std::fabs(value) >= 1e12) FUZZ_CHECK(!capitals);
    if (!capitals) return 0;
    const std::optional<std::int64_t> worth = Worth(*capitals);
    FUZZ_CHECK(worth);
    // The value to the fen, within the rounding of its double.
    const double fen = value * 100;
    FUZZ_CHECK(std::fabs(double(*worth) - fen) <= 0.5 + std::fabs(fen) * 1e-15);
    return 0;
}
