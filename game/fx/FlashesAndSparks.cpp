// Muzzle flashes at the aliens' guns and the small spinning sparks.
#include "game/fx/FxManager.h"
#include "game/fx/FxState.h"
#include "game/fx/FxSupport.h"

namespace {

struct FlashKind {
    int type;
    SpriteRect sprite;
    // Drawn zoom = life + zoomBase; opacity = life / opacityDivisor.
    float zoomBase;
    float opacityDivisor;
    // Negative, so life runs down. From the 0.8 set by spawnFlash, type 10 lasts about 30 frames,
    // type 12 about 32 and type 16 about 28.
    float lifeStep;
};

constexpr FlashKind kFlashKinds[] = {
    {10, {59, 425, 76, 453}, 0.2f, 1.2f, -0.027f},
    {12, {22, 430, 41, 452}, 0, 1, -0.025f},
    {16, {169, 423, 202, 435}, 0.2f, 1.2f, -0.029f},
};

const FlashKind* flashKind(int type) {
    for (const FlashKind& kind : kFlashKinds) {
        if (kind.type == type) return &kind;
    }
    return nullptr;
}

constexpr SpriteRect kSparkSprite = {92, 213, 99, 220};
constexpr int kSparkSpinStep = 11;
constexpr float kSparkLifeStep = 0.02f;

} // namespace

void FxManager::updateFlashesAndSparks() {
    for (Flash& flash : flashes) {
        if (flash.life <= 0) continue;
        const FlashKind* kind = flashKind(flash.type);
        // No gun flashes like that: it would hold its record for ever.
        if (!kind) {
            flash.life = 0;
            continue;
        }
        // A fresh flash of type 10 is drawn at zoom 0.8 + 0.2 = 1 and opacity 0.8 / 1.2, about
        // 0.67; both shrink with life.
        drawSprite(spriteSheet, kind->sprite, flash.x, flash.y, flash.angle,
                   flash.life + kind->zoomBase, flash.life / kind->opacityDivisor);
        flash.life += kind->lifeStep;
    }
    for (Spark& spark : sparks) {
        // One angle is shared by the whole pool and advances for dead records as well, so
        // neighbouring sparks are drawn 11 degrees apart. Moving this below the life check would
        // make the spin depend on how many sparks are alive.
        fxState.sparkSpin += kSparkSpinStep;
        if (fxState.sparkSpin > 360) fxState.sparkSpin = 0;
        if (spark.life <= 0) continue;
        // From 0.6 a spark lasts about 30 frames, with life used directly as its opacity.
        spark.life -= kSparkLifeStep;
        drawSprite(spriteSheet, kSparkSprite, spark.x - 4, spark.y - 4,
                   static_cast<float>(fxState.sparkSpin), 1, spark.life);
    }
}
