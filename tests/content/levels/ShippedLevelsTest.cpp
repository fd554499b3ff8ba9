// The levels, level lists and dive paths the build puts into the data folder, read the way
// the game reads them.
#include "engine/platform/TestSeams.h"
#include "engine/system/KIniFile.h"
#include "engine/system/Paths.h"
#include "game/level/KamikazePath.h"
#include "game/level/LayerPath.h"
#include "game/level/LevelFile.h"
#include "tools/leveltool/LevelTool.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The giant's kind number, and also the highest kind that each scene is required to show.
constexpr int kGiant = 22;

// One numbered entry of a levels.ini, together with what its level file contains. readLists()
// fills it by position, so the order of the fields matters. If the level file does not load, kinds
// stays empty and layers stays 0.
struct ListLevel {
    std::string file; // full path
    int fireDivisor;
    int kamikazeLimit;
    int background;
    int scroll;
    std::string music; // as the list names it
    std::set<int> kinds;
    int layers = 0;
};

struct ShippedList {
    int scene;
    std::string difficulty;
    // A lower bound for the test, not the real count; a list may hold more levels.
    std::size_t fewestLevels;
    std::string iniPath;
    std::vector<ListLevel> levels;
};

// Builds an ini key, for example 'L' and 3 give "L3".
std::string key(char letter, std::size_t n) {
    return letter + std::to_string(n);
}

// Collects the kinds that really appear in a loaded level. Kinds 0 and 1 and records whose active
// is not 1 are left out, so the tests on kinds never see them.
std::set<int> kindsOf(const LevelFile& level) {
    std::set<int> kinds;
    for (int i = 0; i < level.layerCount(); ++i) {
        for (int j = 0; j < kAliensPerLayer; ++j) {
            const AlienRecord* alien = level.alien(i, j);
            if (alien->kind > 1 && alien->active == 1) kinds.insert(alien->kind);
        }
    }
    return kinds;
}

// Every list as the game's level loader sees it: keys L1, D1, ... up to the first missing L.
std::vector<ShippedList> readLists() {
    std::vector<ShippedList> lists;
    for (const int scene : {1, 2}) {
        for (const auto& [difficulty, fewest] :
             {std::pair{"eagle", 8u}, std::pair{"tiger", 10u}, std::pair{"dragon", 12u}}) {
            ShippedList list{scene, difficulty, fewest, {}, {}};
            list.iniPath = (fs::path(ORUVEK_DATA_DIR) / "levels" /
                            ("scene" + std::to_string(scene)) / difficulty / "levels.ini")
                               .string();
            KIniFile ini;
            // An EXPECT, because GoogleTest's fatal ASSERT macros cannot be used in a function
            // that returns a value.
            EXPECT_TRUE(ini.open(list.iniPath.c_str())) << list.iniPath;
            char text[KIniFile::kPathSize];
            // A gap in the numbering ends the list: with L1, L2 and L4 only two levels are read.
            // The fewestLevels check is what notices a list cut short this way.
            for (std::size_t n = 1; ini.getString("DATA", key('L', n).c_str(), text, sizeof text);
                 ++n) {
                ListLevel level{makePath(text),
                                ini.getInt("DATA", key('D', n).c_str()),
                                ini.getInt("DATA", key('K', n).c_str()),
                                ini.getInt("DATA", key('B', n).c_str()),
                                ini.getInt("DATA", key('S', n).c_str()),
                                {},
                                {}};
                // Reuses the text buffer, which is fine only because the level's path has already
                // been stored in level.file.
                if (ini.getString("DATA", key('M', n).c_str(), text, sizeof text))
                    level.music = text;
                auto file = std::make_unique<LevelFile>();
                // A failed load is not reported here; EveryLevelLoadsAndPassesTheCheck loads each
                // file again and names the one that fails.
                if (file->load(level.file.c_str())) {
                    level.kinds = kindsOf(*file);
                    level.layers = file->layerCount();
                }
                list.levels.push_back(level);
            }
            lists.push_back(list);
        }
    }
    return lists;
}

std::string name(const ShippedList& list) {
    return "scene " + std::to_string(list.scene) + " " + list.difficulty;
}

// Reads all the lists once for the whole suite and shares them read-only between the tests.
// lists() is valid only between SetUpTestSuite() and TearDownTestSuite().
class ShippedLevelsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Must come before readLists(), which turns list entries into full paths with makePath().
        // The parent folder is used because those names carry the data folder themselves, as in
        // data\audio\sea.
        setProgramFolder(fs::path(ORUVEK_DATA_DIR).parent_path().c_str());
        // Turns a message box raised while files are read into a test failure. The sink stays in
        // place for every test until resetAll().
        platform::seams::setMessageBoxSink([](const std::string& caption, const std::string&) {
            ADD_FAILURE() << "message box " << caption;
        });
        lists_ = new std::vector<ShippedList>(readLists());
    }
    static void TearDownTestSuite() {
        delete lists_;
        lists_ = nullptr;
        platform::seams::resetAll();
    }

    static const std::vector<ShippedList>& lists() { return *lists_; }

