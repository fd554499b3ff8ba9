// Level files may hold any bytes: whatever they hold, nothing the game later uses as an index,
// a count or a whole number may lead outside its table.
#include "engine/platform/TestSeams.h"
#include "game/level/AlienFields.h"
#include "game/level/LayerPath.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelLimits.h"
#include "tests/game/level/LevelTestFiles.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace seams = platform::seams;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Finite as a double but far beyond the range of a float, so it tests something other than
// infinity does.
constexpr double kHuge = 1e300;

class LevelFileMendingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Swallows any message box raised while a damaged file loads, so the run does not stop for
        // one.
        seams::setMessageBoxSink([](const std::string&, const std::string&) {});
        // Value-initialised: each test starts from an all-zero record and sets just the fields it
        // is about.
        record = std::make_unique<LevelFileRecord>();
    }
    void TearDown() override { seams::resetAll(); }

    bool load(const void* bytes, std::size_t size) {
        return level.load(folder.write("level.lvl", bytes, size).c_str());
    }
    bool loadRecord() { return load(record.get(), sizeof *record); }

    // Everything the wave runtime will read as an index or count lies in its table.
    void expectSafe() {
        const LevelFileRecord& r = level.record();
        // The layer count is checked first and fatally, since the loops below index by it. A fatal
        // assertion leaves this function but not the test, so a caller that would go on has to ask
        // HasFatalFailure().
        ASSERT_GE(level.layerCount(), 0);
        ASSERT_LE(level.layerCount(), kMaxLayers);
        EXPECT_NE(std::memchr(r.title, '\0', sizeof r.title), nullptr);
        EXPECT_GE(level.levelLength(), 0);
        EXPECT_LE(level.levelLength(), kMaxLevelLength);
        for (int i = 0; i < level.layerCount(); ++i) {
            EXPECT_GE(level.layer(i)->trigger, kScrollEnd);
            EXPECT_LE(level.layer(i)->trigger, kMaxTrigger);
            // Points exist only once the path is built from its segments. The bound below allows
            // ten segments of up to 501 points each.
            level.buildPath(i);
            const auto points = level.pathPoints(i);
            EXPECT_LE(points.size(), 10u * 501u);
            for (const PathPoint& p : points) {
                ASSERT_LE(std::abs(p.x), kMaxPathCoordinate);
                ASSERT_LE(std::abs(p.y), kMaxPathCoordinate);
                ASSERT_GE(p.heading, 0);
                ASSERT_LE(p.heading, 360);
            }
            for (int j = 0; j < kAliensPerLayer; ++j) expectSafe(*level.alien(i, j));
        }
    }

    static void expectSafe(const AlienRecord& a) {
        for (const std::int32_t index : {a.kind, a.frame, a.firstFrame, a.lastFrame}) {
            ASSERT_GE(index, 0);
            ASSERT_LT(index, kSpriteBankSize);
        }
        // Goes by the field table rather than by member names, so a float field added to the table
        // is checked too. The value is copied out of the record by its byte offset, which avoids
        // reading it through a cast pointer.
        for (const RecordField& field : kAlienFields) {
            if (field.type != FieldType::float32) continue;
            float value;
            std::memcpy(&value, reinterpret_cast<const char*>(&a) + field.offset, sizeof value);
            ASSERT_TRUE(std::isfinite(value)) << field.name;
            ASSERT_LE(std::fabs(value), kMaxAlienValue) << field.name;
        }
        ASSERT_GE(a.width, 0.0f);
        ASSERT_LE(a.width, kMaxAlienWidth);
        ASSERT_EQ(a.kamikazePath, 0);
    }

    ScratchFolder folder;
    std::unique_ptr<LevelFileRecord> record;
    LevelFile level;
};

TEST_F(LevelFileMendingTest, LayerCountIsKeptWithinTheTable) {
    for (const auto& [stored, read] : {std::pair<std::int16_t, int>{40, 32}, {-3, 0}, {32, 32}}) {
        record->layerCount = stored;
        ASSERT_TRUE(loadRecord());
        EXPECT_EQ(level.layerCount(), read) << stored;
        // The count is also the first index past the layers in use, where layer() has to return
        // null.
        EXPECT_EQ(level.layer(read), nullptr);
    }
}

