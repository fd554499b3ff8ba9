/*
 * Checks how a level record read from disk is exposed, and which path points are built from its
 * curve segments. Each test fills an in-memory record, writes its bytes to a scratch folder and
 * loads that file into level, so the expectations rest on a real load and not on the record
 * itself. Message boxes are diverted into a list, which lets a failed load be checked by what it
 * reports. Paths exist only between buildPath and the next release or load, so a test loads first
 * and builds afterwards. The curve functions are also called directly, without the fixture.
 */
#include "game/level/LevelFile.h"

#include "engine/platform/TestSeams.h"
#include "game/level/Bezier.h"
#include "tests/game/level/LevelTestFiles.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace seams = platform::seams;

namespace {

class LevelFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this, so the seams have to be reset in TearDown, before the fixture
        // and its list are destroyed.
        seams::setMessageBoxSink([this](const std::string& caption, const std::string& text) {
            messages.push_back(caption + " / " + text);
        });
        // The record is over 200 kB, hence the heap. It is value-initialised, so a test sets only
        // the fields it looks at.
        record = std::make_unique<LevelFileRecord>();
    }
    void TearDown() override { seams::resetAll(); }

    // Writes the record (or its first size bytes, or more) and loads it into level.
    bool loadRecord(std::size_t size = sizeof(LevelFileRecord)) {
        // The buffer starts zeroed and the copy stops at the shorter of the two sizes. A larger
        // size therefore gives the whole record followed by zero bytes, without reading past the
        // record.
        std::vector<unsigned char> bytes(size);
        const auto* image = reinterpret_cast<const unsigned char*>(record.get());
        std::copy_n(image, std::min(size, sizeof(LevelFileRecord)), bytes.begin());
        // The file name is the same each time, so a second call in one test overwrites the first
        // file. The temporary path string lives until load returns.
        return level.load(folder.write("level.lvl", bytes.data(), bytes.size()).c_str());
    }

    ScratchFolder folder;
    std::unique_ptr<LevelFileRecord> record;
    LevelFile level;
    std::vector<std::string> messages;
};

TEST_F(LevelFileTest, FreshRecordHasNoLayersAndLength480) {
    EXPECT_EQ(level.layerCount(), 0);
    EXPECT_EQ(level.levelLength(), 480);
    EXPECT_EQ(level.layer(0), nullptr);
    EXPECT_EQ(level.alien(0, 0), nullptr);
    EXPECT_TRUE(level.pathPoints(0).empty());
}

