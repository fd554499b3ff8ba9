#pragma once
// The byte layouts of the two picture formats the content set is written in: uncompressed
// true-colour Targa and the Windows bitmap. Every field is little-endian on disk.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct TgaHeader {
    std::uint8_t idLength;
    std::uint8_t colorMapType;
    std::uint8_t imageType;
    std::uint16_t colorMapFirst;
    std::uint16_t colorMapLength;
    std::uint8_t colorMapDepth;
    std::uint16_t xOrigin;
    std::uint16_t yOrigin;
    std::uint16_t width;
    std::uint16_t height;
    std::uint8_t bitsPerPixel;
    // Bits 0-3: alpha bits per pixel; bit 5: rows run top to bottom.
    std::uint8_t descriptor;
};

struct BmpFileHeader {
    char magic[2];
    std::uint32_t fileSize;
    std::uint16_t reserved1;
    std::uint16_t reserved2;
    std::uint32_t pixelOffset;
};

struct BmpInfoHeader {
    std::uint32_t headerSize;
    std::int32_t width;
    // Positive: rows run bottom to top.
    std::int32_t height;
    std::uint16_t planes;
    std::uint16_t bitsPerPixel;
    std::uint32_t compression;
    std::uint32_t imageSize;
    std::int32_t xPixelsPerMeter;
    std::int32_t yPixelsPerMeter;
    std::uint32_t colorsUsed;
    std::uint32_t colorsImportant;
};

#pragma pack(pop)

inline constexpr std::uint8_t kTgaTrueColor = 2;
inline constexpr std::uint8_t kTgaTopToBottom = 0x20;
inline constexpr std::uint8_t kTgaAlphaBitsMask = 0x0f;
// TGA pixels are stored blue, green, red(, alpha); BMP pixels blue, green, red, with every
// row padded to a multiple of four bytes.
inline constexpr std::uint32_t kBmpNoCompression = 0;
inline constexpr std::size_t kBmpRowAlignment = 4;

static_assert(sizeof(TgaHeader) == 18);
static_assert(offsetof(TgaHeader, idLength) == 0);
static_assert(offsetof(TgaHeader, colorMapType) == 1);
static_assert(offsetof(TgaHeader, imageType) == 2);
static_assert(offsetof(TgaHeader, colorMapFirst) == 3);
static_assert(offsetof(TgaHeader, colorMapLength) == 5);
static_assert(offsetof(TgaHeader, colorMapDepth) == 7);
static_assert(offsetof(TgaHeader, xOrigin) == 8);
static_assert(offsetof(TgaHeader, yOrigin) == 10);
static_assert(offsetof(TgaHeader, width) == 12);
static_assert(offsetof(TgaHeader, height) == 14);
static_assert(offsetof(TgaHeader, bitsPerPixel) == 16);
static_assert(offsetof(TgaHeader, descriptor) == 17);

static_assert(sizeof(BmpFileHeader) == 14);
static_assert(offsetof(BmpFileHeader, magic) == 0);
static_assert(offsetof(BmpFileHeader, fileSize) == 2);
static_assert(offsetof(BmpFileHeader, reserved1) == 6);
static_assert(offsetof(BmpFileHeader, reserved2) == 8);
static_assert(offsetof(BmpFileHeader, pixelOffset) == 10);

static_assert(sizeof(BmpInfoHeader) == 40);
static_assert(offsetof(BmpInfoHeader, headerSize) == 0);
static_assert(offsetof(BmpInfoHeader, width) == 4);
static_assert(offsetof(BmpInfoHeader, height) == 8);
static_assert(offsetof(BmpInfoHeader, planes) == 12);
static_assert(offsetof(BmpInfoHeader, bitsPerPixel) == 14);
static_assert(offsetof(BmpInfoHeader, compression) == 16);
static_assert(offsetof(BmpInfoHeader, imageSize) == 20);
static_assert(offsetof(BmpInfoHeader, xPixelsPerMeter) == 24);
static_assert(offsetof(BmpInfoHeader, yPixelsPerMeter) == 28);
static_assert(offsetof(BmpInfoHeader, colorsUsed) == 32);
static_assert(offsetof(BmpInfoHeader, colorsImportant) == 36);
