#pragma once
// What the alien step's files share: guarded random numbers, sounds from slots that may be
// empty, the bearing to the ship, the way back to the formation, the kind-2 beam and the
// drawing by kind.
#include "game/level/LevelRecords.h"

class KSample;

// gameRandom() % n, with n below 1 taken as 1: the number is drawn in every case, so the draws
// after it keep their order, and a short span never divides by zero.
int randomBelow(int n);
// gameRandom() % (span - width), the difference truncated: a new formation place for any width.
int randomPlace(float span, float width);

void playSound(KSample* sample);
bool isPlaying(const KSample* sample);

// Degrees from the alien toward the ship, 0 up the screen, growing counter-clockwise.
float bearingToShip(const AlienRecord& alien);

// Back to the formation from where the alien is now, keeping its place and dive delay; the
// caller gives the new place afterwards when there is one.
void returnToFormation(AlienRecord& alien);
// The same with a new dive delay, drawn before any new place.
void sendToFormation(AlienRecord& alien);

// Kind 2's capture and beam after its fire test; returns the angle to draw with.
float tractorBeamStep(AlienRecord& alien, float angle);
// The alien drawn by kind with its trail, smoke, cannons and exhausts.
void drawAlienByKind(AlienRecord& alien, float angle);
