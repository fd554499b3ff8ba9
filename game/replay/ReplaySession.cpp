/*
 * Records a game as a replay and plays one back, checking that it runs the same way. While a game
 * runs, Using makes one Session both the input tape of KControls and the target of levelSeed,
 * noteTestKeys and noteGameEnd. Recorder appends what it is told to a Replay; Player feeds the
 * recorded input and seeds, compares hashes, and can turn into a recorder midway when the watcher
 * takes over. Both start with startFromKnownState, without which leftovers of an earlier game
 * could make a playback differ.
 */
#include "game/replay/ReplaySession.h"

#include "engine/display/KDisplay.h"
#include "engine/input/KControls.h"
#include "engine/platform/audio/PlayClock.h"
#include "engine/system/KClock.h"
#include "game/app/AppState.h"
#include "game/app/Game.h"
#include "game/app/GameState.h"
#include "game/app/WatchingOverlay.h"
#include "game/fx/FxState.h"
#include "game/level/KamikazePath.h"
#include "game/level/LevelState.h"
#include "game/level/WaveRuntime.h"
#include "game/level/WaveState.h"
#include "game/replay/Challenge.h"
#include "game/replay/ContentIdentity.h"
#include "game/replay/StateHash.h"
#include "game/ship/PlayerShip.h"
#include "game/ship/ShipState.h"

#include <ctime>
#include <string>

namespace {

// The one recording or playback under way, if any.
class Session : public InputTape {
public:
    virtual std::uint32_t seed() = 0;
    virtual void testKeysUsed() = 0;
    virtual void gameEnded() = 0;
};
// Set and cleared by Using alone. While it is null, level seeds come from the clock and the notes
// about test keys and the game's end do nothing.
Session* session = nullptr;

// Writes into a Replay owned by someone else, which must outlive it: the local one of recordGame,
// or the branch of a Player.
class Recorder : public Session {
public:
    explicit Recorder(Replay& replay) : replay_(replay) {}

    std::uint32_t seed() override {
        // Taken before the new seed is added, so the first level of a challenge has index 0.
        const auto index = static_cast<std::uint32_t>(replay_.seeds.size());
        const std::uint32_t seed = replay_.challenge
                                       ? challengeLevelSeed(replay_.challengeSeed, index)
                                       : getMilliseconds();
        replay_.seeds.push_back(seed);
        return seed;
    }
    void testKeysUsed() override { replay_.testKeys = true; }
    void gameEnded() override { replay_.finalHash = gameStateHash(); }
    bool playBack(InputFrame&) override { return false; }
    bool playsBack() const override { return false; }
    // Each moment goes into the input, but only one that ends at a flip counts as a frame.
    void momentEnded(const InputFrame& frame, bool atFlip) override {
        replay_.input.push_back(frame);
        // Beyond this no reader would take the replay: the game ends as a quit does.
        if (replay_.input.size() >= ReplayHeader::kMaxMoments) theDisplay->requestStop();
        // Copied at each moment while there is a ship, so the last score remains once the ship is
        // gone.
        if (game.ship) replay_.finalScore = game.ship->score;
        if (!atFlip) return;
        replay_.frames += 1;
        // Tested after the count went up, so the first hash belongs to frame kHashEvery.
        // Player::frameEnded relies on the same order.
        if (replay_.frames % Replay::kHashEvery == 0) replay_.hashes.push_back(gameStateHash());
    }

private:
    Replay& replay_;
};

// Plays a replay back until `recorder_` is set by takeOver. After that the calls for seeds,
// moments and the game's end are passed on to the recorder, and the playback's own counts stand
// still.
class Player : public Session {
public:
    Player(const Replay& replay, Watching watching, ReplayWatcher* watcher = nullptr)
        : replay_(replay), watching_(watching), watcher_(watcher), cursor_(replay.input) {}

