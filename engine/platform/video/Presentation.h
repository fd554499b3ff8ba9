#pragma once
// What follows a swap before the next frame is drawn.
namespace platform {

// A browser shows a swapped frame only once the program has handed the tab back to it; a
// desktop's window system shows it by itself.
void presentSwappedFrame();

} // namespace platform
