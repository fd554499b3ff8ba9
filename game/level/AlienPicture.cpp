/*
 * Advances an alien's picture number in a loop and draws that picture from the level's sprite bank
 * at the alien's position.
 */
#include "game/level/AlienBehaviour.h"
#include "game/level/LevelState.h"

void animationStep(AlienRecord& alien) {
    alien.frameTick += 1;
    // With frameTicks 3 the picture changes on the fourth call, because the count has to exceed
    // the limit.
    if (alien.frameTick <= alien.frameTicks) return;
    alien.frameTick = 0;
    alien.frame += 1;
    if (alien.frame > alien.lastFrame) alien.frame = alien.firstFrame;
}

// A picture number without a picture draws nothing.
void drawAlienPicture(const AlienRecord& alien, float angle, float opacity) {
    KGraphic* picture = spritePicture(levelState.spriteBank, alien.frame);
    if (!picture) return;
    picture->blitEx(0, 0, picture->getWidth(), picture->getHeight(), static_cast<int>(alien.x),
                    static_cast<int>(alien.y), angle, 1, opacity);
}