TEST_F(LevelFileTest, SizeRule) {
    struct Case {
        std::size_t size;
        bool loads;
    };
    // 238120 bytes is the smallest size accepted: one byte less fails, one byte more still loads.
    for (const Case c :
         {Case{238119, false}, Case{238120, true}, Case{238121, true}, Case{0, false}}) {
        // The sink only appends, so the list is emptied before each case to hold the messages of
        // that load alone.
        messages.clear();
        EXPECT_EQ(loadRecord(c.size), c.loads) << c.size;
        EXPECT_EQ(messages, c.loads
                                ? std::vector<std::string>{}
                                : std::vector<std::string>{"error / level size is not matching"})
            << c.size;
    }
    messages.clear();
    EXPECT_FALSE(level.load((folder.path() / "missing.lvl").c_str()));
    // Only the number of messages is fixed for a file that cannot be opened, not the wording.
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(LevelFileTest, ReadsTheRecordThroughItsAccessors) {
    record->levelLength = 2400;
    record->layerCount = 2;
    record->layers[1].trigger = 1200;
    record->layers[1].segmentCount = 3;
    // Slot 31 is the last of a layer and layer 1 the last of this level, so the lookups below with
    // 32, 2 and -1 fall just outside.
    record->layers[1].aliens[31].kind = 7;
    ASSERT_TRUE(loadRecord());
    EXPECT_EQ(level.layerCount(), 2);
    EXPECT_EQ(level.levelLength(), 2400);
    ASSERT_NE(level.layer(1), nullptr);
    EXPECT_EQ(level.layer(1)->trigger, 1200);
    EXPECT_EQ(level.segmentCount(1), 3);
    EXPECT_EQ(level.alien(1, 31)->kind, 7);
    EXPECT_EQ(level.alien(1, 32), nullptr);
    EXPECT_EQ(level.alien(1, -1), nullptr);
    EXPECT_EQ(level.layer(2), nullptr);
    EXPECT_EQ(level.layer(-1), nullptr);
    // A count has no null to return, so a layer outside the level reads as 0 segments.
    EXPECT_EQ(level.segmentCount(2), 0);
}

TEST_F(LevelFileTest, PresentAliensCountGapsAndLiveSlotsButNotEmptyOrInactiveOnes) {
    record->layerCount = 1;
    AlienRecord* a = record->layers[0].aliens;
    a[0] = alienOf(4, 1);
    a[1] = alienOf(1, 1); // gap
    a[2] = alienOf(5, 0);
    a[3] = alienOf(0, 1);
    a[4] = alienOf(3, 2); // any byte but 0 is alive, and read as 1
    a[9] = alienOf(6, 1);
    ASSERT_TRUE(loadRecord());
    // Slots 0, 1, 4 and 9 count. Slot 2 is inactive and slot 3 has kind 0, and the untouched slots
    // 5 to 8 do not end the count early.
    EXPECT_EQ(level.presentAlienCount(0), 4);
    EXPECT_EQ(level.alien(0, 4)->active, 1);
    EXPECT_EQ(level.presentAlienCount(1), 0);
}

TEST_F(LevelFileTest, SegmentGivesItsPointsStartEndThenControls) {
    record->layerCount = 1;
    // segmentCount stays 0 here, so slot 9 is reachable by its place in the array and not by the
    // layer's count.
    record->layers[0].segments[9] = segmentOf(1, 2, 3, 4, 5, 6, 7, 8);
    ASSERT_TRUE(loadRecord());
    float v[8] = {};
    ASSERT_TRUE(level.segment(0, 9, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]));
    // The file order is start, first control, end, second control: (1,2) (3,4) (5,6) (7,8). The
    // accessor puts the end second, which gives 1 2 5 6 3 4 7 8.
    EXPECT_EQ(std::vector<float>(v, v + 8), (std::vector<float>{1, 2, 5, 6, 3, 4, 7, 8}));
    // Each output is optional; with all of them null the call still tells whether the segment
    // exists.
    EXPECT_TRUE(level.segment(0, 9, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr));
    // Ten segment slots make 9 the last index, and layer 1 is outside because layerCount is 1.
    for (const auto& [layer, k] : {std::pair{0, 10}, {0, -1}, {1, 0}}) {
        EXPECT_FALSE(level.segment(layer, k, &v[0], nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr));
    }
}

TEST_F(LevelFileTest, StraightSegmentGivesTwoHundredPointsHeadingDown) {
    record->layerCount = 1;
    record->layers[0].segmentCount = 1;
    // The end (100, 300) comes before the second control (100, 233.33) in this argument order.
    record->layers[0].segments[0] = segmentOf(100, 100, 100, 166.67, 100, 300, 100, 233.33);
    ASSERT_TRUE(loadRecord());
    level.buildPath(0);
    const auto points = level.pathPoints(0);
    // One point per pixel from y 100 to y 299; the end pixel at y 300 is not in the list.
    ASSERT_EQ(points.size(), 200u);
    EXPECT_EQ(level.layer(0)->pointCount, 200);
    for (std::size_t n = 0; n < points.size(); ++n) {
        EXPECT_EQ(points[n].x, 100);
        EXPECT_EQ(points[n].y, 100 + static_cast<int>(n));
        EXPECT_EQ(points[n].heading, n == 0 ? 224 : 179) << n;
    }
}

