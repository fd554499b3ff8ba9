/*
 * Builds a throwaway program folder in the system's temporary directory, and reads and writes
 * level lists. The constructor links the data folder's entries in but makes data/levels a real,
 * empty folder, so lists written there stay out of the data folder. Shipped lists are read
 * straight from the data folder, while the level files they name are reached through the
 * data/shipped link. The destructor removes the tree.
 */
#include "benchmarks/frame/BenchFolder.h"

#include "game/app/LevelLists.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path listPath(const fs::path& levels, int scene, int difficulty) {
    return levels / ("scene" + std::to_string(scene)) / levelListFolder(difficulty) / "levels.ini";
}

// The value of key "<letter><n>" in a list, or empty.
std::string listValue(const fs::path& list, char letter, int n) {
    // A list that cannot be opened reads like one without the key: the first getline fails and the
    // result is empty.
    std::ifstream in(list);
    // The "=" belongs to the key, so that L1 does not match the line of L10.
    const std::string key = letter + std::to_string(n) + "=";
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with(key)) return line.substr(key.size());
    }
    return {};
}

int listInt(const fs::path& list, char letter, int n) {
    const std::string value = listValue(list, letter, n);
    // A missing key gives 0, not the default of LevelEntry; text that does not start with a number
    // makes stoi throw.
    return value.empty() ? 0 : std::stoi(value);
}

} // namespace

BenchFolder::BenchFolder(const fs::path& dataFolder) : data_(dataFolder) {
    // The process id keeps benchmarks running at the same time apart; a folder left behind under
    // the same id is removed first.
    root_ = fs::temp_directory_path() / ("oruvek-bench-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "data" / "levels");
    for (const fs::directory_entry& entry : fs::directory_iterator(data_)) {
        const std::string name = entry.path().filename().string();
        if (name == "levels" || name.ends_with(".stt")) continue;
        fs::create_symlink(entry.path(), root_ / "data" / name);
    }
    fs::create_directory_symlink(data_ / "levels", root_ / "data" / "shipped");
}

BenchFolder::~BenchFolder() {
    // The error_code overload reports failure without throwing, as a destructor needs. Links are
    // removed as links, so the data they point to stays.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

LevelEntry BenchFolder::shippedLevel(int scene, int difficulty, int n) const {
    const fs::path list = listPath(data_ / "levels", scene, difficulty);
    LevelEntry entry;
    std::string file = listValue(list, 'L', n);
    if (file.empty()) return entry;
    // "data\levels\..." becomes "data\shipped\...".
    entry.file = "data\\shipped" + file.substr(std::string("data\\levels").size());
    entry.fireDivisor = listInt(list, 'D', n);
    entry.kamikazeLimit = listInt(list, 'K', n);
    entry.background = listInt(list, 'B', n);
    entry.scrollSpeed = listInt(list, 'S', n);
    return entry;
}

int BenchFolder::shippedLevelCount(int scene, int difficulty) const {
    // Counts up to the first gap: a list with L1, L2 and L4 has 2 levels.
    int n = 0;
    while (!shippedLevel(scene, difficulty, n + 1).file.empty()) ++n;
    return n;
}

void BenchFolder::writeList(int difficulty, const LevelEntry& level) const {
    const fs::path path = listPath(root_ / "data" / "levels", 1, difficulty);
    fs::create_directories(path.parent_path());
    std::ostringstream text;
    text << "[DATA]\r\nL1=" << level.file << "\r\nD1=" << level.fireDivisor
         << "\r\nK1=" << level.kamikazeLimit << "\r\nB1=" << level.background
         << "\r\nS1=" << level.scrollSpeed << "\r\n";
    std::ofstream(path, std::ios::binary) << text.str();
}
