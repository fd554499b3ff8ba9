#pragma once
// Picture files of the six engine formats decoded to RGBA pixels, rows top first, each through
// SDL2_image's own loader for that format. Some loaders overrun on absurd sizes or trust the
// lengths they read: a file reaches one only after its header was checked
// (engine/graphics/PictureDecoding.h).
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

enum class ImageType { targa, jpeg, bitmap, png, pcx, tiff };

struct DecodedImage {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<std::uint8_t> rgba; // width x height x 4 bytes
};

// Largest side a picture may have. Nothing the game draws comes near it, and a larger one
// could not become a texture on most drivers.
inline constexpr std::int64_t kMaxImageSide = 8192;

// Decodes the file with the loader of `type` alone. False, with an empty image, when it does
// not decode that way or comes out larger than kMaxImageSide on a side.
bool decodeImageAs(std::span<const std::uint8_t> file, ImageType type, DecodedImage& image);

} // namespace platform
