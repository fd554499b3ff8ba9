#include "tools/leveltool/LevelTool.h"

#include "engine/platform/TestSeams.h"
#include "game/level/AlienFields.h"
#include "game/level/KamikazePath.h"
#include "game/level/LevelFile.h"
#include "tools/leveltool/LevelPreview.h"

#include <cairo.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
namespace seams = platform::seams;

namespace {

// Every construct of the format at least once.
constexpr const char* kFullSource = R"(# comment line
level
title "Say \"hi\" \\ \x7f"   # escapes
levelLength 2400
layer
    trigger 2400
    praiseMarker -1
    segment 100 -60 100 200 400 100 400 300
    segment 400 300 400 450 700 450 700 200.125
    alien 4 200 100
    gap heading 5
    empty
    alien 14 300 100 width 32 x 0x7fc00001 active 0 frame 7 freeMove 1
layer
    segmentCount 12
    segment 0 0 0 0 0 0 0 1e300
layer
layerCount 40
)";

// Shared by the load, check and preview tests, which rely on its exact numbers. Layer 0 is a
// straight line down x = 400 from y = 100 to 500, with its inner control points at the thirds
// (233.33 and 366.67), so the curve runs at an even speed. It must stay free of findings, since
// the check test expects no output for it.
constexpr const char* kTwoWaves = R"(level
title "Two waves"
levelLength 1200
layer
    trigger 1200
    segment 400 100 400 233.33 400 366.67 400 500
    alien 4 200 100
    alien 11 250 100 height 40
layer
    trigger 900
    segment 700 -60 700 300 100 300 100 400
    gap
)";

// Gives each test its own empty folder and output streams, and takes both the folder and the
// platform seams down again afterwards.
class LevelToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's files.
        folder = fs::path(::testing::TempDir()) / ("leveltool-" + std::to_string(getpid()));
        fs::create_directories(folder);
        // Swallows message boxes, so that a failing load cannot stop the test run with a dialog.
        seams::setMessageBoxSink([](const std::string&, const std::string&) {});
    }
    void TearDown() override {
        fs::remove_all(folder);
        seams::resetAll();
    }

    std::string file(const std::string& name) const { return (folder / name).string(); }
    std::string writeFile(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller hands the path to the tool. Binary mode keeps zero bytes and line ends
        // as given.
        std::ofstream(file(name), std::ios::binary) << bytes;
        return file(name);
    }
    std::string readFile(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Clears both streams first, so a test must look at out and err before its next run.
    int run(const std::vector<std::string>& args) {
        out.str({});
        err.str({});
        return runLevelTool(args, out, err);
    }
    // Compiles the source, decompiles the result and compiles that again.
    void roundTrip(const std::string& source) {
        // ASSERT needs a function returning void, and a failure leaves this helper only, not the
        // test that called it.
        ASSERT_EQ(run({"compile", writeFile("a.txt", source), file("a.bin")}), 0) << err.str();
        ASSERT_EQ(run({"decompile", file("a.bin"), file("b.txt")}), 0) << err.str();
        ASSERT_EQ(run({"compile", file("b.txt"), file("b.bin")}), 0)
            << err.str() << readFile("b.txt");
    }

    fs::path folder;
    std::ostringstream out;
    std::ostringstream err;
};

// Bytes a field takes in the record: one for uint8, four for every other type in the table. A new
// type of another width needs a case here, or interpretedLevel copies the wrong number of bytes.
std::size_t fieldSize(const RecordField& field) {
    return field.type == FieldType::uint8 ? 1 : 4;
}

// Copies the points one by one instead of the whole struct, so that bytes outside them stay zero
// in the target. All kMaxSegments segments are taken whatever segmentCount says, because the tool
// has to keep unused segments and odd counts too.
void copyPath(const LevelLayer& from, LevelLayer& to) {
    to.segmentCount = from.segmentCount;
    for (int k = 0; k < kMaxSegments; ++k) {
        const PathSegment& s = from.segments[k];
        PathSegment& t = to.segments[k];
        t.p0x = s.p0x, t.p0y = s.p0y, t.p1x = s.p1x, t.p1y = s.p1y;
        t.p2x = s.p2x, t.p2y = s.p2y, t.p3x = s.p3x, t.p3y = s.p3y;
    }
}

