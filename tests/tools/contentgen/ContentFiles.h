#pragma once
// The generated content folder as the tests read it: paths, raw bytes and decoded pictures.
#include "engine/platform/video/ImageDecoder.h"

#include <cstdint>
#include <string>
#include <vector>

// Path of a file named relative to the data folder with forward slashes.
std::string dataPath(const std::string& name);
std::vector<std::uint8_t> readBytes(const std::string& path);
// Decodes a picture of the data folder through the engine's decoder, by its extension.
bool decodeData(const std::string& name, platform::DecodedImage& image);
// A test name made of the letters and digits of a file name.
std::string testNameOf(const std::string& fileName);
// Alpha of the pixel at (x, y).
inline std::uint8_t alphaAt(const platform::DecodedImage& image, int x, int y) {
    return image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                       static_cast<std::size_t>(x)) *
                          4 +
                      3];
}
