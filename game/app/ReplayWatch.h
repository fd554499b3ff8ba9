#pragma once
// Watching a replay with control: pause, speeds from a quarter to eight times, the progress
// bar, and seeking to a level's start, ten seconds either way or any point of the bar. A seek
// runs the game on unseen to the frame asked, from where it is or, for one back, from the
// game's start: the same frames as ever, so what is watched is the game that was played.
// Taking over hands the ship to the player at the frame shown.
#include "game/replay/Replay.h"
#include "game/replay/ReplaySession.h"

#include <cstdint>
#include <string>

// The watcher's speeds, in percent of the game's own.
inline constexpr int kWatchSpeeds[] = {25, 50, 100, 200, 400, 800};
// Above this the effects are silent.
inline constexpr int kLoudestSpeed = 200;
// Ten seconds of frames.
inline constexpr std::uint32_t kTenSeconds = 10000 / 14;
// The strip shows for three seconds of the watcher's time after anything the watcher does;
// a frame at a watching speed of s percent is shown for 100 / s of the game's 14 ms.
inline constexpr int kStripShowsMicroseconds = 3'000'000;
constexpr int shownMicroseconds(int speedPercent) {
    return 14'000 * 100 / speedPercent;
}

// Watches the replay in the window until its end, the watcher's Escape or a quit, and gives
// how its last playback went; one watched to its end leaves its score up until a key (the end
// card). When the watcher takes over (Enter, pad Y), the player's game
// is recorded and kept in the replays folder with `identity` (replayIdentity of the replay's
// file) as its source. The sound bank, the game font and the dive paths must be loaded.
PlaybackResult watchWithControls(const Replay& replay, std::uint64_t identity);
// replayIdentity of the file's bytes as they are now.
std::uint64_t replayFileIdentity(const std::string& path);
