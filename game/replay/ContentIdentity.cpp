#include "game/replay/ContentIdentity.h"

#include "engine/audio/KSample.h"
#include "engine/system/FileBytes.h"
#include "engine/system/KIniFile.h"
#include "engine/system/Paths.h"
#include "game/app/LevelLists.h"
#include "game/app/SoundBank.h"
#include "game/replay/Fnv1a.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file's bytes and then its length, so that a missing file counts too.
void addFile(std::uint64_t& hash, const std::string& path) {
    const std::vector<std::uint8_t> bytes = readFileBytes(path.c_str());
    hash = fnv1a(fnv1a(hash, bytes), bytes.size());
}

// Every file of the folder by name: its name, its bytes and its length, then their count.
void addFolder(std::uint64_t& hash, const char* folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(makePath(folder), error)) {
        if (entry.is_regular_file(error)) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        hash = fnv1a(hash, {reinterpret_cast<const std::uint8_t*>(name.data()), name.size()});
        addFile(hash, file.string());
    }
    hash = fnv1a(hash, files.size());
}

// levels.ini, then every level file its L1, L2, ... keys name, in order.
void addLevelList(std::uint64_t& hash, int scene, int difficulty) {
    char name[64];
    std::snprintf(name, sizeof name, "data\\levels\\scene%d\\%s\\levels.ini", scene,
                  levelListFolder(difficulty));
    const std::string list = makePath(name);
    addFile(hash, list);
    KIniFile ini;
    ini.open(list.c_str());
    char level[KIniFile::kPathSize];
    for (int n = 1;; ++n) {
        char key[16];
        std::snprintf(key, sizeof key, "L%d", n);
        if (!ini.getString("DATA", key, level, sizeof level)) break;
        addFile(hash, makePath(level));
    }
}

// What the rules hear of each sound: its length in frames and its rate.
void addSoundLengths(std::uint64_t& hash) {
    for (const KSample* sample : bankSamples()) {
        const platform::SoundLength length = sample ? sample->length() : platform::SoundLength{};
        hash = fnv1a(hash, length.frames);
        hash = fnv1a(hash, length.rate);
    }
}

} // namespace

std::uint64_t contentIdentity(int scene, int difficulty) {
    std::uint64_t hash = kFnv1aStart;
    addLevelList(hash, scene, difficulty);
    // The dive paths, the alien pictures (their sizes are the aliens') with their hit points,
    // the bonus pictures (their sizes are the bonuses') and the ship's (the edge it stops at).
    addFolder(hash, "data\\kamikaze");
    addFolder(hash, "data\\sprites");
    addFolder(hash, "data\\gfx\\bonus");
    addFile(hash, makePath("data\\gfx\\shippy.tga"));
    addSoundLengths(hash);
    return hash;
}
