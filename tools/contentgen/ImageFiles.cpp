/*
 * Turns a canvas into the bytes of one picture format and reports success only once the file has
 * been closed without error. TGA and BMP are assembled whole in memory, header first and then
 * pixels, and go out in a single write, while PNG and JPEG stream through their libraries into an
 * open file. The writers share no state, and a failed write can leave a partial file behind at the
 * path.
 */
#include "tools/contentgen/ImageFiles.h"

#include "engine/graphics/ImageFormats.h"
#include "engine/system/ByteOrder.h"

#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <memory>
#include <png.h>
#include <vector>

namespace {

// The swap that reads little-endian numbers also writes them.
template <typename T> T littleEndian(T value) {
    // Swapping bytes is its own inverse, so one function serves both directions; on a
    // little-endian machine the value stays as it is.
    return fromLittleEndian(value);
}

// Closes the file on early returns. The success paths release the pointer first and close by hand,
// because this deleter drops the result of fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opening with "wb" replaces an existing file and keeps newline bytes untranslated.
bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // Buffered data may reach the disk only at fclose, so its result counts too. It stands first
    // in the condition so that the file is closed even after a short write; release keeps the
    // deleter from closing it twice.
    return std::fclose(file.release()) == 0 && written;
}

// Copies the record exactly as it lies in memory, so it must be a plain struct without padding
// whose multi-byte fields are already little-endian.
template <typename T> void append(std::vector<unsigned char>& bytes, const T& record) {
    const auto* begin = reinterpret_cast<const unsigned char*>(&record);
    bytes.insert(bytes.end(), begin, begin + sizeof record);
}

// Rows of straight RGBA bytes, top row first.
std::vector<unsigned char> rgbaRows(const Canvas& canvas) {
    std::vector<unsigned char> rows;
    rows.reserve(static_cast<std::size_t>(canvas.width() * canvas.height() * 4));
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const Pixel p = canvas.pixel(x, y);
            rows.insert(rows.end(), {p.r, p.g, p.b, p.a});
        }
    }
    return rows;
}

} // namespace

bool writeTga(const Canvas& canvas, const std::string& path) {
    TgaHeader header{};
    header.imageType = kTgaTrueColor;
    header.width = littleEndian(static_cast<std::uint16_t>(canvas.width()));
    header.height = littleEndian(static_cast<std::uint16_t>(canvas.height()));
    header.bitsPerPixel = 32;
    // The low bits of the descriptor give the number of alpha bits, 8 here. The direction flag has
    // to match the loop below, which starts at the top row.
    header.descriptor = 8 | kTgaTopToBottom;
    std::vector<unsigned char> bytes;
    append(bytes, header);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const Pixel p = canvas.pixel(x, y);
            // TGA stores blue first; alpha stays separate and the colours are not multiplied by
            // it.
            bytes.insert(bytes.end(), {p.b, p.g, p.r, p.a});
        }
    }
    return writeBytes(path, bytes);
}

bool writeBmp(const Canvas& canvas, const std::string& path) {
    // Rounds a row up to the alignment BMP demands, four bytes: 5 pixels take 15 bytes and are
    // stored as 16.
    const std::size_t rowBytes =
        (static_cast<std::size_t>(canvas.width()) * 3 + kBmpRowAlignment - 1) / kBmpRowAlignment *
        kBmpRowAlignment;
    const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(canvas.height());
    const std::size_t offset = sizeof(BmpFileHeader) + sizeof(BmpInfoHeader);

    BmpFileHeader file{};
    file.magic[0] = 'B';
    file.magic[1] = 'M';
    file.fileSize = littleEndian(static_cast<std::uint32_t>(offset + pixelBytes));
    file.pixelOffset = littleEndian(static_cast<std::uint32_t>(offset));
    BmpInfoHeader info{};
    info.headerSize = littleEndian(static_cast<std::uint32_t>(sizeof(BmpInfoHeader)));
    info.width = littleEndian(static_cast<std::int32_t>(canvas.width()));
    info.height = littleEndian(static_cast<std::int32_t>(canvas.height()));
    info.planes = littleEndian(std::uint16_t{1});
    info.bitsPerPixel = littleEndian(std::uint16_t{24});
    info.compression = littleEndian(kBmpNoCompression);
    info.imageSize = littleEndian(static_cast<std::uint32_t>(pixelBytes));
    info.xPixelsPerMeter = littleEndian(std::int32_t{2835});
    info.yPixelsPerMeter = littleEndian(std::int32_t{2835});

    std::vector<unsigned char> bytes;
    bytes.reserve(offset + pixelBytes);
    append(bytes, file);
    append(bytes, info);
    // A positive height in the header means that the bottom row comes first, so the rows are
    // walked upwards.
    for (int y = canvas.height() - 1; y >= 0; --y) {
        const std::size_t rowStart = bytes.size();
        for (int x = 0; x < canvas.width(); ++x) {
            const Pixel p = canvas.pixel(x, y);
            auto flatten = [&p](std::uint8_t c) {
                // Blends onto black, with 127 added to round to nearest: 200 at alpha 128 gives
                // (25600 + 127) / 255 = 100.
                return static_cast<unsigned char>((c * p.a + 127) / 255);
            };
            bytes.insert(bytes.end(), {flatten(p.b), flatten(p.g), flatten(p.r)});
        }
        // Zero padding brings the row to the length already counted in fileSize and imageSize.
        bytes.resize(rowStart + rowBytes, 0);
    }
    return writeBytes(path, bytes);
}

bool writePng(const Canvas& canvas, const std::string& path) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Both vectors are built before setjmp, so a jump back from libpng skips no constructor or
    // destructor. The row pointers point into rows, which must not grow or go away until the
    // picture is written.
    std::vector<unsigned char> rows = rgbaRows(canvas);
    std::vector<png_bytep> rowPointers(static_cast<std::size_t>(canvas.height()));
    for (std::size_t y = 0; y < rowPointers.size(); ++y)
        rowPointers[y] = rows.data() + y * static_cast<std::size_t>(canvas.width()) * 4;
    // libpng reports errors by jumping back here, and setjmp then returns nonzero. It must be
    // armed before the first call below that can fail.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width()),
                 static_cast<png_uint_32>(canvas.height()), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rowPointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file.release()) == 0;
}

bool writeJpeg(const Canvas& canvas, const std::string& path) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, file.get());
    jpeg.image_width = static_cast<JDIMENSION>(canvas.width());
    jpeg.image_height = static_cast<JDIMENSION>(canvas.height());
    jpeg.input_components = 3;
    jpeg.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality comes afterwards
    // because this call would overwrite it.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, 92, TRUE);
    jpeg_start_compress(&jpeg, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(canvas.width()) * 3);
    while (jpeg.next_scanline < jpeg.image_height) {
        const int y = static_cast<int>(jpeg.next_scanline);
        for (int x = 0; x < canvas.width(); ++x) {
            const Pixel p = canvas.pixel(x, y);
            // Takes the first three bytes of Pixel, which therefore must be r, g, b in that order.
            // Alpha is dropped, not blended as in writeBmp.
            std::memcpy(&row[static_cast<std::size_t>(x) * 3], &p, 3);
        }
        JSAMPROW rowPointer = row.data();
        // Advances next_scanline, which drives the loop.
        jpeg_write_scanlines(&jpeg, &rowPointer, 1);
    }
    // Writes out the remaining compressed data, so it has to come before the file is closed.
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    return std::fclose(file.release()) == 0;
}