// The fields the format gives a meaning to, everything else zero.
std::string interpretedLevel(const std::string& bytes) {
    // The caller must pass at least a whole record; the copy reads sizeof from bytes without
    // looking at the string's length.
    LevelFileRecord from;
    std::memcpy(&from, bytes.data(), sizeof from);
    // make_unique value-initialises the record, which gives the zeros expected wherever no field
    // is copied.
    auto to = std::make_unique<LevelFileRecord>();
    to->levelLength = from.levelLength;
    to->layerCount = from.layerCount;
    // Copies up to the first zero byte and at most one byte less than the array, so a random title
    // without an end is cut and the last byte stays zero.
    std::memcpy(to->title, from.title, strnlen(from.title, sizeof from.title - 1));
    for (int i = 0; i < kMaxLayers; ++i) {
        to->layers[i].trigger = from.layers[i].trigger;
        to->layers[i].praiseMarker = from.layers[i].praiseMarker;
        copyPath(from.layers[i], to->layers[i]);
        for (int j = 0; j < kAliensPerLayer; ++j) {
            // Goes by the format's own field table, so a field added there is compared without a
            // change here. Copying bytes rather than values keeps odd float patterns such as NaNs
            // intact.
            for (const RecordField& field : kAlienFields) {
                std::memcpy(reinterpret_cast<char*>(&to->layers[i].aliens[j]) + field.offset,
                            reinterpret_cast<const char*>(&from.layers[i].aliens[j]) + field.offset,
                            fieldSize(field));
            }
        }
    }
    // The length is given explicitly because the record is full of zero bytes, which would end a C
    // string.
    return {reinterpret_cast<const char*>(to.get()), sizeof *to};
}

// The same for a dive path file, which is one LevelLayer of which only the path counts. Resizing
// pads a short file with zeros, matching what the tool must make of a cut one.
std::string interpretedPath(std::string bytes) {
    bytes.resize(sizeof(LevelLayer));
    LevelLayer from;
    std::memcpy(&from, bytes.data(), sizeof from);
    LevelLayer to{};
    copyPath(from, to);
    return {reinterpret_cast<const char*>(&to), sizeof to};
}

TEST_F(LevelToolTest, CompileDecompileCompileGivesTheSameBytes) {
    roundTrip(kFullSource);
    EXPECT_EQ(readFile("a.bin").size(), 238120u);
    EXPECT_EQ(readFile("a.bin"), readFile("b.bin"));
    // The count of -3 makes no sense as a number of segments, but it has to survive the round trip
    // unchanged.
    roundTrip("kamikaze\nsegment 0 0 10 20 30 40 50 60.5\nsegmentCount -3\n");
    EXPECT_EQ(readFile("a.bin").size(), 7424u);
    EXPECT_EQ(readFile("a.bin"), readFile("b.bin"));
}

// Levels and dive paths take turns, three rounds each. The fixed seed gives the same bytes on each
// run, so a failing round can be repeated.
TEST_F(LevelToolTest, DecompiledRandomFilesCompileToTheirInterpretedFields) {
    std::mt19937 random(5);
    for (int round = 0; round < 6; ++round) {
        const bool level = round % 2 == 0;
        std::string bytes(level ? 238120 : 7424, '\0');
        for (char& b : bytes) b = static_cast<char>(random());
        // Cuts the path file to a random length from 1 to 7424 bytes, as shorter files must be
        // accepted too.
        if (!level) bytes.resize(random() % bytes.size() + 1);
        bytes[0] = '\0'; // binary files hold zero bytes
        ASSERT_EQ(run({"decompile", writeFile("r.bin", bytes), file("r.txt")}), 0) << err.str();
        ASSERT_EQ(run({"compile", file("r.txt"), file("r2.bin")}), 0) << err.str();
        const std::string again = readFile("r2.bin");
        if (level) {
            // Compares inside EXPECT_TRUE so that a failure prints the round and not two strings
            // of 238120 bytes.
            EXPECT_TRUE(interpretedLevel(bytes) == again) << round;
        } else {
            EXPECT_TRUE(interpretedPath(bytes) == again) << round;
        }
    }
}

