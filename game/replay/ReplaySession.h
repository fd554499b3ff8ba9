#pragma once
// Recording every game and playing replays back through the real game: the input of each
// moment goes through KControls' tape, the level seeds through levelSeed, and every 60th frame
// the game state's hash is noted or compared.
#include "game/replay/Replay.h"

#include <cstdint>
#include <optional>
#include <string>

// The seed of the level being loaded: the clock's milliseconds in a live game (noted when it
// is recorded), the replay's next seed while one plays.
std::uint32_t levelSeed();
// The test keys changed the game: its replay says so, and a playback notes whether they did.
void noteTestKeys();
// The game's last frame has run (before the game takes its state down): the replay's final
// state hash is taken or compared.
void noteGameEnd();

// Records the game that `play` runs (a call of playGame, with whatever set-up the caller
// needs) from its first frame to its end, with the current preferences as its header, and the
// player's key bindings when they are not the defaults. A game started as a weekly challenge
// takes every level's seed from `challengeSeed` (challengeLevelSeed), and its replay says so.
Replay recordGame(void (*play)(), std::optional<std::uint32_t> challengeSeed = std::nullopt);

enum class Watching {
    verify, // headless, as fast as it goes
    watch,  // in the window, under a watcher's control (watchReplay)
    demo,   // the attract demo: any key, click or pad button ends it
};

// A person watching a replay in the window, asked at the end of every frame before it is
// shown: what they do changes the pace and what is shown, never the game.
class ReplayWatcher {
public:
    enum class Choice {
        goOn,
        stop,     // the playback ends here
        takeOver, // the player flies on from here, recorded (PlaybackResult::takenOver)
    };
    virtual ~ReplayWatcher() = default;
    // Frame `frame` (counted from 1) has run.
    virtual Choice frameEnded(std::uint32_t frame) = 0;
};

struct PlaybackResult {
    // The replay gave the same game to its end, with the same score.
    bool verified = false;
    // The first frame whose state departs, when one does (0 otherwise).
    std::uint32_t departedAt = 0;
    std::uint32_t frames = 0;
    std::int32_t score = 0;
    // Watching ended it before its end.
    bool stopped = false;
    // The test keys changed the game played back.
    bool testKeys = false;
    // A watcher took over: the game from the replay's start, its input up to the frame taken
    // over and the player's after it, marked as taken over at that frame. Its source replay's
    // identity is the caller's to set, who knows the source's file.
    std::optional<Replay> takenOver;
};

// Why this program cannot play the replay (other rules, other content), or an empty text when
// it can. The content compared is that of the level list the replay names, with the sound
// bank loaded now.
std::string replayMismatch(const ReplayHeader& replay);
// Plays the replay as a game from its first frame, with its scene, difficulty, skill, gamepad
// setting and key bindings (the defaults when it carries none), and gives the preferences and
// the player's bindings back as they were afterwards. The sound bank,
// the game font and the dive paths must be loaded; the display must exist.
PlaybackResult playReplay(const Replay& replay, Watching watching);
// The same, with `watcher` asked at every frame.
PlaybackResult watchReplay(const Replay& replay, ReplayWatcher& watcher);
