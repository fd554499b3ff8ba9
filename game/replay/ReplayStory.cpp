/*
 * Plays a replay unseen and builds figures for each level by looking at the game's globals after
 * every frame. tellReplay gives watchReplay a Teller, which passes each frame on to a StoryKeeper;
 * the keeper compares the ship and the aliens with what it remembered from the frame before, so it
 * has to see the frames in order and without gaps.
 */
#include "game/replay/ReplayStory.h"

#include "game/app/GameState.h"
#include "game/level/LevelState.h"
#include "game/level/WaveState.h"
#include "game/replay/ReplaySession.h"
#include "game/replay/UnseenFrames.h"
#include "game/ship/PlayerShip.h"
#include "game/ship/ShipState.h"

namespace {

// Lightning drains a hundredth a frame; what a hit costs is more.
constexpr float kSmallestLoss = 0.02f;

} // namespace

void StoryKeeper::frame(std::uint32_t frame) {
    story_.frames = frame;
    const PlayerShip* ship = game.ship;
    if (!ship) return;
    const int level = game.gameComplete ? -1 : game.levelNumber;
    if (story_.levels.empty() || story_.levels.back().level != level) {
        LevelFigures next;
        next.level = level;
        next.firstFrame = frame;
        story_.levels.push_back(next);
    }
    LevelFigures& current = story_.levels.back();
    current.frames += 1;
    // lastEnergy_ starts at 0, so the first frame gives a negative drop and counts as no loss, as
    // does any gain. A fall from 0.50 to 0.49 is ignored, one from 0.50 to 0.40 adds 0.10.
    const float drop = lastEnergy_ - ship->energy;
    if (drop > kSmallestLoss) current.energyLost += drop;
    lastEnergy_ = ship->energy;
    const bool dying = shipState.deathCounter > 0;
    // Only the frame on which the counter turns positive counts, so one death is not counted again
    // while it lasts.
    if (dying && !wasDying_) {
        current.deaths += 1;
        story_.deathFrames.push_back(frame);
    }
    wasDying_ = dying;
    current.score = ship->score;
    // Frames 1, 16, 31 and so on, since frames count from 1.
    if ((frame - 1) % ReplayStory::kEnergyEvery == 0) story_.energy.push_back(ship->energy);
    countKills(current);
}

void StoryKeeper::countKills(LevelFigures& level) {
    int index = 0;
    auto look = [&](const AlienRecord* alien) {
        const bool active = alien && alien->active && alien->kind > 1;
        // A kill is a slot that was active a frame ago, is not now, and carries the player's mark.
        // The index moves on even for a missing alien, so each slot keeps its own memory.
        if (wasActive_[index] && !active && alien && alien->killedByPlayer) level.kills += 1;
        wasActive_[index] = active;
        ++index;
    };
    for (int i = 0; i < kMaxLayers; ++i) {
        for (int j = 0; j < kAliensPerLayer; ++j) look(levelState.levelFile.alien(i, j));
    }
    for (const AlienRecord& alien : waves.freeAliens.aliens) look(&alien);
}

namespace {

class Teller : public ReplayWatcher {
public:
    explicit Teller(ReplayStory& story) : keeper_(story) {}
    Choice frameEnded(std::uint32_t frame) override {
        keeper_.frame(frame);
        return Choice::goOn;
    }

private:
    StoryKeeper keeper_;
};

} // namespace

ReplayStory tellReplay(const Replay& replay, PlaybackResult* result) {
    ReplayStory story;
    Teller teller(story);
    const UnseenFrames unseen;
    const PlaybackResult played = watchReplay(replay, teller);
    if (result) *result = played;
    return story;
}
