// The picture decoder asked for each of the six formats in turn, with its retry by contents;
// no display is needed.
#include "engine/graphics/PictureDecoding.h"

#include <cstdlib>

using platform::ImageType;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const ImageType type : {ImageType::targa, ImageType::jpeg, ImageType::bitmap,
                                 ImageType::png, ImageType::pcx, ImageType::tiff}) {
        platform::DecodedImage image;
        if (!decodePicture({data, size}, type, image)) continue;
        const auto pixels = static_cast<std::size_t>(image.width) * image.height;
        if (image.width <= 0 || image.height <= 0 || image.width > platform::kMaxImageSide ||
            image.height > platform::kMaxImageSide || image.rgba.size() != pixels * 4) {
            std::abort();
        }
    }
    return 0;
}
