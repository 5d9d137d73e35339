#include "pixels.h"

#include <QImage>
#include <QResource>
#include <cstring>
#include <utility>

QPixmap PixmapFromPixels(const QString& path) {
    const QResource resource(path);
    const QByteArray data = resource.uncompressedData();
    PixelsHeader header{};
    if (data.size() < static_cast<qsizetype>(sizeof header)) return {};
    std::memcpy(&header, data.constData(), sizeof header);
    const auto format = static_cast<QImage::Format>(header.format);
    if (header.tag != kPixelsTag || header.width == 0 || header.width > 4096 ||
        header.height == 0 || header.height > 4096 ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
        data.size() != static_cast<qsizetype>(sizeof header + 4 * header.width * header.height)) {
        return {};
    }
    // Copied into an image of its own: a resource's data need not be aligned as an image's rows
    // must be. The pixmap then takes the image's memory as it is.
    QImage image(static_cast<int>(header.width), static_cast<int>(header.height), format);
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(image.scanLine(y), data.constData() + sizeof header + 4 * header.width * y,
                    4 * header.width);
    }
    return QPixmap::fromImage(std::move(image));
}
