/*
 * Finds a picture's width and height from header fields, without decoding pixels. readImageExtent
 * hands the bytes to the reader of the requested format, and recogniseImageType compares only
 * leading bytes. Each reader proves the file long enough before it calls the byte helpers, and
 * returns nothing when its checks fail. A returned size is what the header says, so it may be
 * zero, negative or huge, and the caller has to apply its own limits.
 */
#include "engine/graphics/ImageHeader.h"

#include <array>

namespace {

using platform::ImageType;

using Bytes = std::span<const std::uint8_t>;

// The four integer readers index without a bounds check, so the caller must first make sure the
// bytes exist. Shifts make the result independent of the host's byte order: bytes 0x40 0x01 give
// 320 here and 16385 in big16.
std::uint32_t little16(Bytes b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}
std::uint32_t little32(Bytes b, std::size_t at) {
    return little16(b, at) | (little16(b, at + 2) << 16);
}
std::uint32_t big16(Bytes b, std::size_t at) {
    return (b[at] << 8) | b[at + 1];
}
std::uint32_t big32(Bytes b, std::size_t at) {
    return (big16(b, at) << 16) | big16(b, at + 2);
}

bool startsWith(Bytes file, std::span<const std::uint8_t> signature) {
    if (file.size() < signature.size()) return false;
    for (std::size_t i = 0; i < signature.size(); ++i) {
        if (file[i] != signature[i]) return false;
    }
    return true;
}

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<std::uint8_t, 3> kJpegSignature = {0xFF, 0xD8, 0xFF};
constexpr std::array<std::uint8_t, 2> kBitmapSignature = {'B', 'M'};
constexpr std::array<std::uint8_t, 4> kTiffLittleSignature = {'I', 'I', 42, 0};
constexpr std::array<std::uint8_t, 4> kTiffBigSignature = {'M', 'M', 0, 42};
constexpr std::uint8_t kPcxManufacturer = 0x0A;

// With no signature to test, any file of 18 bytes or more yields some size.
std::optional<ImageExtent> targaExtent(Bytes file) {
    if (file.size() < 18) return {};
    return ImageExtent{little16(file, 12), little16(file, 14)};
}

std::optional<ImageExtent> bitmapExtent(Bytes file) {
    if (!startsWith(file, kBitmapSignature) || file.size() < 26) return {};
    // An info header of 12 bytes is the old form with 16-bit sides at 18 and 20; the others are
    // read as signed 32-bit sides at 18 and 22. The 26-byte minimum covers both.
    if (little32(file, 14) == 12) return ImageExtent{little16(file, 18), little16(file, 20)};
    // Rows stored top first are given a negative height.
    const auto height = static_cast<std::int32_t>(little32(file, 22));
    // The height is widened before it is negated, because -2147483648 has no positive 32-bit
    // counterpart.
    return ImageExtent{static_cast<std::int32_t>(little32(file, 18)),
                       height < 0 ? -std::int64_t{height} : height};
}

// The PNG reader does not notice a short read and can read the same bytes forever, so every
// chunk from the header to the end marker must lie whole inside the file.
bool pngChunksComplete(Bytes file) {
    constexpr std::uint32_t kHeaderTag = 0x49484452, kDataTag = 0x49444154, kEndTag = 0x49454E44;
    constexpr std::size_t kChunkFrame = 12; // length, tag, CRC
    bool sawData = false;
    for (std::size_t at = kPngSignature.size(); at + kChunkFrame <= file.size();) {
        const std::size_t length = big32(file, at);
        const std::uint32_t tag = big32(file, at + 4);
        // The loop condition guarantees at + 12 <= file.size(), so this subtraction cannot wrap
        // below zero.
        if (length > file.size() - at - kChunkFrame) return false;
        // The header chunk must come first and may not appear again: the two tests have to agree
        // for every chunk.
        if ((at == kPngSignature.size()) != (tag == kHeaderTag)) return false;
        if (tag == kEndTag) return sawData;
        sawData = sawData || tag == kDataTag;
        // A first chunk at 8 with 13 data bytes puts the next one at 8 + 12 + 13 = 33.
        at += kChunkFrame + length;
    }
    return false;
}

std::optional<ImageExtent> pngExtent(Bytes file) {
    if (!startsWith(file, kPngSignature) || file.size() < 24 || !pngChunksComplete(file)) return {};
    return ImageExtent{big32(file, 16), big32(file, 20)};
}

// The PCX reader allocates one line of bytes per line times planes, trusting the signed field.
std::optional<ImageExtent> pcxExtent(Bytes file) {
    if (file.size() < 128 || file[0] != kPcxManufacturer) return {};
    // The window's corners are inclusive: 0 to 319 is 320 pixels.
    const std::int64_t width = std::int64_t{little16(file, 8)} - little16(file, 4) + 1;
    const std::int64_t height = std::int64_t{little16(file, 10)} - little16(file, 6) + 1;
    const std::int64_t bitsPerPixel = file[3];
    // Read as signed, as the decoder does, so 0x8000 and above turn negative and fail the lower
    // bound.
    const std::int64_t bytesPerLine = static_cast<std::int16_t>(little16(file, 66));
    // Bytes for one plane's line, rounded up. 320 pixels at 1 bit need 40, so 40 to 44 are
    // accepted.
    const std::int64_t needed = (width * bitsPerPixel + 7) / 8;
    constexpr std::int64_t kLinePadding = 4; // writers round lines up to an even or 4-byte size
    if (bitsPerPixel == 0 || bytesPerLine < needed || bytesPerLine > needed + kLinePadding) {
        return {};
    }
    return ImageExtent{width, height};
}

// The first start-of-frame marker carries the size.
std::optional<ImageExtent> jpegExtent(Bytes file) {
    if (!startsWith(file, kJpegSignature)) return {};
    std::size_t at = 2;
    while (at + 4 <= file.size()) {
        if (file[at] != 0xFF) return {};
        const std::uint8_t marker = file[at + 1];
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        // Restart and temporary markers carry no length; the decoder steps over them alone.
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        // C4, C8 and CC lie within the range but are not frame headers.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (at + 9 > file.size()) return {};
            // The frame stores height before width, after the marker, the length and one precision
            // byte.
            return ImageExtent{big16(file, at + 7), big16(file, at + 5)};
        }
        // The length counts its own two bytes but not the marker: 16 moves on by 18. Even a length
        // of 0 advances by 2, so the loop ends.
        at += 2 + big16(file, at + 2);
    }
    return {};
}

