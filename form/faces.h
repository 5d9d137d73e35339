#pragma once

// The window's Chinese face and the faces that stand in for it, best first, for every
// front-end: 宋体 itself where it is installed, then Song (Ming) style Simplified Chinese faces
// of the platforms, then sans ones as the last resort. Naming Simplified Chinese faces keeps
// Han characters in their Simplified forms whatever the locale: left to the platform, a C
// locale picks the Japanese forms.

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

inline constexpr std::string_view kSongFace = "宋体";

// The system a stand-in comes with; Any: none in particular (installed by hand).
enum class FacePlatform { Any, Windows, MacOS, Linux };

struct Face {
    std::string_view family;
    FacePlatform platform;
};

inline constexpr std::array<Face, 7> kSongFallbacks = {{
    {"SimSun", FacePlatform::Windows},  // 宋体's own name, where a platform lists it so
    {"Songti SC", FacePlatform::MacOS},
    {"STSong", FacePlatform::MacOS},             // and older Office
    {"Noto Serif CJK SC", FacePlatform::Linux},  // Debian's fonts-noto-cjk
    {"Source Han Serif SC", FacePlatform::Any},
    {"AR PL UMing CN", FacePlatform::Linux},    // fonts-arphic-uming
    {"AR PL SungtiL GB", FacePlatform::Linux},  // fonts-arphic-gbsn00lp
}};

inline constexpr std::array<Face, 6> kSansFallbacks = {{
    {"PingFang SC", FacePlatform::MacOS},
    {"Microsoft YaHei", FacePlatform::Windows},
    {"Noto Sans CJK SC", FacePlatform::Linux},  // fonts-noto-cjk
    {"Source Han Sans SC", FacePlatform::Any},
    {"WenQuanYi Zen Hei", FacePlatform::Linux},  // fonts-wqy-zenhei
    {"WenQuanYi Micro Hei", FacePlatform::Linux},
}};

// Every family a view names for the window's face, in order: the face, its Song stand-ins, then
// the sans ones.
inline constexpr auto kSongFamilies = [] {
    std::array<std::string_view, 1 + kSongFallbacks.size() + kSansFallbacks.size()> all{};
    all[0] = kSongFace;
    const auto family = [](const Face& face) { return face.family; };
    const auto sans =
        std::transform(kSongFallbacks.begin(), kSongFallbacks.end(), all.begin() + 1, family);
    std::transform(kSansFallbacks.begin(), kSansFallbacks.end(), sans, family);
    return all;
}();

// `faces` in the order to name them to a renderer on `platform`: that platform's own first,
// then the others, each in the list's order (Any: the list's order). A browser asks its font
// service for each family it passes on the way to an installed one, a round trip each, so it
// then asks for none that its system lacks; it takes the face the list's order gives unless a
// face of another platform is installed as well as the platform's own.
inline std::vector<std::string_view> FacesFirstOn(FacePlatform platform,
                                                  std::span<const Face> faces) {
    std::vector<std::string_view> ordered;
    for (bool own : {true, false}) {
        for (const Face& face : faces) {
            const bool platforms = platform != FacePlatform::Any && face.platform == platform;
            if (platforms == own) ordered.push_back(face.family);
        }
    }
    return ordered;
}
