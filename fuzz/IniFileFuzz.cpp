// An INI text searched as the sprite list and the level lists are: numbered keys up to the
// first missing one, into buffers of several sizes.
#include "engine/system/KIniFile.h"
#include "fuzz/FuzzInput.h"

#include <string>

namespace {

// Ends a numbered loop even when the input supplies an unbroken run of keys, so one file costs a
// limited number of lookups.
constexpr int kMostKeys = 200;

// Stops at the first gap: with A1, A2 and A4 present, A4 is never asked for.
void readNumbered(const KIniFile& ini, const char* section, const char* name) {
    char value[KIniFile::kPathSize];
    for (int n = 1; n <= kMostKeys; ++n) {
        const std::string key = name + std::to_string(n);
        if (!ini.getString(section, key.c_str(), value, sizeof value)) return;
    }
}

void readSpriteList(const KIniFile& ini) {
    readNumbered(ini, "ALIENSGFX", "A");
    char value[KIniFile::kPathSize];
    // Sprite numbers are read from 2 up, and LIFE is asked for only when the SP key of the same
    // number was found.
    for (int n = 2; n <= kMostKeys; ++n) {
        if (!ini.getString("SPRITES", ("SP" + std::to_string(n)).c_str(), value, sizeof value)) {
            return;
        }
        (void)ini.getInt("SPRITES", ("LIFE" + std::to_string(n)).c_str());
    }
}

void readLevelList(const KIniFile& ini) {
    char value[KIniFile::kPathSize];
    char tiny[2];
    for (int n = 1; n <= kMostKeys; ++n) {
        const std::string number = std::to_string(n);
        if (!ini.getString("DATA", ("L" + number).c_str(), value, sizeof value)) return;
        for (const char* key : {"D", "K", "B", "S"})
            (void)ini.getInt("DATA", (key + number).c_str());
        // Short-buffer cases: tiny has two bytes, and the next call announces a single byte
        // although value is larger, which holds getString to the size it is given.
        ini.getString("DATA", ("M" + number).c_str(), tiny, sizeof tiny);
        ini.getString("DATA", ("M" + number).c_str(), value, 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = writeScratch("list.ini", {data, size});
    KIniFile ini;
    if (!ini.open(path.c_str())) return 0;
    readSpriteList(ini);
    readLevelList(ini);
    return 0;
}
