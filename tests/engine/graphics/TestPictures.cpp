/*
 * Writes the Targa files that the graphics tests load, from a colour function called once per
 * pixel, row by row. The files go into a folder made on first use and deleted at process exit.
 */
#include "tests/engine/graphics/TestPictures.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

// One scratch folder per test process, removed again when the process ends.
struct ScratchFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("oruvek-graphics-" + std::to_string(::getpid()));
    ScratchFolder() { std::filesystem::create_directories(path); }
    ~ScratchFolder() {
        // With an error code a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

std::string scratchPath(const std::string& name) {
    static const ScratchFolder folder;
    return (folder.path / name).string();
}

std::string writeTarga(const std::string& name, int width, int height, const PixelColour& colour) {
    // 0x20 puts the first row at the top, 8 is the number of alpha bits.
    constexpr std::uint8_t kTopFirstWithAlpha = 0x28;
    std::vector<std::uint8_t> bytes(18, 0);
    bytes[2] = 2; // uncompressed true colour
    // Low byte first: 300 is stored as 0x2C, 0x01.
    bytes[12] = static_cast<std::uint8_t>(width);
    bytes[13] = static_cast<std::uint8_t>(width >> 8);
    bytes[14] = static_cast<std::uint8_t>(height);
    bytes[15] = static_cast<std::uint8_t>(height >> 8);
    bytes[16] = 32;
    bytes[17] = kTopFirstWithAlpha;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = colour(x, y);
            // Blue, green, red, alpha.
            for (const int shift : {0, 8, 16, 24})
                bytes.push_back(static_cast<std::uint8_t>(argb >> shift));
        }
    }
    const std::string path = scratchPath(name);
    // The temporary stream closes at the semicolon, so the file is complete before its path is
    // returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}
