#pragma once
// The own behaviours of the four big alien kinds, one frame each, and the radial shot that
// several of them fire.
#include "game/level/LevelRecords.h"

void spinnerStep(AlienRecord& alien);
void sweeperStep(AlienRecord& alien);
void gunshipStep(AlienRecord& alien);
void giantStep(AlienRecord& alien);

// Where a shot along the alien's heading leaves a circle of radius r about (cx, cy), heading
// 180 pointing down the screen.
struct RadialStart {
    float x;
    float y;
    // The offset from the centre: the shot's speed is this divided by a divisor.
    float dx;
    float dy;
};
RadialStart radialStart(const AlienRecord& alien, float cx, float cy, float r);
// An enemy shot of the type from the radial start with speed (dx / q, dy / q).
void radialShot(const AlienRecord& alien, float cx, float cy, float r, float q, int type);
