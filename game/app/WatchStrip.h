#pragma once
// The strip at the foot of a replay being watched: the progress bar with the time, a mark at
// every level's start and every death, and a row of controls for the pointer.
#include "game/app/WatchControls.h"
#include "game/replay/ReplayStory.h"

#include <cstdint>

struct WatchView {
    const ReplayStory& story;
    std::uint32_t frame = 0;
    int speedPercent = 100;
    bool paused = false;
};

// The frame a point of the bar stands for.
std::uint32_t frameAtBar(int x, std::uint32_t frames);
// Draws the strip, and the game's pointer at the devices' pointer.
void drawWatchStrip(const WatchView& view, const InputFrame& devices);
// What a click at (x, y) asks for: seekPointer on the bar, a control's command, or none.
WatchCommand watchClick(int x, int y);
// "1m23s": the time of `frames` frames.
void formatPlayTime(std::uint32_t frames, char (&text)[16]);
