#pragma once

// The window's Chinese face and the faces that stand in for it, best first, for every
// front-end: 宋体 itself where it is installed, then Song (Ming) style Simplified Chinese faces
// of the platforms, then sans ones as the last resort. Naming Simplified Chinese faces keeps
// Han characters in their Simplified forms whatever the locale: left to the platform, a C
// locale picks the Japanese forms.

#include <algorithm>
#include <array>
#include <string_view>

inline constexpr std::string_view kSongFace = "宋体";

inline constexpr std::array<std::string_view, 7> kSongFallbacks = {
    "SimSun",             // 宋体's own name, where a platform lists it so
    "Songti SC",          // macOS
    "STSong",             // macOS and older Office
    "Noto Serif CJK SC",  // Debian's fonts-noto-cjk
    "Source Han Serif SC",
    "AR PL UMing CN",    // fonts-arphic-uming
    "AR PL SungtiL GB",  // fonts-arphic-gbsn00lp
};

inline constexpr std::array<std::string_view, 6> kSansFallbacks = {
    "PingFang SC",       // macOS
    "Microsoft YaHei",   // Windows
    "Noto Sans CJK SC",  // fonts-noto-cjk
    "Source Han Sans SC",
    "WenQuanYi Zen Hei",  // fonts-wqy-zenhei
    "WenQuanYi Micro Hei",
};

// Every family a view names for the window's face, in order: the face, its Song stand-ins, then
// the sans ones.
inline constexpr auto kSongFamilies = [] {
    std::array<std::string_view, 1 + kSongFallbacks.size() + kSansFallbacks.size()> all{};
    all[0] = kSongFace;
    const auto sans = std::copy(kSongFallbacks.begin(), kSongFallbacks.end(), all.begin() + 1);
    std::copy(kSansFallbacks.begin(), kSansFallbacks.end(), sans);
    return all;
}();
