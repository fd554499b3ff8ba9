// The picture header check, read as each of the six formats.
#include "engine/graphics/ImageHeader.h"

using platform::ImageType;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    (void)recogniseImageType(file);
    for (const ImageType type : {ImageType::targa, ImageType::jpeg, ImageType::bitmap,
                                 ImageType::png, ImageType::pcx, ImageType::tiff}) {
        (void)readImageExtent(file, type);
    }
    return 0;
}