TEST_F(LevelToolTest, CompiledFilesLoadInTheGame) {
    ASSERT_EQ(run({"compile", writeFile("two.txt", kTwoWaves), file("two.lvl")}), 0);
    auto level = std::make_unique<LevelFile>();
    ASSERT_TRUE(level->load(file("two.lvl").c_str()));
    EXPECT_EQ(level->layerCount(), 2);
    EXPECT_EQ(level->levelLength(), 1200);
    EXPECT_STREQ(level->record().title, "Two waves");
    EXPECT_EQ(level->presentAlienCount(0), 2);
    const AlienRecord& second = *level->alien(0, 1);
    EXPECT_EQ(second.kind, 11);
    EXPECT_EQ(second.homeX, 250);
    EXPECT_EQ(second.width, 32);  // the kind's size unless given
    EXPECT_EQ(second.height, 40); // given
    // The gap line takes up slot 0 of layer 1 and is stored there as kind 1.
    EXPECT_EQ(level->alien(1, 0)->kind, 1);
    level->buildPath(0);
    // The path is 400 units long, from y = 100 to 500, and gives 400 points; the dive below is 200
    // long and gives 200.
    EXPECT_EQ(level->pathPoints(0).size(), 400u);

    ASSERT_EQ(
        run({"compile", writeFile("dive.txt", "kamikaze\nsegment 0 0 0 66.67 0 133.33 0 200\n"),
             file("dive.spl")}),
        0);
    KamikazePath path;
    ASSERT_TRUE(loadPath(path, file("dive.spl").c_str()));
    EXPECT_EQ(pointCount(path), 200);
}

TEST_F(LevelToolTest, SourceErrorsNameTheirLine) {
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"", "the source is empty"},
        {"stage\n", "line 1: a source starts with 'level' or 'kamikaze'"},
        {"level\nlayer\n  alien 4 100\n", "line 3: 'alien' takes a kind and the formation"},
        {"level\nlayer\n  alien 4 1 2 wdth 3\n", "line 3: unknown alien field 'wdth'"},
        {"level\nlayer\n  alien 4 1 2 active 300\n", "line 3: alien field 'active' needs"},
        {"level\nlayer\n  trigger soon\n", "line 3: 'soon' is not a whole number"},
        {"level\n\nlayer\n  segment 1 2 3\n", "line 4: 'segment' takes 8 value(s)"},
        {"level\nlayer\n  segment 1 2 3 4 5 6 7 nan\n", "line 3: 'nan' is not a number"},
        {"level\ntitle \"open\n", "line 2: unterminated string"},
        {"level\ntitle plain\n", "line 2: the title is a quoted string"},
        {"level\nwave\n", "line 2: unknown word 'wave'"},
        {"kamikaze\ntrigger 3\n", "line 2: a kamikaze path holds only"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run({"compile", writeFile("bad.txt", c.source), file("bad.bin")}), 2);
        EXPECT_NE(err.str().find(c.error), std::string::npos) << c.source << "\n" << err.str();
    }
    std::string many = "level\n";
    for (int n = 0; n < 33; ++n) many += "layer\n";
    EXPECT_EQ(run({"compile", writeFile("many.txt", many), file("many.bin")}), 2);
    EXPECT_NE(err.str().find("line 34: a level has at most 32 layers"), std::string::npos);
    std::string slots = "level\nlayer\n";
    for (int n = 0; n < 33; ++n) slots += "gap\n";
    EXPECT_EQ(run({"compile", writeFile("slots.txt", slots), file("slots.bin")}), 2);
    EXPECT_NE(err.str().find("line 35: a layer has at most 32 alien slots"), std::string::npos);
}

// Each layer holds its own kinds of mistake, and the whole output is compared, so wording and
// order count as well. Findings come layer by layer, and the empty last layer must give none.
TEST_F(LevelToolTest, CheckReportsWhatWillNotPlayAsWritten) {
    const std::string bad = writeFile("bad.txt", R"(level
title ""
levelLength 400
layer
    trigger 900
    segment 100 -50 100 200 900 300 900 300
    alien 4 100 100
    alien 30 200 100
    alien 4 850 100
layer
    trigger -5
    alien 4 100 100 active 2
layer
    trigger 100
    segment 0 0 0 0 100 100 100 100
    alien 4 100 100 height 0x7f800000
layer
    segmentCount 11
layer
)");
    const std::string p = bad + ": ";
    EXPECT_EQ(run({"check", bad}), 1);
    EXPECT_EQ(out.str(),
              p + "the level has no title\n" + p +
                  "layer 0: trigger 900 lies beyond the level's start (480): the layer runs "
                  "from the first frame\n" +
                  p +
                  "layer 0: the path ends off screen at (900, 300): its aliens are switched "
                  "off instead of joining the formation\n" +
                  p + "layer 0 slot 1: unknown kind 30\n" + p +
                  "layer 0 slot 2: formation place (850, 100) lies outside the playfield: "
                  "the alien is switched off at the end of its path\n" +
                  p + "layer 1: trigger -5 is out of range; the game reads -1\n" + p +
                  "layer 1 slot 0: active 2 is out of range; the game reads 1\n" + p +
                  "layer 1: aliens but no path: they never appear\n" + p +
                  "layer 2 slot 0: height 0x7f800000 is out of range; the game reads 0\n" + p +
                  "layer 3: segmentCount 11: only the first 10 segments are used\n");
    // A source without findings gives status 0 and prints nothing.
    EXPECT_EQ(run({"check", writeFile("good.txt", kTwoWaves)}), 0);
    EXPECT_EQ(out.str(), "");
    // This path moves a single unit each way, which leaves only one point to fly along.
    EXPECT_EQ(run({"check", writeFile("still.txt", "kamikaze\nsegment 0 0 0 0 0 0 1 1\n")}), 1);
    EXPECT_NE(out.str().find("the path has 1 point(s)"), std::string::npos);
}