    std::uint32_t seed() override {
        if (recorder_) return recorder_->seed();
        // A game that asks for more seeds than were recorded has departed. The 0 merely gives the
        // caller something to go on with until the stop takes effect.
        if (nextSeed_ < replay_.seeds.size()) return replay_.seeds[nextSeed_++];
        depart();
        return 0;
    }
    // Noted in both places: the result is compared with the recording's own flag, and the branch
    // needs it for keys used after the takeover.
    void testKeysUsed() override {
        result_.testKeys = true;
        if (branch_) branch_->testKeys = true;
    }
    void gameEnded() override {
        if (recorder_) return recorder_->gameEnded();
        // The frame counts are compared first, since a game that ended on another frame does not
        // match whatever its state.
        finalHashMatches_ =
            result_.frames == replay_.frames && gameStateHash() == replay_.finalHash;
    }
    bool playsBack() const override { return !recorder_; }
    bool playBack(InputFrame& frame) override {
        if (recorder_) return false;
        // Past the recorded end the game gets an empty frame, so nothing stays held down until it
        // stops.
        if (!cursor_.next(frame)) frame = InputFrame{};
        return true;
    }
    void momentEnded(const InputFrame& frame, bool atFlip) override {
        if (recorder_) return recorder_->momentEnded(frame, atFlip);
        if (game.ship) result_.score = game.ship->score;
        if (atFlip) frameEnded();
        // A recording that ended in a quit ends where its input ends; any other one ends by
        // itself there, and input beyond it is a departure.
        if (cursor_.read() >= replay_.input.size()) {
            // One moment at the end of the input is allowed, for the game to end by itself. With
            // 500 recorded moments, the 500th raises momentsBeyond_ to 1 and nothing happens; a
            // 501st raises it to 2 and counts as a departure. After a quit the stop is asked for
            // at the 500th already.
            if (replay_.end == ReplayEnd::quit) stop();
            ranOut_ = ranOut_ || ++momentsBeyond_ > 1;
            if (ranOut_) depart();
        }
        // Asked after the end of the input was handled, so a takeover on the very last frame finds
        // a stop already requested and has to withdraw it.
        if (watcher_ && atFlip) {
            const ReplayWatcher::Choice choice = watcher_->frameEnded(result_.frames);
            if (choice == ReplayWatcher::Choice::stop) endWatching();
            if (choice == ReplayWatcher::Choice::takeOver) takeOver();
        }
        if (watching_ == Watching::demo) endDemoOnInput();
    }

    // The game the player took over, recorded to its end; nothing when nobody took over.
    std::optional<Replay> takenOver() {
        if (!branch_) return std::nullopt;
        if (theDisplay->isQuitRequested()) {
            branch_->end = ReplayEnd::quit;
        } else {
            branch_->end = game.gameComplete ? ReplayEnd::ending : ReplayEnd::gaveUp;
        }
        branch_->moments = branch_->input.size();
        return std::move(*branch_);
    }

    PlaybackResult result() {
        // Verified takes the whole recording: all input and all seeds used, with the same frames,
        // score, last hash and test key flag. One seed left over is enough to fail.
        const bool whole = cursor_.read() == replay_.input.size() && !ranOut_;
        result_.verified = result_.departedAt == 0 && !result_.stopped && whole &&
                           result_.frames == replay_.frames && nextSeed_ == replay_.seeds.size() &&
                           result_.score == replay_.finalScore && finalHashMatches_ &&
                           result_.testKeys == replay_.testKeys;
        if (!result_.verified && result_.departedAt == 0 && !result_.stopped) {
            // It ended too soon or too late, scored otherwise, or its last state differs.
            result_.departedAt = result_.frames;
        }
        return result_;
    }

private:
    void frameEnded() {
        result_.frames += 1;
        if (result_.frames % Replay::kHashEvery != 0 || result_.departedAt != 0) return;
        // Frame kHashEvery belongs to hash 0 and twice that to hash 1, hence the minus one. After
        // a first departure nothing more is compared.
        const std::size_t k = result_.frames / Replay::kHashEvery - 1;
        if (k >= replay_.hashes.size() || replay_.hashes[k] != gameStateHash()) depart();
    }

    void depart() {
        // 0 stands for no departure, so one before the first frame is stored as 1. Later calls
        // leave the first value as it is.
        if (result_.departedAt == 0)
            result_.departedAt = std::max<std::uint32_t>(result_.frames, 1);
        stop();
    }

