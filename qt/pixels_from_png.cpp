// pixels_from_png IN.png OUT.pixels
//
// Writes the pixels of a PNG as the window takes them at start-up (PixmapFromPixels): a
// header of four 32-bit words in the machine's byte order (the tag, width, height and
// QImage::Format), then the rows, four bytes a pixel, in the format a pixmap holds them in:
// premultiplied ARGB where the image has transparency, RGB otherwise.

#include <QImage>
#include <QImageReader>
#include <cstdint>
#include <cstdio>

#include "pixels.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pixels_from_png IN.png OUT.pixels\n");
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "png");
    QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "pixels_from_png: %s: %s\n", argv[1],
                     qPrintable(reader.errorString()));
        return 1;
    }
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                          : QImage::Format_RGB32);
    const PixelsHeader header{kPixelsTag, static_cast<std::uint32_t>(image.width()),
                              static_cast<std::uint32_t>(image.height()),
                              static_cast<std::uint32_t>(image.format())};
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    bool written = std::fwrite(&header, sizeof header, 1, out) == 1;
    for (int y = 0; written && y < image.height(); ++y) {
        written = std::fwrite(image.constScanLine(y), 4, image.width(), out) ==
                  static_cast<std::size_t>(image.width());
    }
    if (std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "pixels_from_png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
