/*
 * Hashes a level list by passing one running value through levels.ini and then through the files
 * it names. Each addFile call continues from what the previous one left, so the order of the files
 * counts as well as their bytes. The names of the level files count only through the text of
 * levels.ini.
 */
#include "game/replay/LevelListIdentity.h"

#include "engine/system/KIniFile.h"
#include "engine/system/Paths.h"
#include "game/app/LevelLists.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// FNV-1a over a file's bytes and then its length, so that a missing file counts too.
void addFile(std::uint64_t& hash, const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    auto add = [&](unsigned char b) { hash = (hash ^ b) * 0x100000001b3ULL; };
    for (const char b : bytes) add(static_cast<unsigned char>(b));
    // Lowest byte first: a length of 300 adds 44, 1 and six zeros.
    for (int i = 0; i < 8; ++i)
        add(static_cast<unsigned char>(std::uint64_t{bytes.size()} >> (8 * i)));
}

} // namespace

std::uint64_t levelListIdentity(int scene, int difficulty) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    char name[64];
    std::snprintf(name, sizeof name, "data\\levels\\scene%d\\%s\\levels.ini", scene,
                  levelListFolder(difficulty));
    const std::string list = makePath(name);
    addFile(hash, list.c_str());
    KIniFile ini;
    ini.open(list.c_str());
    char level[KIniFile::kPathSize];
    // The first missing number ends the list: with L1, L2 and L4, the file of L4 is not hashed.
    for (int n = 1;; ++n) {
        char key[16];
        std::snprintf(key, sizeof key, "L%d", n);
        if (!ini.getString("DATA", key, level, sizeof level)) break;
        addFile(hash, makePath(level));
    }
    return hash;
}