private:
    static std::vector<ShippedList>* lists_;
};

std::vector<ShippedList>* ShippedLevelsTest::lists_ = nullptr;

TEST_F(ShippedLevelsTest, ListsHoldTheirLevelsWithValuesInRange) {
    // Two scenes times three difficulties.
    ASSERT_EQ(lists().size(), 6u);
    for (const ShippedList& list : lists()) {
        SCOPED_TRACE(name(list));
        EXPECT_GE(list.levels.size(), list.fewestLevels);
        // Binary mode keeps the line ends as they are in the file; a text stream on Windows would
        // hide the CR that the loop looks for.
        std::ifstream in(list.iniPath, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\n') continue;
            // The test i > 0 keeps a line feed at the very start from reading before the text.
            // ASSERT stops at the first bad line instead of reporting each one.
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "a bare LF";
        }
        for (const ListLevel& level : list.levels) {
            SCOPED_TRACE(level.file);
            EXPECT_TRUE(fs::is_regular_file(level.file));
            EXPECT_GE(level.fireDivisor, 100);
            EXPECT_LE(level.fireDivisor, 2000);
            EXPECT_GE(level.kamikazeLimit, 1);
            EXPECT_LE(level.kamikazeLimit, 100);
            EXPECT_GE(level.scroll, 0);
            EXPECT_LE(level.scroll, 2);
        }
    }
}

TEST_F(ShippedLevelsTest, EveryLevelLoadsAndPassesTheCheck) {
    for (const ShippedList& list : lists()) {
        for (const ListLevel& level : list.levels) {
            auto file = std::make_unique<LevelFile>();
            EXPECT_TRUE(file->load(level.file.c_str())) << level.file;
            std::ostringstream out;
            std::ostringstream err;
            // Checks the file a second way, through the level tool's own check command, where exit
            // code 0 means it passed. The tool's output is captured and printed only on failure.
            EXPECT_EQ(runLevelTool({"check", level.file}, out, err), 0) << level.file << "\n"
                                                                        << out.str() << err.str();
        }
    }
}

TEST_F(ShippedLevelsTest, EachSceneShowsEveryKind) {
    for (const int scene : {1, 2}) {
        // The kinds are pooled over the scene's three difficulties, so a kind may be absent from
        // one list as long as another list of the same scene has it.
        std::set<int> kinds;
        for (const ShippedList& list : lists()) {
            if (list.scene != scene) continue;
            for (const ListLevel& level : list.levels)
                kinds.insert(level.kinds.begin(), level.kinds.end());
        }
        for (int kind = 2; kind <= kGiant; ++kind)
            EXPECT_TRUE(kinds.count(kind)) << "scene " << scene << " has no kind " << kind;
    }
}

TEST_F(ShippedLevelsTest, ListsEndWithTheGiantAndKeepTheHeaviesForTheSecondHalf) {
    for (const ShippedList& list : lists()) {
        SCOPED_TRACE(name(list));
        // back() on an empty list would be undefined, so the test has to stop here.
        ASSERT_FALSE(list.levels.empty());
        EXPECT_TRUE(list.levels.back().kinds.count(kGiant));
        // Integer division gives the middle level of an odd list to the second half: of 9 levels,
        // the first 4 are early and the last 5 late.
        const std::size_t half = list.levels.size() / 2;
        for (const int kind : {2, 8, 9, 16}) {
            bool early = false;
            bool late = false;
            for (std::size_t i = 0; i < list.levels.size(); ++i) {
                // Binds to the flag for this level's half, so the next line updates early or late
                // without a branch.
                bool& seen = i < half ? early : late;
                seen = seen || list.levels[i].kinds.count(kind) > 0;
            }
            EXPECT_FALSE(early) << "kind " << kind << " in the first half";
            EXPECT_TRUE(late) << "kind " << kind << " missing from the second half";
        }
    }
}

TEST_F(ShippedLevelsTest, ListsGrowHarderLevelByLevel) {
    for (const ShippedList& list : lists()) {
        SCOPED_TRACE(name(list));
        // Starts at 1 so that a previous level exists. Index i is the level numbered i + 1 in the
        // ini, hence the number in the messages.
        for (std::size_t i = 1; i < list.levels.size(); ++i) {
            const ListLevel& before = list.levels[i - 1];
            const ListLevel& level = list.levels[i];
            // A smaller divisor counts as harder, so it may only fall while the kamikaze limit may
            // only rise. Equal neighbours pass.
            EXPECT_LE(level.fireDivisor, before.fireDivisor) << "level " << i + 1;
            EXPECT_GE(level.kamikazeLimit, before.kamikazeLimit) << "level " << i + 1;
            // The giant's level brings fewer, bigger waves.
            if (i + 1 < list.levels.size()) {
                EXPECT_GE(level.layers, before.layers) << "level " << i + 1;
            }
        }
    }
}

