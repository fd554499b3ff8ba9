#include "engine/platform/system/FileSync.h"

#include "engine/platform/TestSeams.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace platform {
namespace {

// Whether to go on to the step; a test's hook may stop there, as a crash would.
bool goOn(seams::FileStep step, const std::string& path) {
    const auto& hook = seams::fileStepHook();
    return !hook || hook(step, path);
}

bool fail(std::string& error, const std::string& path) {
    error = path + ": " + std::strerror(errno);
    return false;
}

bool syncFolder(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

} // namespace

bool syncFile(std::FILE* file) {
    return std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

bool replaceFileDurably(const std::string& path, std::span<const std::uint8_t> bytes,
                        std::string& error) {
    const std::string draft = path + ".part";
    std::FILE* file = std::fopen(draft.c_str(), "wb");
    if (!file) return fail(error, draft);
    int failure = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fflush(file) != 0) {
        failure = errno;
    }
    if (!goOn(seams::FileStep::sync, draft)) {
        std::fclose(file);
        return false;
    }
    if (failure == 0 && fsync(fileno(file)) != 0) failure = errno;
    if (std::fclose(file) != 0 && failure == 0) failure = errno;
    if (failure != 0) {
        errno = failure;
        fail(error, draft);
        std::remove(draft.c_str());
        return false;
    }
    if (!goOn(seams::FileStep::rename, draft)) return false;
    if (std::rename(draft.c_str(), path.c_str()) != 0) {
        fail(error, path);
        std::remove(draft.c_str());
        return false;
    }
    if (!goOn(seams::FileStep::syncFolder, path)) return false;
    // The file is whole under its name; a folder that cannot be synced only leaves the rename
    // to the system's own time.
    syncFolder(path);
    return true;
}

} // namespace platform