    void stop() { theDisplay->requestStop(); }

    // From this frame on the devices play: what was played back so far becomes the start of a
    // recording of the player's game.
    void takeOver() {
        Replay& branch = branch_.emplace();
        // Copies the header part alone, with rules, content, list, skill and bindings. The lines
        // below replace what differs for the player's own game; seeds, hashes and input are filled
        // in separately.
        static_cast<ReplayHeader&>(branch) = replay_;
        branch.programVersion = programVersionText();
        branch.recordedAt = static_cast<std::int64_t>(std::time(nullptr));
        branch.takenOver = true;
        branch.practice = false;
        // The player's levels are seeded by the clock, not by the challenge's rule.
        branch.challenge = false;
        branch.branchFrame = result_.frames;
        branch.testKeys = result_.testKeys;
        branch.frames = result_.frames;
        branch.finalScore = result_.score;
        // Only the seeds already handed out are copied, as the recorder appends those of the
        // levels still to come. The whole list would put them in the wrong place.
        const auto seeds = static_cast<std::ptrdiff_t>(nextSeed_);
        branch.seeds.assign(replay_.seeds.begin(), replay_.seeds.begin() + seeds);
        const auto hashes = static_cast<std::ptrdiff_t>(
            std::min<std::size_t>(result_.frames / Replay::kHashEvery, replay_.hashes.size()));
        branch.hashes.assign(replay_.hashes.begin(), replay_.hashes.begin() + hashes);
        // A second cursor starts from the beginning and stops where playback stands, which leaves
        // `cursor_` where it was.
        MomentList::Cursor copy(replay_.input);
        InputFrame moment;
        while (copy.read() < cursor_.read() && copy.next(moment)) branch.input.push_back(moment);
        // Comes after the branch is filled, because the recorder carries on from its frame count
        // and lists. From here on playsBack answers false.
        recorder_.emplace(branch);
        theDisplay->setOverlay(nullptr); // no longer a replay
        theDisplay->withdrawStop();      // the input's end was near: the player goes on
    }

    void endWatching() {
        // Keeps a playback the watcher broke off from being reported as a departure in result().
        result_.stopped = true;
        stop();
    }

    // The demo's watcher, read from the devices themselves: anything held ends it.
    void endDemoOnInput() {
        // The frame passed to momentEnded holds the recorded input, so the devices have to be read
        // here. Keys, the mouse button and joystick buttons count; moving the mouse or the stick
        // does not.
        const InputFrame live = KControls::readDevices();
        bool anything = live.mouseButton || (live.joystick && live.joystickButtons != 0);
        for (int i = 0; i < InputFrame::kKeyCount; ++i) anything = anything || live.key(i);
        if (anything) endWatching();
    }

    // Not copied: the replay must outlive the player, and takeOver still copies from it in the
    // middle of the game.
    const Replay& replay_;
    Watching watching_;
    ReplayWatcher* watcher_;
    MomentList::Cursor cursor_;
    std::size_t nextSeed_ = 0;
    std::uint32_t momentsBeyond_ = 0;
    bool ranOut_ = false;
    bool finalHashMatches_ = false;
    PlaybackResult result_;
    std::optional<Replay> branch_;
    // Refers to `branch_`, so it is declared after it and destroyed before it.
    std::optional<Recorder> recorder_;
};

// Sets a session up for the length of one game.
class Using {
public:
    // Both pointers lead to an object on the caller's stack. The destructor clears them on every
    // way out of the block, so neither is left pointing at a session that is gone.
    explicit Using(Session& s) {
        session = &s;
        KControls::setTape(&s);
    }
    ~Using() {
        KControls::setTape(nullptr);
        session = nullptr;
    }
    Using(const Using&) = delete;
    Using& operator=(const Using&) = delete;
};

// Every game, recorded or played back, starts from the same run-long state, whatever games
// and screens came before it in the program's run.
void startFromKnownState() {
    shipState = ShipState{};
    fxState = FxState{};
    waves = WaveState{};
    platform::settlePlayClock();
}

void playChosenGame() {
    // Left over as true from an earlier game, this would make a taken-over game that was given up
    // look like one played to the ending.
    game.gameComplete = false;
    game.levelNumber = 1;
    clearFreeAliens();
    loadKamikazePaths(levelState.kamikaze);
    playGame(theApp.preferences.difficulty);
}

} // namespace

