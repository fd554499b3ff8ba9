/*
 * Plays a game with a pilot in place of the player and gathers figures for each level. runAutoplay
 * prepares the headless game and hands control to playGame; from then on its own work happens in
 * the frame hook, which moves the clock, records the sound, lets the scorekeeper read the game's
 * globals and asks the pilot for the next input. The hook works on locals of runAutoplay by
 * reference, and the results are settled once playGame has returned.
 */
#include "tools/autoplay/Autoplay.h"

#include "engine/audio/KSample.h"
#include "engine/display/KDisplay.h"
#include "engine/platform/TestSeams.h"
#include "game/app/AppState.h"
#include "game/app/Game.h"
#include "game/app/GameState.h"
#include "game/app/Preferences.h"
#include "game/level/LevelState.h"
#include "game/level/WaveRuntime.h"
#include "game/level/WaveState.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplaySession.h"
#include "game/ship/PlayerShip.h"
#include "game/ship/ShipState.h"
#include "tools/autoplay/HeadlessGame.h"
#include "tools/autoplay/Pilot.h"
#include "tools/autoplay/SoundRecorder.h"

#include <array>
#include <cstdio>
#include <iomanip>
#include <memory>
#include <vector>

namespace seams = platform::seams;

namespace {

constexpr long kProgressEvery = 20000;

// What one frame looks at to keep the figures.
class Scorekeeper {
public:
    explicit Scorekeeper(AutoplayResult& result) : result_(result) {}

    void frame() {
        const PlayerShip* ship = game.ship;
        // Frames without a ship belong to no level and are not counted.
        if (!ship) return;
        if (game.levelNumber != current_.level) startLevel();
        current_.frames += 1;
        const float drop = lastEnergy_ - ship->energy;
        // A refill makes the drop negative, and drops of 0.02 or less are left out; a fall from
        // 0.50 to 0.45 adds 0.05.
        if (drop > 0.02f) current_.energyLost += drop;
        // The first frame with energy again after the continue screen: the death counter is
        // still above 100 on the frame after it too.
        if (lastDeathCounter_ > 100 && lastEnergy_ <= 0 && ship->energy > 0) {
            current_.livesLost += 1;
        }
        // Saved only after the comparisons above, which need the values of the frame before.
        lastEnergy_ = ship->energy;
        lastDeathCounter_ = shipState.deathCounter;
        // Overwritten on each frame, so the last value before the level changes is the one that
        // stays.
        current_.score = ship->score;
        countKills();
    }

    // The level running when the game ended does not count unless the list was finished.
    void finish() {
        // Kept apart from the results, because only runAutoplay knows whether the run counts as
        // finished.
        if (current_.level > 0 && !game.gameComplete) pending_ = current_;
    }
    const LevelResult& unfinished() const { return pending_; }

private:
    void startLevel() {
        if (current_.level > 0) result_.levels.push_back(current_);
        current_ = LevelResult{};
        current_.level = game.levelNumber;
        // Keeps what runs after the last level out of the results, as only levels above 0 are
        // stored.
        if (game.gameComplete) current_.level = -1;
    }

    // A kill is counted on the one frame where a slot goes from active to inactive with the
    // player's mark on it. The slots must be walked in the same order on each call, or an alien
    // would be compared with another one's past.
    void countKills() {
        int index = 0;
        auto look = [&](const AlienRecord* alien) {
            const bool active = alien && alien->active && alien->kind > 1;
            if (wasActive_[index] && !active && alien && alien->killedByPlayer) current_.kills += 1;
            wasActive_[index] = active;
            ++index;
        };
        // All layers are walked, running or not, so that a slot's number never shifts.
        for (int i = 0; i < kMaxLayers; ++i) {
            for (int j = 0; j < kAliensPerLayer; ++j) look(levelState.levelFile.alien(i, j));
        }
        for (const AlienRecord& alien : waves.freeAliens.aliens) look(&alien);
    }

