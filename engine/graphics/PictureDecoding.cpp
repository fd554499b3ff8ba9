#include "engine/graphics/PictureDecoding.h"

#include "engine/graphics/ImageHeader.h"

#include <fstream>
#include <iterator>
#include <vector>

using platform::DecodedImage;
using platform::ImageType;

namespace {

std::vector<std::uint8_t> readWholeFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool decodeAs(std::span<const std::uint8_t> file, ImageType type, DecodedImage& image) {
    const auto extent = readImageExtent(file, type);
    if (!extent || extent->width <= 0 || extent->height <= 0 ||
        extent->width > platform::kMaxImageSide || extent->height > platform::kMaxImageSide) {
        return false;
    }
    return platform::decodeImageAs(file, type, image);
}

} // namespace

bool decodePicture(std::span<const std::uint8_t> file, ImageType type, DecodedImage& image) {
    image = {};
    if (decodeAs(file, type, image)) return true;
    const auto announced = recogniseImageType(file);
    return announced && *announced != type && decodeAs(file, *announced, image);
}

bool decodePicture(const char* path, ImageType type, DecodedImage& image) {
    return decodePicture(readWholeFile(path), type, image);
}
