/*
 * Helpers for the alien step that draw random numbers within a range, play sounds that may be
 * absent, and start an alien's way back by resetting the fields returnStep works from.
 */
#include "game/level/AlienParts.h"

#include "engine/audio/KSample.h"
#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/level/AlienBehaviour.h"
#include "game/level/LayerPath.h"
#include "game/ship/PlayerShip.h"

#include <algorithm>
#include <cmath>

int randomBelow(int n) {
    return gameRandom() % (n < 1 ? 1 : n);
}

int randomPlace(float span, float width) {
    const float room = span - width;
    // Beyond the range of an int (or not a number) the place cannot be wider than gameRandom().
    if (!(room >= 1.0f)) return randomBelow(1);
    // Tested before the cast, because converting a float beyond int's range is undefined. For
    // ordinary sizes, span 780 and width 40.5 leave 739.5, cut to 739, so places run from 0 to
    // 738.
    if (room >= static_cast<float>(kGameRandomMax)) return gameRandom();
    return randomBelow(static_cast<int>(room));
}

void playSound(KSample* sample) {
    if (sample) sample->play();
}

bool isPlaying(const KSample* sample) {
    return sample && sample->isPlaying();
}

float bearingToShip(const AlienRecord& alien) {
    return headingDegrees(alien.x - game.ship->x, alien.y - game.ship->y);
}

void returnToFormation(AlienRecord& alien) {
    alien.stateTime = 0;
    alien.moveState = kReturning;
    // The return is measured from this point, so it must be the place where the alien is now.
    alien.originX = alien.x;
    alien.originY = alien.y;
}

void sendToFormation(AlienRecord& alien) {
    returnToFormation(alien);
    alien.diveDelay = gameRandom() % 20 + 30;
}