    AutoplayResult& result_;
    LevelResult current_;
    LevelResult pending_;
    float lastEnergy_ = 0;
    std::int32_t lastDeathCounter_ = 0;
    // One flag for each alien of each layer, and one more layer's worth for the free aliens.
    std::array<bool, (kMaxLayers + 1) * kAliensPerLayer> wasActive_{};
};

// The volumes a new player hears, less what the options mute.
void setMasterVolumes(AutoplayOptions::Mute mute) {
    const Preferences defaults = defaultPreferences();
    KSample::setMasterVolumes(mute == AutoplayOptions::Mute::music ? 0 : defaults.musicVolume,
                              mute == AutoplayOptions::Mute::effects ? 0 : defaults.effectsVolume);
}

} // namespace

AutoplayResult runAutoplay(const AutoplayOptions& options, std::ostream& progress) {
    AutoplayResult result;
    Pilot pilot(options.seed);
    Scorekeeper keeper(result);
    seams::ScriptedInput input;
    input.mouseX = 400;
    input.mouseY = 430;
    // The seed sets the clock as well as the pilot, so another seed also changes the times the
    // game reads.
    std::uint32_t now = options.seed;
    long frames = 0;
    bool gaveUp = false;

    // Before the game opens the sound, and given back after it has closed it.
    std::unique_ptr<SoundRecorder> recorder;
    if (!options.soundFile.empty()) {
        recorder = std::make_unique<SoundRecorder>(options.soundFile);
        // A sound file that cannot be opened is reported in the result but does not stop the run.
        result.soundFailed = !recorder->isOpen();
    }
    HeadlessGame headless(progress);
    // Set after the headless game is built, since its constructor resets the program state.
    theApp.preferences.scene = static_cast<std::int16_t>(options.scene);
    theApp.preferences.difficulty = static_cast<std::int16_t>(options.difficulty);
    theApp.preferences.skill = static_cast<std::int16_t>(options.skill);
    seams::setWaitingClock(now, input);
    seams::setInputSource([&]() -> seams::ScriptedInput& { return input; });
    // The scorekeeper reads the frame just played before the pilot sets the input for the next.
    seams::setFrameHook([&] {
        now += KDisplay::kFrameInterval;
        if (recorder) recorder->frame();
        keeper.frame();
        pilot.decide(input);
        ++frames;
        if (frames % kProgressEvery == 0) {
            progress << "frame " << frames << ", level " << game.levelNumber << ", score "
                     << (game.ship ? game.ship->score : 0) << std::endl;
        }
        // With 2 levels asked for, the run stops once level 3 has begun.
        const bool enough = options.levels > 0 && game.levelNumber > options.levels;
        if (frames >= options.maxFrames) gaveUp = true;
        if (enough || gaveUp) theDisplay->requestQuit();
    });

    setMasterVolumes(options.mute);
    auto play = [] { playGame(theApp.preferences.difficulty); };
    if (options.record.empty()) {
        play();
    } else if (!writeReplayFile(options.record, recordGame(play))) {
        progress << "oru-vek-autoplay: cannot write " << options.record << "\n";
    }
    keeper.finish();
    const bool reachedEnding = game.gameComplete && !theDisplay->isQuitRequested();
    const bool reachedLevels = options.levels > 0 && game.levelNumber > options.levels;
    result.finished = !gaveUp && (reachedEnding || reachedLevels);
    // The level cut short is listed only for an unfinished run; after 2 levels asked for and done,
    // the begun third is dropped.
    if (!result.finished && keeper.unfinished().level > 0) {
        result.levels.push_back(keeper.unfinished());
    }
    return result;
}

void printResult(const AutoplayResult& result, std::ostream& out) {
    for (const LevelResult& level : result.levels) {
        out << "level " << level.level << ": frames " << level.frames << ", energy lost "
            << std::fixed << std::setprecision(1) << level.energyLost << ", lives lost "
            << level.livesLost << ", kills " << level.kills << ", score " << level.score << "\n";
    }
    out << (result.finished ? "finished" : "not finished") << "\n";
}
