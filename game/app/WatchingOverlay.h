#pragma once
// What a watched replay or the attract demo shows over the game's own frames: the "DEMO"
// mark, or the "REPLAY" mark with the watching keys for its first seconds; and the card at a
// watched replay's end.
#include "game/replay/ReplaySession.h"

#include <cstdint>

// The keys show for this many frames of a watched replay: 5 seconds.
inline constexpr int kWatchingHintFrames = 5000 / 14;

// Draws the marks over every frame for as long as it lives; nothing while verifying.
class WatchingOverlay {
public:
    explicit WatchingOverlay(Watching watching);
    ~WatchingOverlay();
    WatchingOverlay(const WatchingOverlay&) = delete;
    WatchingOverlay& operator=(const WatchingOverlay&) = delete;

private:
    void draw();

    Watching watching_;
    int frames_ = 0;
};

// The score over a dark screen until any key, click or pad button, or, for a replay that
// departed from the game, where it did; one still held as the replay ended must be let go
// first. Ends at once on a quit request.
void showReplayEndCard(const PlaybackResult& result);
