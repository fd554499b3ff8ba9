/*
 * Runs the real game headless with a pilot at the controls and gathers the figures of each level.
 * Nearly everything happens in the frame hook: it advances the clock, feeds the sound recorder and
 * the story keeper, lets the pilot fill in the input the game reads, and asks the display to quit
 * once enough levels are done or the frames run out. The game is played directly or through the
 * replay recorder, and the result is then worked out from the game state and the story.
 */
#include "tools/autoplay/Autoplay.h"

#include "engine/audio/KSample.h"
#include "engine/display/KDisplay.h"
#include "engine/platform/TestSeams.h"
#include "game/app/AppState.h"
#include "game/app/Game.h"
#include "game/app/GameState.h"
#include "game/app/Preferences.h"
#include "game/level/WaveRuntime.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplaySession.h"
#include "game/ship/PlayerShip.h"
#include "tools/autoplay/HeadlessGame.h"
#include "tools/autoplay/Pilot.h"
#include "tools/autoplay/SoundRecorder.h"

#include <cstdio>
#include <iomanip>
#include <memory>
#include <vector>

namespace seams = platform::seams;

namespace {

constexpr long kProgressEvery = 20000;
// --test-keys: the energy keys (USB usages) held for 40 frames from this one.
constexpr long kTestKeysFrom = 100;
constexpr std::uint16_t kLeftShift = 225;
constexpr std::uint16_t kKeypadPlus = 87;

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
    ReplayStory story;
    StoryKeeper keeper(story);
    seams::ScriptedInput input;
    input.mouseX = 400;
    input.mouseY = 430;
    // The seed sets the clock's start as well as the pilot's chances, so another seed changes
    // both.
    std::uint32_t now = options.seed;
    long frames = 0;
    bool gaveUp = false;

    // Before the game opens the sound, and given back after it has closed it.
    std::unique_ptr<SoundRecorder> recorder;
    // The recorder is declared before the headless game and so is destroyed after it. If its file
    // does not open, the run goes on and only soundFailed tells.
    if (!options.soundFile.empty()) {
        recorder = std::make_unique<SoundRecorder>(options.soundFile);
        result.soundFailed = !recorder->isOpen();
    }
    HeadlessGame headless(progress);
    // Set only now, because HeadlessGame starts from the program state of a new process.
    theApp.preferences.scene = static_cast<std::int16_t>(options.scene);
    theApp.preferences.difficulty = static_cast<std::int16_t>(options.difficulty);
    theApp.preferences.skill = static_cast<std::int16_t>(options.skill);
    seams::setWaitingClock(now, input);
    seams::setInputSource([&]() -> seams::ScriptedInput& { return input; });
    seams::setFrameHook([&] {
        now += KDisplay::kFrameInterval;
        if (recorder) recorder->frame();
        ++frames;
        keeper.frame(static_cast<std::uint32_t>(frames));
        pilot.decide(input);
        // Added after the pilot's decision, which begins by clearing the held keys. The keys are
        // down in frames 100 to 139.
        if (options.testKeys && frames >= kTestKeysFrom && frames < kTestKeysFrom + 40) {
            input.keysHeld.insert(input.keysHeld.end(), {kLeftShift, kKeypadPlus});
        }
        if (frames % kProgressEvery == 0) {
            progress << "frame " << frames << ", level " << game.levelNumber << ", score "
                     << (game.ship ? game.ship->score : 0) << std::endl;
        }
        // The level number must pass the limit: with levels at 2, the run stops when level 3 is
        // the current one. With 0, this never stops it.
        const bool enough = options.levels > 0 && game.levelNumber > options.levels;
        // Running out of frames counts as giving up even if the levels asked for are reached in
        // the same frame.
        if (frames >= options.maxFrames) gaveUp = true;
        if (enough || gaveUp) theDisplay->requestQuit();
    });

    setMasterVolumes(options.mute);
    auto play = [] { playGame(theApp.preferences.difficulty); };
    if (options.record.empty()) {
        play();
    } else if (!writeReplayFile(options.record, recordGame(play, options.challenge))) {
        progress << "oru-vek-autoplay: cannot write " << options.record << "\n";
    }
    // An ending counts only if no quit was asked for. A run stopped at its level limit ends by
    // such a quit, so it is judged by the level number instead.
    const bool reachedEnding = game.gameComplete && !theDisplay->isQuitRequested();
    const bool reachedLevels = options.levels > 0 && game.levelNumber > options.levels;
    result.finished = !gaveUp && (reachedEnding || reachedLevels);
    // Not the frames after the last level, nor a level begun beyond the ones asked for.
    for (const LevelFigures& level : story.levels) {
        // With levels at 2, figures already begun for level 3 are dropped; a negative number marks
        // frames that belong to no level.
        const bool beyond = level.level < 0 || (options.levels > 0 && level.level > options.levels);
        if (!beyond) result.levels.push_back(level);
    }
    return result;
}

void printResult(const AutoplayResult& result, std::ostream& out) {
    for (const LevelFigures& level : result.levels) {
        // Energy is shown to one decimal, so 12.34 prints as 12.3; the stream keeps this format
        // afterwards.
        out << "level " << level.level << ": frames " << level.frames << ", energy lost "
            << std::fixed << std::setprecision(1) << level.energyLost << ", lives lost "
            << level.deaths << ", kills " << level.kills << ", score " << level.score << "\n";
    }
    out << (result.finished ? "finished" : "not finished") << "\n";
}
