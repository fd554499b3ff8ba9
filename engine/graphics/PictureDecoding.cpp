/*
 * Turns picture files into pixels or just a size, trying the caller's type first and then the type
 * the leading bytes announce. Both routes pass through acceptedExtent, so the platform decoder is
 * reached only when the header gives sides from 1 to kMaxImageSide.
 */
#include "engine/graphics/PictureDecoding.h"

#include "engine/graphics/ImageHeader.h"
#include "engine/system/FileBytes.h"

#include <vector>

using platform::DecodedImage;
using platform::ImageType;

namespace {

// The header's size as `type`, when it is one a picture may have.
std::optional<ImageExtent> acceptedExtent(std::span<const std::uint8_t> file, ImageType type) {
    const auto extent = readImageExtent(file, type);
    if (!extent || extent->width <= 0 || extent->height <= 0 ||
        extent->width > platform::kMaxImageSide || extent->height > platform::kMaxImageSide) {
        return std::nullopt;
    }
    return extent;
}

bool decodeAs(std::span<const std::uint8_t> file, ImageType type, DecodedImage& image) {
    // The order matters: && keeps the decoder from running on a refused header.
    return acceptedExtent(file, type) && platform::decodeImageAs(file, type, image);
}

} // namespace

bool decodePicture(std::span<const std::uint8_t> file, ImageType type, DecodedImage& image) {
    image = {};
    if (decodeAs(file, type, image)) return true;
    const auto announced = recogniseImageType(file);
    // PNG data named .jpg fails as JPEG and is then decoded as PNG. An announced type equal to the
    // first is not tried twice.
    return announced && *announced != type && decodeAs(file, *announced, image);
}

bool decodePicture(const char* path, ImageType type, DecodedImage& image) {
    return decodePicture(readFileBytes(path), type, image);
}

std::optional<ImageExtent> readPictureExtent(std::span<const std::uint8_t> file, ImageType type) {
    if (const auto extent = acceptedExtent(file, type)) return extent;
    const auto announced = recogniseImageType(file);
    if (!announced || *announced == type) return std::nullopt;
    return acceptedExtent(file, *announced);
}
