#pragma once
// The game's frame of fixed size (its logical screen), drawn into a framebuffer of its own on
// the current OpenGL context and shown scaled in the window, its aspect kept; in a window of
// exactly its size and without alpha, drawn straight into the window. Reading pixels back
// reads the frame at its own size, whatever the window's size. Without framebuffer objects
// the game draws straight into the window, scaled by the viewport.
#include "engine/platform/video/Scaler.h"

#include <cstdint>
#include <vector>

namespace platform {

// Sharp shows every frame pixel as a block; smooth blends neighbouring pixels.
enum class ScaleFilter { sharp, smooth };

struct Scaling {
    ScaleFilter filter = ScaleFilter::sharp;
    bool integerScale = false;
};

// Makes the frame on the current context and directs drawing into it; false when the driver
// offers no framebuffer objects (the viewport then does the scaling).
bool createScaledFrame(int width, int height);
void deleteScaledFrame();
void setScaling(const Scaling& scaling);
Scaling scaling();

// Where the frame shows in the window's drawing surface now.
FrameRect frameOnDrawable();
// Copies the frame into the window's back buffer, letterboxed in black, ready for the swap,
// unless it was drawn there; then chooses where the next frame is drawn from the window's
// size now. The copy is a textured quad: the bound texture, the blending and the sampling
// are left changed, for the caller to set afresh (the display forgets them at every flip).
void presentScaledFrame();
// The window's back buffer as 0xRRGGBB values, top row first (tests and screenshots).
std::vector<std::uint32_t> readWindowPixels(const FrameRect& area);

// Window points to frame pixels and back; without a frame both leave the point as it is.
void windowToFrame(int& x, int& y);
void frameToWindow(int& x, int& y);

} // namespace platform
