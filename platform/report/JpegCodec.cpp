/*
 * Uses libjpeg from memory to read a JPEG's size and component count, and to compress an image.
 * Fatal libjpeg errors longjmp back into the calling function, which destroys the codec object and
 * returns nullopt or an empty array.
 */
#include "platform/report/JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace quorin::report {

namespace {

// libjpeg reports errors through a callback that must not return: jump back.
struct ErrorManager {
    // base must be the first member, so that the err pointer libjpeg passes to onError can be cast
    // back to ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void onError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->jump, 1);
}

void quiet(j_common_ptr, int) {}

} // namespace

std::optional<JpegHeader> readJpegHeader(const QByteArray &bytes)
{
    // Data shorter than 4 bytes, or not starting with FF D8, is rejected before libjpeg sees it.
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF
        || static_cast<unsigned char>(bytes[1]) != 0xD8)
        return std::nullopt;
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.emit_message = quiet;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    JpegHeader header{int(info.image_width), int(info.image_height), info.num_components};
    jpeg_destroy_decompress(&info);
    return header;
}

QByteArray encodeJpeg(const QImage &image, int quality)
{
    // RGB888 holds three bytes per pixel in R,G,B order. This matches input_components 3 and
    // JCS_RGB, so scan lines are passed as they are.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults depends on in_color_space, so it must come after that is set and before
    // the quality.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // libjpeg allocated the output buffer; it is copied and then freed here.
    QByteArray out(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return out;
}

} // namespace quorin::report
