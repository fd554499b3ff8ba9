#pragma once
// The alien pictures and the starting hit points of every alien kind, read from
// "data\sprites\sprites.ini" at the start of each game.
#include "engine/graphics/KGraphic.h"
#include "engine/graphics/TextureAtlas.h"
#include "game/level/LevelLimits.h"

#include <array>
#include <cstdint>
#include <memory>

struct SpriteBank {
    // One texture for all the pictures, so that aliens of every kind are drawn in one batch.
    TextureAtlas atlas;
    // Picture number n; entry 0 is never filled.
    std::array<std::unique_ptr<KGraphic>, kSpriteBankSize> pictures;
    // Starting hit points by kind; entries 0 and 1 are never filled from the file.
    std::array<std::int32_t, kSpriteBankSize> lives{};
};

// Pictures "A1", "A2", ... of section "ALIENSGFX" up to the first missing key, then the lives
// "LIFE2", "LIFE3", ... of section "SPRITES" for as long as "SP2", "SP3", ... exist. A picture
// that cannot be read stays in the bank as an empty picture.
void loadSpriteBank(SpriteBank& bank);
// Destroys every picture; the lives stay until the next load.
void freeSpriteBank(SpriteBank& bank);
// The picture of number n, or null.
KGraphic* spritePicture(const SpriteBank& bank, int n);
// Starting hit points of kind k; 0 for a kind outside the table.
int kindLife(const SpriteBank& bank, int k);