TEST_F(ShippedLevelsTest, BackgroundsTakeTurnsAndTheMusicFollowsThem) {
    const char* pieces[] = {"data\\audio\\jungle", "data\\audio\\sea", "data\\audio\\volcano"};
    for (const ShippedList& list : lists()) {
        SCOPED_TRACE(name(list));
        std::set<int> backgrounds;
        int changes = 0;
        for (std::size_t i = 0; i < list.levels.size(); ++i) {
            const ListLevel& level = list.levels[i];
            // Both range checks are fatal because background indexes the three pieces below.
            ASSERT_GE(level.background, 0);
            ASSERT_LE(level.background, 2);
            backgrounds.insert(level.background);
            if (i > 0 && level.background != list.levels[i - 1].background) ++changes;
            // rfind from position 0 can match only at the start, so this asks whether the name
            // begins with the piece for its background. An entry without music has an empty name
            // and fails.
            EXPECT_EQ(level.music.rfind(pieces[level.background], 0), 0u) << level.music;
            EXPECT_TRUE(fs::is_regular_file(makePath(level.music.c_str()))) << level.music;
        }
        EXPECT_EQ(backgrounds.size(), 3u);
        EXPECT_GE(changes, 2);
    }
}

// An alien in formation circles 6 pixels about a point 6 pixels right of its place.
struct Footprint {
    float left, top, right, bottom;
    // The comparisons are strict, so places that merely share an edge do not overlap.
    bool overlaps(const Footprint& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

TEST_F(ShippedLevelsTest, WavesFlyInFromOffScreenToPlacesThatDoNotOverlap) {
    for (const ShippedList& list : lists()) {
        for (const ListLevel& level : list.levels) {
            SCOPED_TRACE(level.file);
            auto file = std::make_unique<LevelFile>();
            ASSERT_TRUE(file->load(level.file.c_str()));
            // Kept across all layers of the level, so aliens of different waves are compared too.
            // Each pair is tested once, when the later one is added.
            std::vector<Footprint> places;
            for (int i = 0; i < file->layerCount(); ++i) {
                const std::vector<PathPoint> points = derivePathPoints(*file->layer(i));
                ASSERT_FALSE(points.empty());
                const PathPoint& first = points.front();
                // A wave may start beyond the left or right edge or above the top. A start below
                // the playfield does not count as off screen unless x is outside too.
                EXPECT_TRUE(first.x < 0 || first.x > kPlayfieldWidth || first.y < 0)
                    << "layer " << i << " starts on screen";
                for (int j = 0; j < kAliensPerLayer; ++j) {
                    const AlienRecord& a = *file->alien(i, j);
                    if (a.kind <= 1 || a.kind == kGiant || a.active != 1) continue;
                    // The circle's centre is 6 to the right, so x ranges from home to home + 12
                    // and y from home - 6 to home + 6. An alien 40 by 30 at home (100, 80) covers
                    // 80 to 132 across and 59 to 101 down.
                    const Footprint place{a.homeX - a.width / 2, a.homeY - a.height / 2 - 6,
                                          a.homeX + a.width / 2 + 12, a.homeY + a.height / 2 + 6};
                    for (const Footprint& other : places)
                        EXPECT_FALSE(place.overlaps(other)) << "layer " << i << " slot " << j;
                    places.push_back(place);
                }
            }
        }
    }
}

TEST_F(ShippedLevelsTest, EveryDivePathLoadsAndTakesTheDiverDown) {
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(ORUVEK_DATA_DIR) / "kamikaze"))
        files += entry.path().extension() == ".spl";
    auto table = std::make_unique<KamikazePaths>();
    loadKamikazePaths(*table);
    EXPECT_GE(table->count, 12);
    // Compares what the loader took in with the .spl files on disk, so a file that the loader did
    // not reach shows up here.
    EXPECT_EQ(static_cast<std::size_t>(table->count), files) << "the numbers have a hole";
    for (int n = 0; n < table->count; ++n) {
        const KamikazePath& path = table->paths[n];
        ASSERT_GT(pointCount(path), 2) << "kami" << n;
        const auto deepest =
            std::max_element(path.points.begin(), path.points.end(),
                             [](const PathPoint& a, const PathPoint& b) { return a.y < b.y; });
        // y grows downwards, so the largest y is the lowest point of the dive. It has to go deep
        // enough to threaten the player without running far past the bottom.
        EXPECT_GE(deepest->y, 400) << "kami" << n;
        EXPECT_LE(deepest->y, 620) << "kami" << n;
        std::ostringstream out;
        std::ostringstream err;
        const std::string file =
            makePath(("data\\kamikaze\\kami" + std::to_string(n) + ".spl").c_str());
        EXPECT_EQ(runLevelTool({"check", file}, out, err), 0) << out.str() << err.str();
    }
}

} // namespace
