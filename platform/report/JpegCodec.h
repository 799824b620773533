#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

namespace quorin::report {

struct JpegHeader {
    int width = 0;
    int height = 0;
    int components = 0;
};

// Reads the header of JPEG bytes through libjpeg; nullopt when they are not a JPEG.
std::optional<JpegHeader> readJpegHeader(const QByteArray &bytes);

// Compresses an image as a colour JPEG through libjpeg (quality 1..100).
QByteArray encodeJpeg(const QImage &image, int quality);

} // namespace quorin::report
