/*
 * Takes a file's size from the file system, then reads that many bytes in one go.
 */
#include "engine/system/FileBytes.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

std::vector<std::uint8_t> readFileBytes(const char* path) {
    std::error_code error;
    // A folder opens like a file but has no bytes to give.
    if (!path || !std::filesystem::is_regular_file(path, error)) return {};
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (error || !file) return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Trims the buffer to the bytes really read, so a file that shrank or failed midway gives a
    // shorter result without zero padding.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    return bytes;
}
