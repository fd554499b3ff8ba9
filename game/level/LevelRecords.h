/*
 * Nests fixed tables so that one block read fills a whole level without parsing: a level holds
 * layers, and a layer holds alien slots and the curves of its path. The counts beside the tables
 * tell how much of them is in use; the rest is still stored. After loading, the values are mended
 * and level start overwrites many alien fields in place, so a field can mean one thing on disk and
 * another in play. Moving, widening or inserting a field breaks the file format, and the
 * assertions turn that into a build error.
 */
#pragma once
// The byte images of level and path files. Every record is read from disk as it stands, so
// each size and offset is pinned below.
#include <cstddef>
#include <cstdint>

inline constexpr int kMaxLayers = 32;
inline constexpr int kAliensPerLayer = 32;
inline constexpr int kMaxSegments = 10;
// 544 bytes ahead of the layers, 32 layers of 7424 bytes and 8 closing bytes: 544 + 237568 + 8 =
// 238120.
inline constexpr std::size_t kLevelFileSize = 238120;
inline constexpr std::size_t kLayerSize = 7424;
// Paths and formation places are given in playfield pixels, y growing downwards.
inline constexpr int kPlayfieldWidth = 800;
inline constexpr int kPlayfieldHeight = 600;
// A new record's level length, and how far above the length a level's scroll counter starts.
inline constexpr std::int32_t kFreshLevelLength = 480;
// A level of length 480 starts its counter at 480 + 80 = 560.
inline constexpr std::int32_t kScrollStartLead = 80;
// The scroll counter comes down to this value and rests there.
inline constexpr std::int32_t kScrollEnd = -1;

// One derived point of a path (run time only).
struct PathPoint {
    std::int32_t x;
    std::int32_t y;
    std::int32_t heading; // whole degrees of the travel arriving here: 0 up, 90 left, 180 down
};

// One cubic Bezier curve, stored start, first control, end, second control.
struct PathSegment {
    std::uint8_t reserved0[8];
    double p0x;
    double p0y;
    double p1x;
    double p1y;
    // The end point comes before the second control in the file. Sorting these fields into curve
    // order would make the end act as a control point and bend the path wrongly.
    double p3x;
    double p3y;
    double p2x;
    double p2y;
};

struct AlienRecord {
    std::int32_t kind; // 0 empty, 1 gap, 2.. alien kinds
    std::int32_t reserved4;
    std::int32_t reserved8;
    float x;
    float y;
    float originX;
    float originY;
    // Level start turns the centre into the top left corner by taking off half the size: a centre
    // of 400 with a width of 60 becomes 370. Doing that twice would shift the place again.
    float homeX; // in the file: the centre of the formation place
    float homeY;
    float reserved36;
    float reserved40;
    float diveCount;
    float vx;
    float vy;
    std::int32_t counter;
    float width;
    float height;
    // The file's life values do not last: level start sets both from the sprite bank's entry for
    // the kind.
    float life;
    float maxLife;
    // Start offset along the layer's path. With heights of 40 and the margin of 8, the first alien
    // gets 0 and the second -48; a gap between them makes it -96.
    float pathPos;
    std::uint8_t freeMove;
    // Mended to exactly 0 or 1. Level start skips slots at 0 and sets a gap to 0 once it has taken
    // its room.
    std::uint8_t active;
    std::uint8_t killedByPlayer;
    std::uint8_t padding83;
    std::int32_t moveState;
    // Degrees, not wrapped at 360: the spinner counts up beyond 540 to know when its turn is over,
    // so normalising the value would keep it turning.
    float heading;
    float reserved92;
    // Direction of a sweep across the screen, -1 left and 1 right, used as a factor on the step; 0
    // means no sweep.
    std::int32_t sweep;
    std::int32_t reserved100;
    float fade;
    float power;
    float stateTime;
    std::uint8_t targeted;
    std::uint8_t beamOn;
    std::uint8_t padding118[2];
    // Picture numbers in the sprite bank; mending sets those outside it to 0. Kinds with a look of
    // their own get new ones at level start: kind 7 runs from 3 to 6 and begins at 3, 4 or 5.
    std::int32_t frame;
    std::int32_t lastFrame;
    std::int32_t firstFrame;
    std::int32_t frameTicks;
    std::int32_t frameTick;
    // Counts the frames of an open beam and goes back to 0 while the ship is being pulled.
    std::int32_t beamTime;
    std::uint8_t carriesShip;
    std::uint8_t shipGrabbed;
    std::uint8_t padding146[2];
    std::int32_t diveDelay;
    float hitLeft;
    float hitRight;
    float hitTop;
    float hitBottom;
    float drawAngle;
    float reserved172[4];
    std::uint8_t reserved188;
    std::uint8_t padding189[3];
    std::int32_t kamikazePath; // run time
    std::int32_t reserved196;  // run time
};

struct LevelLayer {
    std::int32_t reserved0;
    std::int32_t trigger;
    std::uint8_t reserved8[264];
    std::int32_t reserved272;
    std::int32_t praiseMarker;
    std::int32_t reserved280;
    std::int32_t reserved284;
    // Slot order is the order of entry on the path, so rearranging slots changes who leads.
    AlienRecord aliens[kAliensPerLayer];
    std::int32_t segmentCount;
    std::uint8_t padding6692[4];
    PathSegment segments[kMaxSegments];
    // Stays 32 bits wide: a 64-bit pointer here would stretch the layer beyond 7424 bytes and
    // shift the layers after it.
    std::uint32_t pointListHandle; // run time; always 0 here, the points live beside the record
    std::int32_t pointCount;       // run time
};

