#pragma once
// What the person watching a replay asks for, read from the devices themselves (the game's
// own input comes from the replay): keys, pad and the pointer on the progress bar's controls.
#include "engine/input/InputFrame.h"

#include <cstdint>

enum class WatchCommand {
    none,
    back,          // Escape, pad Back or B
    pause,         // Space or P, pad A: pause or go on
    faster,        // Up, pad up
    slower,        // Down, pad down
    backTen,       // Left, pad left: ten seconds back
    forwardTen,    // Right, pad right: ten seconds on
    previousLevel, // Comma, left shoulder: the start of this level, or the one before
    nextLevel,     // Period, right shoulder
    takeOver,      // Enter, pad Y: the player flies on from here
    seekPointer,   // a click on the bar: the frame under the pointer
};

class WatchControls {
public:
    // The devices now; one command newly pressed (the first of several), or none.
    WatchCommand read();
    const InputFrame& devices() const { return devices_; }
    // Whether the left button went down on this read.
    bool clicked() const { return clicked_; }

private:
    InputFrame devices_;
    // As if everything were held before the first read: what chose the replay (Return, fire,
    // a click) is still down as watching starts, and is no press until it has been let go.
    std::uint32_t heldBefore_ = ~0u;
    bool buttonBefore_ = true;
    bool clicked_ = false;
};
