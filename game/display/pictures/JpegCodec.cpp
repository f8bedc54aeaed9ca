/*
 * Converts between JPEG bytes and QImage through libjpeg, with 32-bit BGRX rows on the Qt side.
 * libjpeg requires that its error handler does not return, so both codecs set a setjmp point
 * before their first libjpeg call; the handlers store a message and jump back there, and the
 * function gives up with an empty result. Decoding also hooks libjpeg's warnings and progress
 * reports, to refuse truncated data and too many scans. The file functions add only opening,
 * reading and writing around the two codecs.
 */
#include "game/display/pictures/JpegCodec.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>

namespace zorbel::display::pictures {

namespace {

struct ErrorManager {
    // Has to stay the first member: libjpeg hands the handlers a pointer to this part, and they
    // cast it to the whole struct to reach the jump target and the message.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void failWithMessage(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, manager->message);
    std::longjmp(manager->jump, 1);
}

[[noreturn]] void failWith(j_common_ptr info, const char* text) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    std::snprintf(manager->message, sizeof manager->message, "%s", text);
    std::longjmp(manager->jump, 1);
}

// A progressive picture can announce a scan after the other, each a pass over the whole picture;
// libjpeg reports its progress between them.
struct ScanLimit {
    // First for the same reason as in ErrorManager: checkScanCount casts from it.
    jpeg_progress_mgr base;
    int maxScans;
};

// With maxScans at 100, scan 100 still passes and scan 101 ends the decoding. The cast to a
// decompressor holds because decodeJpeg alone installs this monitor.
void checkScanCount(j_common_ptr info) {
    const auto* limit = reinterpret_cast<const ScanLimit*>(info->progress);
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > limit->maxScans)
        failWith(info, "JPEG picture with too many scans");
}

// libjpeg only warns about data that ends early, at the end of the file or at a marker, and fills
// the rest of the picture with grey; for us that is a damaged picture, and a few bytes must not
// buy the decoding of a huge one.
void failOnTruncation(j_common_ptr info, int level) {
    // Negative levels are warnings, the others trace output. This replaces libjpeg's own printing,
    // so other warnings pass silently and decoding goes on.
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
        failWithMessage(info);
}

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

} // namespace

std::optional<QImage> decodeJpeg(const QByteArray& data, QString* error,
                                 const PictureLimits& limits) {
    if (data.isEmpty()) {
        setError(error, QStringLiteral("empty JPEG data"));
        return std::nullopt;
    }
    jpeg_decompress_struct info{};
    ErrorManager manager{};
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = failWithMessage;
    manager.base.emit_message = failOnTruncation;
    ScanLimit scanLimit{};
    scanLimit.base.progress_monitor = checkScanCount;
    scanLimit.maxScans = limits.maxScans;

    // Declared before setjmp, because a longjmp past an object created later would skip its
    // destructor.
    QImage image;
    if (setjmp(manager.jump)) {
        jpeg_destroy_decompress(&info);
        setError(error, QString::fromLocal8Bit(manager.message));
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    // Memory limit and progress hook follow the create call, which sets up the memory manager and
    // clears the struct except for its error handler.
    info.mem->max_memory_to_use = limits.maxDecoderMemory;
    info.progress = &scanLimit.base;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    // TRUE turns a stream that holds only tables and no picture into an error.
    jpeg_read_header(&info, TRUE);
    // JPEG sizes are 16-bit numbers.
    if (!limits.admits(QSize(int(info.image_width), int(info.image_height)))) {
        jpeg_destroy_decompress(&info);
        setError(error, QStringLiteral("JPEG picture too large"));
        return std::nullopt;
    }
    // libjpeg has no conversion from these colour spaces to RGB, so the output format chosen below
    // would fail.
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&info);
        setError(error, QStringLiteral("CMYK JPEG pictures are not supported"));
        return std::nullopt;
    }
    info.out_color_space = JCS_EXT_BGRX; // the byte order of QImage::Format_RGB32
    jpeg_start_decompress(&info);

    // The output size is valid only once decompression has started.
    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (image.isNull()) {
        jpeg_destroy_decompress(&info);
        setError(error, QStringLiteral("out of memory for the JPEG picture"));
        return std::nullopt;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    // Reads on to the end marker, so data cut off after the last row still fails here through
    // failOnTruncation.
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

// A file that cannot be opened reports Qt's reason; one that opens but is empty gets decodeJpeg's
// own message.
std::optional<QImage> loadJpegFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, file.errorString());
        return std::nullopt;
    }
    return decodeJpeg(file.readAll(), error);
}

QByteArray encodeJpeg(const QImage& image, int quality,
                      const std::function<void(jpeg_compress_struct&)>& adjust) {
    if (image.isNull())
        return {};
    const QImage source = image.convertToFormat(QImage::Format_RGB32);

    jpeg_compress_struct info{};
    ErrorManager manager{};
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = failWithMessage;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;

    if (setjmp(manager.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(source.width());
    info.image_height = JDIMENSION(source.height());
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    // Out-of-range qualities are pulled in, 150 to 100 and -5 to 0.
    jpeg_set_quality(&info, std::clamp(quality, 0, 100), TRUE);
    if (adjust)
        adjust(info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto row = const_cast<JSAMPROW>(source.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);

    // libjpeg allocated the buffer with malloc, so the bytes are copied out before it is freed.
    QByteArray encoded(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return encoded;
}

bool saveJpegFile(const QImage& image, const QString& path, int quality) {
    const QByteArray encoded = encodeJpeg(image, quality);
    // QSaveFile writes to a temporary file and replaces the target in commit(), which also reports
    // a failed write; until then an existing picture stays as it was.
    QSaveFile file(path);
    if (encoded.isEmpty() || !file.open(QIODevice::WriteOnly))
        return false;
    file.write(encoded);
    return file.commit();
}

} // namespace zorbel::display::pictures
