/*
 * Builds a constant table that pairs members of AlienRecord with their name as text, their byte
 * offset and their type. A pass can loop over the rows and reach a value at the record's address
 * plus the offset. The type in the row then tells it how to read or write the bytes there. The
 * table holds no record of its own and does not change at run time.
 */
#pragma once
// The named fields of an alien record as data, for passes that treat them alike (mending a
// loaded level, the level tool's text form).
#include "game/level/LevelRecords.h"

#include <array>
#include <cstddef>

// A row's type has to match the member's declared type, and the compiler does not compare the two.
// A uint8 member read as int32 would take in the three bytes after it.
enum class FieldType { int32, float32, uint8 };

struct RecordField {
    const char* name;
    std::size_t offset;
    FieldType type;
};

// One argument gives both the text and the offset, so the two cannot drift apart and a misspelt
// member fails to compile. Renaming a member in the record also changes its text here.
#define ORUVEK_ALIEN_FIELD(name, type)                                                             \
    RecordField {                                                                                  \
#name, offsetof(AlienRecord, name), type                                                   \
    }

// The array's length is deduced from the rows, so a new row needs no count changed.
inline constexpr std::array kAlienFields{
    ORUVEK_ALIEN_FIELD(kind, FieldType::int32),
    ORUVEK_ALIEN_FIELD(x, FieldType::float32),
    ORUVEK_ALIEN_FIELD(y, FieldType::float32),
    ORUVEK_ALIEN_FIELD(originX, FieldType::float32),
    ORUVEK_ALIEN_FIELD(originY, FieldType::float32),
    ORUVEK_ALIEN_FIELD(homeX, FieldType::float32),
    ORUVEK_ALIEN_FIELD(homeY, FieldType::float32),
    ORUVEK_ALIEN_FIELD(diveCount, FieldType::float32),
    ORUVEK_ALIEN_FIELD(vx, FieldType::float32),
    ORUVEK_ALIEN_FIELD(vy, FieldType::float32),
    ORUVEK_ALIEN_FIELD(counter, FieldType::int32),
    ORUVEK_ALIEN_FIELD(width, FieldType::float32),
    ORUVEK_ALIEN_FIELD(height, FieldType::float32),
    ORUVEK_ALIEN_FIELD(life, FieldType::float32),
    ORUVEK_ALIEN_FIELD(maxLife, FieldType::float32),
    ORUVEK_ALIEN_FIELD(pathPos, FieldType::float32),
    ORUVEK_ALIEN_FIELD(freeMove, FieldType::uint8),
    ORUVEK_ALIEN_FIELD(active, FieldType::uint8),
    ORUVEK_ALIEN_FIELD(killedByPlayer, FieldType::uint8),
    ORUVEK_ALIEN_FIELD(moveState, FieldType::int32),
    ORUVEK_ALIEN_FIELD(heading, FieldType::float32),
    ORUVEK_ALIEN_FIELD(sweep, FieldType::int32),
    ORUVEK_ALIEN_FIELD(fade, FieldType::float32),
    ORUVEK_ALIEN_FIELD(power, FieldType::float32),
    ORUVEK_ALIEN_FIELD(stateTime, FieldType::float32),
    ORUVEK_ALIEN_FIELD(targeted, FieldType::uint8),
    ORUVEK_ALIEN_FIELD(beamOn, FieldType::uint8),
    ORUVEK_ALIEN_FIELD(frame, FieldType::int32),
    ORUVEK_ALIEN_FIELD(lastFrame, FieldType::int32),
    ORUVEK_ALIEN_FIELD(firstFrame, FieldType::int32),
    ORUVEK_ALIEN_FIELD(frameTicks, FieldType::int32),
    ORUVEK_ALIEN_FIELD(frameTick, FieldType::int32),
    ORUVEK_ALIEN_FIELD(beamTime, FieldType::int32),
    ORUVEK_ALIEN_FIELD(carriesShip, FieldType::uint8),
    ORUVEK_ALIEN_FIELD(shipGrabbed, FieldType::uint8),
    ORUVEK_ALIEN_FIELD(diveDelay, FieldType::int32),
    ORUVEK_ALIEN_FIELD(hitLeft, FieldType::float32),
    ORUVEK_ALIEN_FIELD(hitRight, FieldType::float32),
    ORUVEK_ALIEN_FIELD(hitTop, FieldType::float32),
    ORUVEK_ALIEN_FIELD(hitBottom, FieldType::float32),
    ORUVEK_ALIEN_FIELD(drawAngle, FieldType::float32),
};

#undef ORUVEK_ALIEN_FIELD
