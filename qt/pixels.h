#pragma once

#include <QPixmap>
#include <QString>
#include <cstdint>

// The window's pictures are kept in its resources as raw pixels, made from the PNGs of
// artwork/ at build time (pixels_from_png): decoding a PNG at start-up would bring in
// libpng's code and ask every image plugin about the file first.
struct PixelsHeader {
    std::uint32_t tag;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t format;  // a QImage::Format of four bytes a pixel
};

inline constexpr std::uint32_t kPixelsTag = 0x5850585a;  // "ZXPX" in little-endian order

// The picture in the resource at `path`; a null pixmap when the resource is missing or is not
// raw pixels.
QPixmap PixmapFromPixels(const QString& path);