std::uint32_t levelSeed() {
    // With a session each call uses up or records one seed, so an extra call would shift the seeds
    // of the levels after it.
    return session ? session->seed() : getMilliseconds();
}

void noteTestKeys() {
    if (session) session->testKeysUsed();
}

void noteGameEnd() {
    if (session) session->gameEnded();
}

Replay recordGame(void (*play)(), std::optional<std::uint32_t> challengeSeed) {
    Replay replay;
    replay.challenge = challengeSeed.has_value();
    replay.challengeSeed = challengeSeed.value_or(0);
    const Preferences& p = theApp.preferences;
    replay.programVersion = programVersionText();
    replay.scene = static_cast<std::uint8_t>(p.scene);
    replay.difficulty = static_cast<std::uint8_t>(p.difficulty);
    replay.skill = static_cast<std::uint8_t>(p.skill);
    replay.gamepad = theApp.settings.gamepad == 1;
    const PlayBindings& flown = theApp.player;
    // The default bindings are not stored; playback puts defaultPlayBindings() in their place.
    // Replays recorded without bindings therefore depend on those defaults staying as they are.
    if (flown != defaultPlayBindings()) replay.bindings = flown;
    replay.content = contentIdentity(p.scene, p.difficulty);
    replay.recordedAt = static_cast<std::int64_t>(std::time(nullptr));
    Recorder recorder(replay);
    startFromKnownState();
    {
        Using using_(recorder);
        play();
    }
    if (theDisplay->isQuitRequested()) {
        replay.end = ReplayEnd::quit;
    } else {
        replay.end = game.gameComplete ? ReplayEnd::ending : ReplayEnd::gaveUp;
    }
    replay.moments = replay.input.size();
    return replay;
}

std::string replayMismatch(const ReplayHeader& replay) {
    // The rules are compared first, which spares identifying the content when the answer is
    // already known.
    if (replay.rulesVersion != kRulesVersion) {
        return "made with rules " + std::to_string(replay.rulesVersion) +
               ", this program plays rules " + std::to_string(kRulesVersion);
    }
    if (replay.content != contentIdentity(replay.scene, replay.difficulty)) {
        return "recorded on other content than this data folder's (its levels, dive paths, "
               "alien, bonus or ship pictures, or sound lengths differ)";
    }
    return {};
}

namespace {

PlaybackResult play(const Replay& replay, Watching watching, ReplayWatcher* watcher) {
    // The game reads its list, skill and controls from theApp, so the replay's values stand there
    // during the playback and the user's own are put back afterwards.
    const Preferences kept = theApp.preferences;
    const std::uint8_t keptGamepad = theApp.settings.gamepad;
    const PlayBindings keptBindings = theApp.player;
    theApp.preferences.scene = replay.scene;
    theApp.preferences.difficulty = replay.difficulty;
    theApp.preferences.skill = replay.skill;
    theApp.settings.gamepad = replay.gamepad ? 1 : 0;
    // Assigns only the PlayBindings part of theApp.player and leaves the rest of that object
    // alone, as does the line that restores it.
    static_cast<PlayBindings&>(theApp.player) = replay.bindings.value_or(defaultPlayBindings());
    Player player(replay, watching, watcher);
    const WatchingOverlay overlay(watching);
    startFromKnownState();
    {
        Using using_(player);
        playChosenGame();
    }
    theDisplay->setFramesPerPresent(1);
    theDisplay->withdrawStop();
    theApp.preferences = kept;
    theApp.settings.gamepad = keptGamepad;
    static_cast<PlayBindings&>(theApp.player) = keptBindings;
    PlaybackResult result = player.result();
    result.takenOver = player.takenOver();
    return result;
}

} // namespace

PlaybackResult playReplay(const Replay& replay, Watching watching) {
    return play(replay, watching, nullptr);
}

PlaybackResult watchReplay(const Replay& replay, ReplayWatcher& watcher) {
    return play(replay, Watching::watch, &watcher);
}