// A preview's pixel at playfield position (x, y), as 0xRRGGBB.
class Preview {
public:
    explicit Preview(const std::string& png)
        : surface_(cairo_image_surface_create_from_png(png.c_str())) {}
    // Cairo returns an error surface rather than null when the PNG cannot be read, and destroying
    // that is allowed, so no check is needed here.
    ~Preview() { cairo_surface_destroy(surface_); }
    // Must be asked before pixel(), since an error surface has no image data.
    bool valid() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    std::uint32_t pixel(int x, int y) const {
        // Moves from playfield to picture coordinates by adding the margin on both axes. Rows are
        // stepped by the stride, which is in bytes and may be more than width times 4.
        const unsigned char* row = cairo_image_surface_get_data(surface_) +
                                   (y + kPreviewMargin) * cairo_image_surface_get_stride(surface_);
        std::uint32_t value;
        // Cairo keeps a pixel as one 32-bit number in the machine's byte order, so copying it
        // whole gives the same value everywhere. The mask then drops the top byte, which holds
        // alpha or nothing.
        std::memcpy(&value, row + 4 * (x + kPreviewMargin), sizeof value);
        return value & 0xffffffu;
    }

private:
    cairo_surface_t* surface_;
};

TEST_F(LevelToolTest, PreviewDrawsThePaths) {
    ASSERT_EQ(run({"preview", writeFile("two.txt", kTwoWaves), file("two.png")}), 0) << err.str();
    const Preview level(file("two.png"));
    ASSERT_TRUE(level.valid());
    // Layer 0 runs straight down x = 400; the playfield beside it is plain.
    EXPECT_GT(level.pixel(400, 300) >> 16, 0xc0u);
    // Two points off the path must have the same colour; with that settled, the next line shows
    // that the path differs from the background.
    EXPECT_EQ(level.pixel(450, 300), level.pixel(450, 590));
    EXPECT_NE(level.pixel(400, 300), level.pixel(450, 300));

    // A dive path is drawn from (400, 100): this one runs 200 pixels to the right.
    ASSERT_EQ(run({"preview", writeFile("dive.txt", "kamikaze\nsegment 0 0 60 0 120 0 200 0\n"),
                   file("dive.png")}),
              0);
    const Preview dive(file("dive.png"));
    ASSERT_TRUE(dive.valid());
    // (500, 100) is halfway along the dive. The two points at y = 300 lie off it and must match
    // each other.
    EXPECT_NE(dive.pixel(500, 100), dive.pixel(500, 300));
    EXPECT_EQ(dive.pixel(500, 300), dive.pixel(300, 100));
}

TEST_F(LevelToolTest, HelpAndUsage) {
    EXPECT_EQ(run({"--help"}), 0);
    for (const char* command : {"compile", "decompile", "check", "preview"}) {
        EXPECT_NE(out.str().find(command), std::string::npos);
    }
    EXPECT_EQ(run({}), 2);
    EXPECT_EQ(run({"compile", "only-one"}), 2);
    EXPECT_EQ(run({"decompile", file("missing.bin")}), 2);
    EXPECT_NE(err.str().find("cannot be opened"), std::string::npos);
    // 9000 bytes is more than a path's 7424 and far less than a level's 238120, so the size fits
    // neither kind.
    EXPECT_EQ(run({"decompile", writeFile("odd.bin", std::string(9000, '\0'))}), 2);
    EXPECT_NE(err.str().find("neither a level"), std::string::npos);
}

} // namespace
