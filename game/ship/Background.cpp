#include "engine/system/Paths.h"
#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/fx/FxManager.h"
#include "game/ship/PlayerShip.h"
#include "game/ship/ShipState.h"

#include <algorithm>
#include <cmath>

namespace {

struct BackgroundFiles {
    const char* tile;
    // The water or lava layer, or none (the old one is kept).
    const char* layer;
    // The lava is loaded before the rock that is drawn over it.
    bool layerFirst;
    bool water;
    bool lava;
};

constexpr BackgroundFiles kBackgrounds[] = {
    {"data\\gfx\\jungle.tga", nullptr, false, false, false},
    {"data\\gfx\\marine.tga", "data\\gfx\\water.tga", false, true, false},
    {"data\\gfx\\volcano.tga", "data\\gfx\\lava.tga", true, false, true},
};

constexpr float kFadeStep = 0.05f;
constexpr int kWormCount = 5;
// A worm may start each time the water has scrolled one picture height.
constexpr int kWormChance = 35;
// The water and the lava scroll faster than the ground.
constexpr float kLayerSpeed = 1.5f;
constexpr float kTwoPi = 6.28f;

// Moves a layer's scroll position on, back to 0 after a whole picture height; true then.
bool scrollLayer(float& offset, float step, float height) {
    offset += step;
    if (offset <= height) return false;
    offset = 0;
    return true;
}

std::unique_ptr<KGraphic> loadBackground(const char* file) {
    auto picture = std::make_unique<KGraphic>();
    picture->setLayer(true);
    picture->loadPicture(makePath(file), true, true);
    return picture;
}

// Worms swim between the sea floor and the water, which scrolls faster than the floor.
void drawWaterLayer(KGraphic& water, float scrollStep) {
    if (game.fx) {
        for (int i = 0; i < kWormCount; ++i) game.fx->updateWorm(i);
    }
    const float h = std::trunc(water.getHeight());
    if (scrollLayer(shipState.waterOffset, kLayerSpeed * scrollStep, h) &&
        gameRandom() % kWormChance == 1 && game.fx) {
        game.fx->spawnWorm();
    }
    water.tile(shipState.waterOffset, false);
}

// Pulsing lava under the volcano's rock, drawn only where the rock lets it through; leaves the
// colour white, so the rock is drawn without the fade and the red alert.
void drawLavaLayer(KGraphic& lava, const KGraphic& rock, float scrollStep) {
    shipState.lavaPhase += 0.05f;
    if (shipState.lavaPhase > kTwoPi) shipState.lavaPhase = 0;
    const float brightness = 0.8f + 0.1f * std::sin(shipState.lavaPhase);
    scrollLayer(shipState.lavaOffset, kLayerSpeed * scrollStep, std::trunc(lava.getHeight()));
    KGraphic::setColor(brightness, brightness, brightness, 1);
    lava.tileUnder(rock, shipState.bgOffset, shipState.lavaOffset);
    KGraphic::setColor(1, 1, 1, 1);
}

} // namespace

void PlayerShip::updateBackground(int backgroundNumber, int scrollSpeed) {
    // No change-over while explosions, worms or praise words are about.
    if (game.fx && game.fx->liveCount > 0) return;
    scrollMode = static_cast<float>(scrollSpeed);
    if (bgState == 0) {
        scrollMode = 1;
        bgBrightness -= kFadeStep;
        if (bgBrightness > 0 || backgroundNumber == bgCurrent) return;
        bgPicture = std::make_unique<KGraphic>();
        if (backgroundNumber >= 0 && backgroundNumber <= 2) {
            const BackgroundFiles& files = kBackgrounds[backgroundNumber];
            if (files.layer && files.layerFirst) bgSecondPicture = loadBackground(files.layer);
            bgPicture = loadBackground(files.tile);
            if (files.layer && !files.layerFirst) bgSecondPicture = loadBackground(files.layer);
            waterOverlay = files.water;
            lavaUnderlay = files.lava;
        }
        bgCurrent = backgroundNumber;
        bgState = 1;
    } else if (bgState == 1) {
        scrollMode = 1;
        bgBrightness += kFadeStep;
        if (bgBrightness >= 1) {
            bgBrightness = 1;
            bgState = 2;
        }
    }
}

void PlayerShip::drawBackground() {
    if (scrollMode == 1) {
        if (bgScrollStep < 4) bgScrollStep += 0.025f;
        if (bgScrollStep > 4) bgScrollStep -= 0.005f;
    } else if (scrollMode == 2) {
        if (bgScrollStep < 8) bgScrollStep += 0.025f;
    } else if (scrollMode == 0) {
        if (bgScrollStep > 0.4f) bgScrollStep -= 0.01f;
        if (bgScrollStep < 0.4f) bgScrollStep = 0.4f;
    }

    if (!bgPicture) return;
    const float h = std::trunc(bgPicture->getHeight());
    scrollLayer(shipState.bgOffset, bgScrollStep, h);

    alertTint = std::clamp(alertTint + alertTintSpeed, 0.5f, 1.0f);
    // A background that did not load shows as black rather than last frame's leftovers.
    if (h < 1 || bgPicture->getWidth() < 1) KGraphic::drawRect(0, 0, 800, 600, 0, 0, 0, 1);
    KGraphic::setColor(bgBrightness, bgBrightness, bgBrightness, 1);
    if (alertTint != 1) KGraphic::setColor(1, alertTint, alertTint, 1);

    const bool layer = bgSecondPicture != nullptr;
    if (lavaUnderlay) {
        if (layer) drawLavaLayer(*bgSecondPicture, *bgPicture, bgScrollStep);
        bgPicture->tile(shipState.bgOffset, false);
    } else {
        bgPicture->tile(shipState.bgOffset, true);
    }
    if (waterOverlay) {
        if (layer) drawWaterLayer(*bgSecondPicture, bgScrollStep);
        KGraphic::setColor(1, 1, 1, 1);
    }
    if (alertTint != 1) KGraphic::setColor(1, 1, 1, 1);
}