TEST_F(LevelFileTest, HeadingsOfTheFourDirections) {
    // Right from (100, 100), down, left and back up to the start.
    record->layerCount = 1;
    LevelLayer& l = record->layers[0];
    l.segmentCount = 4;
    l.segments[0] = straightSegment(100, 100, 110, 100);
    l.segments[1] = straightSegment(110, 100, 110, 110);
    l.segments[2] = straightSegment(110, 110, 100, 110);
    l.segments[3] = straightSegment(100, 110, 100, 100);
    ASSERT_TRUE(loadRecord());
    level.buildPath(0);
    const auto points = level.pathPoints(0);
    // Four sides of 10 pixels give 40 points, and the closing point is the 41st.
    ASSERT_EQ(points.size(), 41u);
    const auto headingAt = [&](int x, int y) {
        // The search skips the first point, whose heading does not follow the direction of the
        // line, and would otherwise hide the last point on the same pixel.
        for (std::size_t n = 1; n < points.size(); ++n) {
            if (points[n].x == x && points[n].y == y) return points[n].heading;
        }
        return -1;
    };
    // Headings grow counter-clockwise from up, and up itself comes out as 360, not 0. The values
    // are exact, so a change in rounding shows here.
    EXPECT_EQ(headingAt(105, 100), 269); // right
    EXPECT_EQ(headingAt(110, 105), 179); // down
    EXPECT_EQ(headingAt(105, 110), 90);  // left
    EXPECT_EQ(headingAt(100, 105), 360); // up
    // The closed loop ends on its own first pixel and that point is kept.
    EXPECT_EQ(points.back().x, points.front().x);
    EXPECT_EQ(points.back().y, points.front().y);
    EXPECT_EQ(points.back().heading, 360);
}

TEST_F(LevelFileTest, PointListsAreReleasedByReleaseAndByTheNextLoad) {
    record->layerCount = 2;
    for (LevelLayer& l : record->layers) {
        l.segmentCount = 1;
        l.segments[0] = straightSegment(0, 0, 50, 0);
        l.pointCount = 12345; // the file's count means nothing
    }
    ASSERT_TRUE(loadRecord());
    // The load sets the count to 0 whatever the file held, since no list has been built yet.
    EXPECT_EQ(level.layer(0)->pointCount, 0);
    level.buildPath(0);
    level.buildPath(1);
    level.buildPath(5); // not a layer of this level
    // From x 0 to x 49; as on any open line here, the end pixel is left out.
    EXPECT_EQ(level.pathPoints(0).size(), 50u);
    EXPECT_TRUE(level.pathPoints(5).empty());
    level.releasePath(0);
    EXPECT_TRUE(level.pathPoints(0).empty());
    EXPECT_EQ(level.layer(0)->pointCount, 0);
    // Layer 1 still has its list at this point, so it is the load that empties it.
    ASSERT_TRUE(loadRecord());
    EXPECT_TRUE(level.pathPoints(1).empty());
}

TEST(Bezier, CubicEndsOnItsEndPointsWhateverTheControls) {
    BezierPoint p{};
    // The arguments are start, end, then the two controls. At t 0 and t 1 the weights of the
    // controls are zero, so even 1e6 must not shift the result.
    bezierCubic(&p, 10, 20, 300, 400, -5000, 7, 1e6, -3, 0.0);
    EXPECT_DOUBLE_EQ(p.x, 10);
    EXPECT_DOUBLE_EQ(p.y, 20);
    bezierCubic(&p, 10, 20, 300, 400, -5000, 7, 1e6, -3, 1.0);
    EXPECT_DOUBLE_EQ(p.x, 300);
    EXPECT_DOUBLE_EQ(p.y, 400);
    // There is nothing to compare: the call passes by returning with no place to write to.
    bezierCubic(nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0.5);
}

TEST(Bezier, QuadraticTakesEndControlStart) {
    BezierPoint p{};
    // The end comes first, so t 0 gives the third argument and t 1 the first.
    bezierQuadratic(&p, {100, 0}, {50, 100}, {0, 0}, 0.0);
    EXPECT_DOUBLE_EQ(p.x, 0);
    // The weights at 0.5 are 1/4, 1/2 and 1/4: x is 25 + 25 + 0 = 50 and y is 0 + 50 + 0 = 50.
    bezierQuadratic(&p, {100, 0}, {50, 100}, {0, 0}, 0.5);
    EXPECT_DOUBLE_EQ(p.x, 50);
    EXPECT_DOUBLE_EQ(p.y, 50);
    bezierQuadratic(&p, {100, 0}, {50, 100}, {0, 0}, 1.0);
    EXPECT_DOUBLE_EQ(p.x, 100);
    bezierQuadratic(nullptr, {}, {}, {}, 0.5);
}

} // namespace
