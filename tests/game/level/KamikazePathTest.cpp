/*
 * Checks how kamikaze paths are read from disk, both a single file through loadPath and the
 * numbered set through loadKamikazePaths. Tests write a LevelLayer record, whole or cut short,
 * into a scratch folder, load it and compare the points that come out. The numbered set is looked
 * up under the program folder, a global setting, so the fixture points it at the scratch folder
 * before each test and takes it back afterwards.
 */
#include "game/level/KamikazePath.h"

#include "engine/system/Paths.h"
#include "tests/game/level/LevelTestFiles.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

class KamikazePathTest : public ::testing::Test {
protected:
    void SetUp() override { setProgramFolder(folder.path().c_str()); }
    void TearDown() override { setProgramFolder(""); }

    // A path file holding one straight segment, cut to size bytes.
    std::string writeStraight(const std::string& name, double x1, double y1,
                              std::size_t size = sizeof(LevelLayer)) {
        LevelLayer layer{};
        layer.segmentCount = 1;
        layer.segments[0] = straightSegment(0, 0, x1, y1);
        return folder.write(name, &layer, size);
    }

    ScratchFolder folder;
};

// File 5 is missing and file 6 lies behind the gap, so the count ends at 5 and record 6 keeps the
// three points planted in it. File n holds a line of length 10 * (n + 1), which gives path 4 its
// 50 points.
TEST_F(KamikazePathTest, LoadingStopsAtTheFirstMissingFile) {
    for (const int n : {0, 1, 2, 3, 4, 6})
        writeStraight("data/kamikaze/kami" + std::to_string(n) + ".spl", 0, 10.0 * (n + 1));
    auto table = std::make_unique<KamikazePaths>();
    table->paths[5].points.resize(3); // left from an earlier game
    table->paths[6].points.resize(3);
    loadKamikazePaths(*table);
    EXPECT_EQ(table->count, 5);
    EXPECT_EQ(pointCount(table->paths[4]), 50);
    EXPECT_EQ(pointCount(table->paths[5]), 0); // emptied before its file was tried
    EXPECT_EQ(pointCount(table->paths[6]), 3);
}

TEST_F(KamikazePathTest, NoFirstFileLoadsNothing) {
    auto table = std::make_unique<KamikazePaths>();
    // A stale count must be reset even when not one file loads.
    table->count = 7;
    loadKamikazePaths(*table);
    EXPECT_EQ(table->count, 0);
}

TEST_F(KamikazePathTest, StraightDiveGivesTwoHundredPoints) {
    KamikazePath path;
    ASSERT_TRUE(loadPath(path, writeStraight("dive.spl", 0, 200).c_str()));
    ASSERT_EQ(pointCount(path), 200);
    // A line of length 200 gives points 0 to 199, so its end at y = 200 is not among them. An
    // index outside that range returns false and leaves the outputs untouched.
    std::int32_t x = -1, y = -1, heading = -1;
    ASSERT_TRUE(point(path, 199, &x, &y, &heading));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 199);
    EXPECT_EQ(heading, 179);
    for (const int outside : {200, -1}) {
        x = y = heading = -5;
        EXPECT_FALSE(point(path, outside, &x, &y, &heading));
        EXPECT_EQ(x, -5);
        EXPECT_EQ(heading, -5);
    }
}

TEST_F(KamikazePathTest, ShortFilesReadAsZerosBeyondTheirEnd) {
    // Up to and including the first segment: the path is whole.
    const std::size_t throughFirstSegment = offsetof(LevelLayer, segments) + sizeof(PathSegment);
    KamikazePath path;
    ASSERT_TRUE(loadPath(path, writeStraight("a.spl", 0, 200, throughFirstSegment).c_str()));
    EXPECT_EQ(pointCount(path), 200);
    // Ending before the segment count: no segments, no points.
    ASSERT_TRUE(loadPath(path, writeStraight("b.spl", 0, 200, 6000).c_str()));
    EXPECT_EQ(pointCount(path), 0);
    ASSERT_TRUE(loadPath(path, writeStraight("c.spl", 0, 200, 0).c_str()));
    EXPECT_EQ(pointCount(path), 0);
}

TEST_F(KamikazePathTest, MissingFileLeavesAnEmptyRecord) {
    KamikazePath path;
    // Filled first, so that the zeros below come from the failed load and not from a fresh record.
    ASSERT_TRUE(loadPath(path, writeStraight("dive.spl", 0, 200).c_str()));
    EXPECT_FALSE(loadPath(path, (folder.path() / "none.spl").c_str()));
    EXPECT_EQ(pointCount(path), 0);
    EXPECT_EQ(path.record.segmentCount, 0);
}

TEST_F(KamikazePathTest, OnlyTenSegmentsAreRead) {
    LevelLayer layer{};
    // One segment more than is read: ten of length 20 give 200 points, an eleventh would make it
    // 220.
    layer.segmentCount = 11;
    for (PathSegment& s : layer.segments) s = straightSegment(0, 0, 0, 20);
    KamikazePath path;
    ASSERT_TRUE(loadPath(path, folder.write("ten.spl", &layer, sizeof layer).c_str()));
    EXPECT_EQ(pointCount(path), 200);
    releasePath(path);
    EXPECT_EQ(pointCount(path), 0);
}

} // namespace
