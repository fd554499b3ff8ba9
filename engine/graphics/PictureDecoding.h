#pragma once
// Picture files to RGBA pixels: the header is checked (ImageHeader.h) before the platform's
// decoder sees the file, so that no decoder meets a size it would overrun on.
#include "engine/graphics/ImageHeader.h"
#include "engine/platform/video/ImageDecoder.h"

#include <cstdint>
#include <optional>
#include <span>

// Decodes the file as `type`; when that fails, as the type its contents announce. False, with
// an empty image, when the file is missing, undecodable or larger than platform::kMaxImageSide
// on a side.
bool decodePicture(const char* path, platform::ImageType type, platform::DecodedImage& image);
// The same for a file already in memory.
bool decodePicture(std::span<const std::uint8_t> file, platform::ImageType type,
                   platform::DecodedImage& image);
// A picture's size without decoding it, tried in the same order: the header read as `type`,
// else as the type the contents announce; nothing when neither gives a size a picture may
// have. A file whose body is broken behind a sound header gets its size here, and none from
// decoding.
std::optional<ImageExtent> readPictureExtent(std::span<const std::uint8_t> file,
                                             platform::ImageType type);
