// The praise words over a wiped-out wave: invisible at first, then fading out, paying score
// and energy every frame they live.
#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/fx/FxManager.h"
#include "game/fx/FxSupport.h"

#include <iterator>

namespace {

constexpr const char* kPraiseTable[] = {
    "Cool!",    "Yeah!",      "Awesome!",   "WOW!",       "WoooO!", "Great!",    "Good Job!",
    "Perfect!", "Brilliant!", "Well done!", "Fantastic!", "Super!", "Terrific!", "Holala!",
};
constexpr int kPraiseCount = static_cast<int>(std::size(kPraiseTable));

// Life starts at 1 and loses 0.003 a frame, so a word waits about 34 frames before it shows, then
// fades for about 45 more at 0.02 a frame.
constexpr float kVisibleBelow = 0.9f;

} // namespace

void FxManager::spawnPraise(float px, float py) {
    // With every record alive the new word is dropped, and its score and energy with it.
    PraiseWord* word = firstDead(praiseWords);
    if (!word) return;
    word->x = px;
    word->y = py;
    word->wordIndex = gameRandom() % kPraiseCount;
    word->life = 1;
}

void FxManager::updatePraise() {
    for (PraiseWord& word : praiseWords) {
        if (word.life <= 0) continue;
        liveCount += 1;
        // The step is chosen from the life before the subtraction. Score and energy are paid while
        // the word is still invisible too, about 395 points over its life.
        word.life -= word.life < kVisibleBelow ? 0.02f : 0.003f;
        if (game.ship) {
            game.ship->score += 5;
            game.ship->energy += 0.025f;
        }
        const bool inTable = word.wordIndex >= 0 && word.wordIndex < kPraiseCount;
        if (font && inTable && word.life > 0 && word.life <= kVisibleBelow) {
            KGraphic::setColor(1, 1, 1, word.life);
            font->drawText(kPraiseTable[word.wordIndex], static_cast<int>(word.x),
                           static_cast<int>(word.y), 0);
        }
    }
    // Keeps the last word's opacity from tinting whatever is drawn next.
    KGraphic::setColor(1, 1, 1, 1);
}
