/*
 * Gives each fuzzing process a temporary folder named by its process id, so that parallel runs do
 * not overwrite each other's inputs.
 */
#include "fuzz/FuzzInput.h"

#include "engine/platform/TestSeams.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct ScratchFolder {
    ScratchFolder()
        : path((fs::temp_directory_path() / ("oruvek-fuzz-" + std::to_string(getpid()))).string()) {
        fs::create_directories(path);
    }
    // remove_all deletes symbolic links without following them, so data folders linked in here
    // keep their contents.
    ~ScratchFolder() { fs::remove_all(path); }
    std::string path;
};

} // namespace

const std::string& scratchFolder() {
    static const ScratchFolder folder;
    return folder.path;
}

std::string writeScratch(const std::string& name, std::span<const std::uint8_t> bytes) {
    const fs::path path = fs::path(scratchFolder()) / name;
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

void silenceMessageBoxes() {
    platform::seams::setMessageBoxSink([](const std::string&, const std::string&) {});
}
