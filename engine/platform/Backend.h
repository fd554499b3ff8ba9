#pragma once
// The back end the engine runs on, chosen once at start-up before the display opens.
//   sdl       a window with OpenGL, the system's sound and input (the game's own)
//   headless  no window and no OpenGL: drawing does nothing, pictures are measured but not
//             uploaded, a grabbed screen is empty, sound is mixed silently in step with the
//             frames, and frames are not paced. Tools and tests run the real game this way.
namespace platform {

enum class Backend { sdl, headless };

void chooseBackend(Backend backend);
Backend backend();
inline bool headless() {
    return backend() == Backend::headless;
}

// Drawing left out for a while on the sdl back end (a replay run on to the frame a watcher
// asked for): pictures still load as ever, but nothing is drawn or cleared.
void suspendDrawing(bool suspended);
bool drawingSuspended();
// Whether drawing does nothing now: headless, or suspended.
bool drawsNothing();

} // namespace platform
