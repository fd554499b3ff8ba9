#pragma once
// Reads the picture size from the header of the six picture formats, so that a file whose
// size would need an absurd allocation is refused before any decoder sees it.
#include "engine/platform/video/ImageDecoder.h"

#include <cstdint>
#include <optional>
#include <span>

struct ImageExtent {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// The format a file announces by its leading bytes; Targa has no signature and is never found.
std::optional<platform::ImageType> recogniseImageType(std::span<const std::uint8_t> file);
// The size the file's header gives when read as `type`; nothing when the header is short or
// not of that format.
std::optional<ImageExtent> readImageExtent(std::span<const std::uint8_t> file,
                                           platform::ImageType type);
