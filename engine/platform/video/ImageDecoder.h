#pragma once
// Picture files of the six engine formats decoded to RGBA pixels, rows top first, each through
// SDL2_image's own loader for that format.
#include "engine/graphics/ImageHeader.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

struct DecodedImage {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<std::uint8_t> rgba; // width x height x 4 bytes
};

// Largest side a picture may have. Nothing the game draws comes near it, and a larger one
// could not become a texture on most drivers.
inline constexpr std::int64_t kMaxImageSide = 8192;

// Decodes the file as `type`; when that fails, as the type its contents announce. False when
// the file is missing, undecodable or larger than kMaxImageSide on a side.
bool decodeImage(const char* path, ImageType type, DecodedImage& image);
// The same for a file already in memory.
bool decodeImage(std::span<const std::uint8_t> file, ImageType type, DecodedImage& image);

} // namespace platform
