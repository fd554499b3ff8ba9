#pragma once
// What a free-moving alien does each frame: its movement state, its fire test, the kind-2
// tractor beam, its trail and its drawing; and the own behaviours of the big aliens.
#include "game/level/LevelRecords.h"

// Movement states of an alien.
enum MoveState : int {
    kReturning = 0,
    kInFormation = 1,
    kDiving = 2,
    kOwnBehaviour = 3,
    kOnLayerPath = 4,
};

// One frame of a free-moving alien: movement, fire test, beam and drawing.
void alienStep(AlienRecord& alien);
void fireTest(AlienRecord& alien);
void trailStep(AlienRecord& alien, float angle);
// The picture advances every frameTicks + 1 frames through firstFrame..lastFrame.
void animationStep(AlienRecord& alien);
// The alien's current picture at its position, turned by angle, at the given opacity.
void drawAlienPicture(const AlienRecord& alien, float angle, float opacity);
// The big aliens (kinds 8, 9, 16, 22); other kinds do nothing.
void ownBehaviour(AlienRecord& alien);
void spray(AlienRecord& alien, float k);