struct LevelFileRecord {
    std::int32_t reserved0;
    std::uint8_t reserved4[260];
    std::int32_t reserved264;
    std::int32_t reserved268;
    std::int32_t reserved272;
    std::int32_t levelLength;
    std::int32_t reserved280;
    // Mending zeroes the last byte, so at most 255 characters are text.
    char title[256];
    std::int16_t layerCount;
    std::uint8_t padding542[2];
    LevelLayer layers[kMaxLayers];
    std::uint8_t reserved238112[8];
};

// Size alone would not notice two swapped fields of the same type, so offsets are checked as well.
static_assert(sizeof(PathPoint) == 12);
static_assert(offsetof(PathPoint, x) == 0 && offsetof(PathPoint, y) == 4);
static_assert(offsetof(PathPoint, heading) == 8);

static_assert(sizeof(PathSegment) == 72);
static_assert(offsetof(PathSegment, p0x) == 8 && offsetof(PathSegment, p0y) == 16);
static_assert(offsetof(PathSegment, p1x) == 24 && offsetof(PathSegment, p1y) == 32);
static_assert(offsetof(PathSegment, p3x) == 40 && offsetof(PathSegment, p3y) == 48);
static_assert(offsetof(PathSegment, p2x) == 56 && offsetof(PathSegment, p2y) == 64);

static_assert(sizeof(AlienRecord) == 200);
static_assert(offsetof(AlienRecord, kind) == 0);
static_assert(offsetof(AlienRecord, x) == 12 && offsetof(AlienRecord, y) == 16);
static_assert(offsetof(AlienRecord, originX) == 20 && offsetof(AlienRecord, originY) == 24);
static_assert(offsetof(AlienRecord, homeX) == 28 && offsetof(AlienRecord, homeY) == 32);
static_assert(offsetof(AlienRecord, diveCount) == 44);
static_assert(offsetof(AlienRecord, vx) == 48 && offsetof(AlienRecord, vy) == 52);
static_assert(offsetof(AlienRecord, counter) == 56);
static_assert(offsetof(AlienRecord, width) == 60 && offsetof(AlienRecord, height) == 64);
static_assert(offsetof(AlienRecord, life) == 68 && offsetof(AlienRecord, maxLife) == 72);
static_assert(offsetof(AlienRecord, pathPos) == 76);
static_assert(offsetof(AlienRecord, freeMove) == 80 && offsetof(AlienRecord, active) == 81);
static_assert(offsetof(AlienRecord, killedByPlayer) == 82);
static_assert(offsetof(AlienRecord, moveState) == 84 && offsetof(AlienRecord, heading) == 88);
static_assert(offsetof(AlienRecord, sweep) == 96);
static_assert(offsetof(AlienRecord, fade) == 104 && offsetof(AlienRecord, power) == 108);
static_assert(offsetof(AlienRecord, stateTime) == 112);
static_assert(offsetof(AlienRecord, targeted) == 116 && offsetof(AlienRecord, beamOn) == 117);
static_assert(offsetof(AlienRecord, frame) == 120 && offsetof(AlienRecord, lastFrame) == 124);
static_assert(offsetof(AlienRecord, firstFrame) == 128);
static_assert(offsetof(AlienRecord, frameTicks) == 132);
static_assert(offsetof(AlienRecord, frameTick) == 136);
static_assert(offsetof(AlienRecord, beamTime) == 140);
static_assert(offsetof(AlienRecord, carriesShip) == 144);
static_assert(offsetof(AlienRecord, shipGrabbed) == 145);
static_assert(offsetof(AlienRecord, diveDelay) == 148);
static_assert(offsetof(AlienRecord, hitLeft) == 152 && offsetof(AlienRecord, hitRight) == 156);
static_assert(offsetof(AlienRecord, hitTop) == 160 && offsetof(AlienRecord, hitBottom) == 164);
static_assert(offsetof(AlienRecord, drawAngle) == 168);
static_assert(offsetof(AlienRecord, reserved188) == 188);
static_assert(offsetof(AlienRecord, kamikazePath) == 192);
static_assert(offsetof(AlienRecord, reserved196) == 196);

static_assert(sizeof(LevelLayer) == kLayerSize);
static_assert(offsetof(LevelLayer, trigger) == 4);
static_assert(offsetof(LevelLayer, praiseMarker) == 276);
static_assert(offsetof(LevelLayer, aliens) == 288);
static_assert(offsetof(LevelLayer, segmentCount) == 6688);
static_assert(offsetof(LevelLayer, segments) == 6696);
static_assert(offsetof(LevelLayer, pointListHandle) == 7416);
static_assert(offsetof(LevelLayer, pointCount) == 7420);

static_assert(sizeof(LevelFileRecord) == kLevelFileSize);
static_assert(offsetof(LevelFileRecord, levelLength) == 276);
static_assert(offsetof(LevelFileRecord, title) == 284);
static_assert(offsetof(LevelFileRecord, layerCount) == 540);
static_assert(offsetof(LevelFileRecord, layers) == 544);
static_assert(offsetof(LevelFileRecord, reserved238112) == 238112);
