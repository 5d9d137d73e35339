#include "capital_amount.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 10> kDigits = {"零", "壹", "贰", "叁", "肆",
                                                      "伍", "陆", "柒", "捌", "玖"};
// The unit of each of the four places of a group, from the right, and of each group.
constexpr std::array<std::string_view, 4> kPlaces = {"", "拾", "佰", "仟"};
constexpr std::array<std::string_view, 3> kGroups = {"", "万", "亿"};

constexpr std::int64_t kTrillionFen = 100'000'000'000'000;

// The amount in whole fen, rounded half away from zero by the amount's exact decimal value,
// or -1 when it is a trillion yuan or more. The exact value comes from to_chars: a double
// below a trillion has at most 52 binary places, so 60 decimal places hold all of it.
std::int64_t Fen(double magnitude) {
    if (magnitude >= 1e12) return -1;
    char buffer[96];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, 60).ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t point = text.find('.');
    std::int64_t fen = 0;
    for (char c : text.substr(0, point)) fen = fen * 10 + (c - '0');
    fen = fen * 100 + (text[point + 1] - '0') * 10 + (text[point + 2] - '0');
    if (text[point + 3] >= '5') ++fen;  // the rest is half a fen or more
    return fen < kTrillionFen ? fen : -1;
}

// The capitals of a whole number of yuan below a trillion, without 元. The digits go in groups
// of four (亿, 万, units). Within a group a zero, or a run of them, before a digit is 零; a group
// after a written one takes 零 first when its thousands are zero or a whole group was skipped
// (壹佰万零伍佰, 壹亿零柒仟), and not for the zeros that end the group before (壹拾万柒仟).
std::string Yuan(std::int64_t yuan) {
    constexpr std::array<std::int64_t, 3> kScales = {100'000'000, 10'000, 1};
    constexpr std::array<int, 4> kPlaceValues = {1000, 100, 10, 1};
    std::string text;
    bool skipped = false;
    for (std::size_t g = 0; g < kScales.size(); ++g) {
        const int value = static_cast<int>(yuan / kScales[g] % 10'000);
        if (value == 0) {
            skipped = !text.empty();
            continue;
        }
        bool zero = !text.empty() && (value < 1000 || skipped);
        bool started = false;
        for (std::size_t p = 0; p < kPlaceValues.size(); ++p) {
            const int digit = value / kPlaceValues[p] % 10;
            if (digit == 0) {
                zero = zero || started;
                continue;
            }
            if (zero) text += kDigits[0];
            zero = false;
            started = true;
            text += kDigits[static_cast<std::size_t>(digit)];
            text += kPlaces[3 - p];
        }
        text += kGroups[2 - g];
        skipped = false;
    }
    return text;
}

}  // namespace

std::optional<std::string> CapitalAmount(double yuan) {
    if (!std::isfinite(yuan)) return std::nullopt;
    const std::int64_t fen = Fen(std::fabs(yuan));
    if (fen < 0) return std::nullopt;
    const std::int64_t whole = fen / 100;
    const int jiao = static_cast<int>(fen / 10 % 10);
    const int fenDigit = static_cast<int>(fen % 10);

    std::string text = fen != 0 && yuan < 0 ? "负" : "";
    if (whole != 0) {
        text += Yuan(whole);
        text += "元";
    } else if (fen == 0) {
        return "零元整";
    }
    if (jiao == 0 && fenDigit == 0) return text + "整";
    if (jiao != 0) {
        text += kDigits[static_cast<std::size_t>(jiao)];
        text += "角";
    } else if (whole != 0) {
        text += kDigits[0];  // 叁佰贰拾伍元零肆分: the empty 角 between yuan and fen
    }
    if (fenDigit != 0) {
        text += kDigits[static_cast<std::size_t>(fenDigit)];
        text += "分";
    }
    return text;
}