std::optional<ImageExtent> tiffExtent(Bytes file) {
    const bool little = startsWith(file, kTiffLittleSignature);
    if (!little && !startsWith(file, kTiffBigSignature)) return {};
    const auto read16 = [&](std::size_t at) {
        return little ? little16(file, at) : big16(file, at);
    };
    const auto read32 = [&](std::size_t at) {
        return little ? little32(file, at) : big32(file, at);
    };
    if (file.size() < 8) return {};
    const std::size_t directory = read32(4);
    if (directory + 2 > file.size()) return {};
    constexpr std::uint32_t kWidthTag = 256, kLengthTag = 257, kShortType = 3;
    std::optional<std::int64_t> width, height;
    const std::size_t entries = read16(directory);
    for (std::size_t i = 0; i < entries; ++i) {
        // Entries of 12 bytes follow the two-byte count: tag, type, value count, then the value at
        // offset 8.
        const std::size_t entry = directory + 2 + i * 12;
        if (entry + 12 > file.size()) return {};
        const std::uint32_t tag = read16(entry);
        // A short fills only the first two bytes of the value field. In a big-endian file 640 is
        // stored as 02 80 00 00, which read32 would turn into 41943040.
        const std::uint32_t value =
            read16(entry + 2) == kShortType ? read16(entry + 8) : read32(entry + 8);
        if (tag == kWidthTag) width = value;
        if (tag == kLengthTag) height = value;
    }
    if (!width || !height) return {};
    return ImageExtent{*width, *height};
}

} // namespace

std::optional<ImageType> recogniseImageType(Bytes file) {
    if (startsWith(file, kPngSignature)) return ImageType::png;
    if (startsWith(file, kJpegSignature)) return ImageType::jpeg;
    if (startsWith(file, kBitmapSignature)) return ImageType::bitmap;
    if (startsWith(file, kTiffLittleSignature) || startsWith(file, kTiffBigSignature)) {
        return ImageType::tiff;
    }
    // One byte is weak evidence; pcxExtent's line-size check has to do the rest.
    if (!file.empty() && file[0] == kPcxManufacturer) return ImageType::pcx;
    return {};
}

std::optional<ImageExtent> readImageExtent(Bytes file, ImageType type) {
    switch (type) {
    case ImageType::targa:
        return targaExtent(file);
    case ImageType::jpeg:
        return jpegExtent(file);
    case ImageType::bitmap:
        return bitmapExtent(file);
    case ImageType::png:
        return pngExtent(file);
    case ImageType::pcx:
        return pcxExtent(file);
    case ImageType::tiff:
        return tiffExtent(file);
    }
    return {};
}
