/*
 * Moves levels, kamikaze paths and sources between disk and memory, one whole file per call.
 * Binary input goes from raw bytes through a size test into a record and then through a byte order
 * conversion; binary output makes the same conversion on a copy, so the caller's content stays as
 * it was. Failures return false with a message that names the file.
 */
#include "tools/leveltool/LevelFiles.h"

#include "game/level/LevelByteOrder.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

bool readBytes(const std::string& path, std::vector<char>& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool writeBytes(const std::string& path, const void* data, std::size_t size, std::string& error) {
    // Content builds write into folders of their own.
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    // A folder that cannot be made needs no report here: the stream then fails to open and the
    // test after close catches it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so a write that fails only at that point still shows in the test
    // below.
    out.close();
    if (out) return true;
    error = path + ": cannot be written";
    return false;
}

bool fromBytes(const std::string& path, const std::vector<char>& bytes, LevelContent& content,
               std::string& error) {
    // Size alone decides the kind: 300000 bytes load as a level with the tail ignored, 7000 load
    // as a path, and 8000 fit neither and are refused.
    if (bytes.size() >= kLevelFileSize) {
        content.kind = LevelContent::Kind::level;
        content.level = std::make_unique<LevelFileRecord>();
        std::memcpy(content.level.get(), bytes.data(), kLevelFileSize);
        convertLevelByteOrder(*content.level);
        return true;
    }
    if (bytes.size() <= kLayerSize) {
        content.kind = LevelContent::Kind::kamikaze;
        content.path = {};
        std::memcpy(&content.path, bytes.data(), bytes.size());
        convertPathByteOrder(content.path);
        return true;
    }
    error = path + ": " + std::to_string(bytes.size()) +
            " bytes is neither a level (238120 bytes) nor a kamikaze path (7424 bytes)";
    return false;
}

} // namespace

bool readBinaryFile(const std::string& path, LevelContent& content, std::string& error) {
    std::vector<char> bytes;
    return readBytes(path, bytes, error) && fromBytes(path, bytes, content, error);
}

bool writeBinaryFile(const std::string& path, const LevelContent& content, std::string& error) {
    if (content.kind == LevelContent::Kind::kamikaze) {
        LevelLayer image = content.path;
        image.pointListHandle = 0;
        image.pointCount = 0;
        convertPathByteOrder(image);
        return writeBytes(path, &image, sizeof image, error);
    }
    auto level = std::make_unique<LevelFileRecord>(*content.level);
    // Point list handles and counts go out as zeros, so two levels that differ only in them give
    // identical files.
    for (LevelLayer& layer : level->layers) {
        layer.pointListHandle = 0;
        layer.pointCount = 0;
    }
    convertLevelByteOrder(*level);
    return writeBytes(path, level.get(), sizeof *level, error);
}

bool readAnyFile(const std::string& path, LevelContent& content, std::string& error) {
    std::vector<char> bytes;
    if (!readBytes(path, bytes, error)) return false;
    // An empty file counts as binary and becomes an all-zero path instead of reaching the parser,
    // which would refuse it.
    if (bytes.empty() || std::memchr(bytes.data(), '\0', bytes.size())) {
        return fromBytes(path, bytes, content, error);
    }
    if (parseLevelSource(std::string(bytes.begin(), bytes.end()), content, error)) return true;
    error = path + ": " + error;
    return false;
}

bool readTextFile(const std::string& path, std::string& text, std::string& error) {
    std::vector<char> bytes;
    if (!readBytes(path, bytes, error)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

bool writeTextFile(const std::string& path, const std::string& text, std::string& error) {
    return writeBytes(path, text.data(), text.size(), error);
}
