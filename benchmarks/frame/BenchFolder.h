#pragma once
// A program folder of the benchmark's own: the generated content of the build linked in, the
// shipped level lists under data/shipped, the levels of the benchmark's own under data/levels,
// and the one-level lists the scenes play.
#include <filesystem>
#include <string>

struct LevelEntry {
    std::string file; // as a level list names it: "data\levels\..."
    int fireDivisor = 500;
    int kamikazeLimit = 6;
    int background = 0;
    int scrollSpeed = 1;
};

class BenchFolder {
public:
    // dataFolder: the build's data folder.
    explicit BenchFolder(const std::filesystem::path& dataFolder);
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // Level n of a shipped list, with the list's values; the file is named through
    // data/shipped. An empty file when the list has no level n.
    LevelEntry shippedLevel(int scene, int difficulty, int n) const;
    int shippedLevelCount(int scene, int difficulty) const;
    // The list of scene 1 at the difficulty: the one level, no music.
    void writeList(int difficulty, const LevelEntry& level) const;

private:
    std::filesystem::path data_;
    std::filesystem::path root_;
};