TEST_F(LevelFileMendingTest, OutOfRangeFieldsAreBroughtBack) {
    record->layerCount = 1;
    record->levelLength = std::numeric_limits<std::int32_t>::max();
    // Leaves the title without a terminator. After loading, its length is 255, because a NUL has
    // been put at index 255.
    std::memset(record->title, 'a', sizeof record->title);
    LevelLayer& l = record->layers[0];
    l.trigger = std::numeric_limits<std::int32_t>::min();
    AlienRecord& a = l.aliens[0];
    a = alienOf(500, 1);
    // NaN and infinity become 0, while a finite value that is too large, such as -1e30, is clamped
    // to the limit on its own side.
    a.x = kNaN;
    a.y = std::numeric_limits<float>::infinity();
    a.homeX = -1e30f;
    a.width = 5000;
    a.pathPos = 1e30f;
    // A frame index out of range falls back to 0 and not to the nearest bound: -7 and 150 both
    // become 0, while 149 is still valid and stays.
    a.frame = -7;
    a.lastFrame = 150;
    a.firstFrame = 149;
    a.kamikazePath = 77;
    AlienRecord& big = l.aliens[1];
    big = alienOf(22, 1);
    big.homeX = 300;
    big.width = 200;
    big.height = 190;
    big.frame = big.firstFrame = 33;
    big.lastFrame = 34;
    // Copied before loading, so the byte comparison at the end shows that a well-formed alien
    // comes through unchanged, even beside a damaged one.
    const AlienRecord wellFormed = l.aliens[1];
    ASSERT_TRUE(loadRecord());
    expectSafe();
    EXPECT_EQ(std::strlen(level.record().title), 255u);
    EXPECT_EQ(level.levelLength(), kMaxLevelLength);
    EXPECT_EQ(level.layer(0)->trigger, kScrollEnd);
    const AlienRecord& mended = *level.alien(0, 0);
    EXPECT_EQ(mended.kind, 0);
    EXPECT_EQ(mended.x, 0.0f);
    EXPECT_EQ(mended.y, 0.0f);
    EXPECT_EQ(mended.homeX, -kMaxAlienValue);
    EXPECT_EQ(mended.width, kMaxAlienWidth);
    EXPECT_EQ(mended.pathPos, kMaxAlienValue);
    EXPECT_EQ(mended.frame, 0);
    EXPECT_EQ(mended.lastFrame, 0);
    EXPECT_EQ(mended.firstFrame, 149);
    EXPECT_EQ(std::memcmp(level.alien(0, 1), &wellFormed, sizeof wellFormed), 0);
}

TEST_F(LevelFileMendingTest, PathsOfBadSegmentsStayInRange) {
    record->layerCount = 3;
    record->layers[0].segmentCount = std::numeric_limits<std::int32_t>::max();
    // Ten segments of length 100 give the 1000 points expected below. expectSafe() has already
    // built this path once by then, so building it again must not add to the old points.
    for (PathSegment& s : record->layers[0].segments) s = straightSegment(0, 0, 0, 100);
    record->layers[1].segmentCount = 2;
    record->layers[1].segments[0] = segmentOf(
        std::nan(""), kHuge, -kHuge, std::numeric_limits<double>::infinity(), 5, 5, kHuge, -kHuge);
    // At one point per unit this would ask for a million points, so it tests the limit on the
    // number of points.
    record->layers[1].segments[1] = straightSegment(0, 0, 0, 1e6);
    record->layers[2].segmentCount = -5;
    ASSERT_TRUE(loadRecord());
    expectSafe();
    // Only segments 0..9 are read, however many the layer claims.
    level.buildPath(0);
    EXPECT_EQ(level.pathPoints(0).size(), 1000u);
    level.buildPath(2);
    EXPECT_TRUE(level.pathPoints(2).empty());
}

TEST_F(LevelFileMendingTest, RandomBytesNeverLeadOutside) {
    // The fixed seed gives the same bytes on each run, so a failing round can be repeated.
    std::mt19937 random(20261220);
    // Three bytes longer than a record, so the uncut files carry surplus bytes at their end.
    std::vector<unsigned char> bytes(sizeof(LevelFileRecord) + 3);
    for (int round = 0; round < 24; ++round) {
        if (round % 2 == 0) {
            for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
        } else {
            // A plausible level with a sprinkling of damaged bytes.
            std::memset(bytes.data(), 0, bytes.size());
            LevelFileRecord plausible{};
            plausible.layerCount = 32;
            for (LevelLayer& l : plausible.layers) {
                l.segmentCount = 10;
                for (PathSegment& s : l.segments) s = straightSegment(400, -50, 100, 500);
                for (AlienRecord& a : l.aliens) a = alienOf(4, 1);
            }
            std::memcpy(bytes.data(), &plausible, sizeof plausible);
            for (int n = 0; n < 2000; ++n) {
                bytes[random() % bytes.size()] = static_cast<unsigned char>(random());
            }
        }
        // About one file in four is cut to a random length, which may be 0.
        const std::size_t size = random() % 4 == 0 ? random() % bytes.size() : bytes.size();
        // The result is not looked at: whether the file is accepted or refused, the level must
        // pass expectSafe(). The same LevelFile serves all rounds, so each load also has to cope
        // with what the last one left.
        load(bytes.data(), size);
        expectSafe();
        if (HasFatalFailure()) return;
    }
}

} // namespace
