#pragma once
// Hooks that let tests run the real loops without a person. The shipped game never sets
// any of them; every hook falls back to the real platform behaviour when unset.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::seams {

// Called at the start of every KDisplay::flip, while the back buffer still holds the frame.
void setFrameHook(std::function<void()> hook);
// Frame pacing on (the default) or off, so that scripted loops run at full speed.
void setPacingEnabled(bool enabled);
// Message boxes go to this sink instead of a modal box when set.
void setMessageBoxSink(
    std::function<void(const std::string& caption, const std::string& text)> sink);
// A clock of the test's own: `now` answers getMilliseconds, `sleep` stands in for sleeping.
void setClock(std::function<std::uint32_t()> now, std::function<void(std::uint32_t)> sleep);
// Treat the game window as the foreground window, so flip(true) never waits for focus.
void setAlwaysForeground(bool on);

// Forces one step of the window and context set-up to fail.
enum class WindowFault { none, window, pixelFormat, context, makeCurrent };
void setWindowFault(WindowFault fault);

// A display of this refresh rate in place of the real swap: a swap waits for the next
// multiple of 1/refreshHz seconds on the monotonic clock, and vertical sync counts as
// offered. 0 (the default) swaps for real. The counts tell what such a display showed.
struct StandInDisplay {
    int refreshHz = 0;
    long swaps = 0;        // frames shown
    long repeats = 0;      // retraces that showed the frame before once more
    long lastRetrace = -1; // the number of the retrace the last swap waited for
};
void setStandInDisplay(int refreshHz);
StandInDisplay& standInDisplay();

// Hides the display's rectangle textures from pictures, so that the power-of-two path runs
// on a driver that offers them.
void setRectangleTexturesHidden(bool hidden);

// What the input devices report at one moment, as a test scripts it.
struct ScriptedInput {
    std::vector<std::uint16_t> keysHeld; // USB keyboard usages (SDL scancodes)
    int mouseX = 0;                      // screen pixels (of the frame, however it is scaled)
    int mouseY = 0;
    bool mouseButton = false;
    bool pointerVisible = true;
    bool joystickPresent = false;
    std::uint32_t joystickX = 32768; // 0..65535
    std::uint32_t joystickY = 32768;
    std::uint32_t joystickButtons = 0; // button 1 is bit 0
};
// Replaces the devices: every input query reads `source()`, and pointer moves and visibility
// are written back to the state it returns. A test steps it per frame from the frame hook.
void setInputSource(std::function<ScriptedInput&()> source);
// The clock reads `now`; a wait inside a screen moves it on and lets go of every key and button
// of `input`, as a person would. Both must outlive the seam.
void setWaitingClock(std::uint32_t& now, ScriptedInput& input);
// A script of one state per frame: frames[k] is what input reports after k flips; once the
// script has run out, nothing is held.
void setInputScript(std::vector<ScriptedInput> frames);

// SDL's virtual joystick, so tests drive the real joystick path. Attaching returns its
// joystick number (-1 on failure); axes take SDL's -32768..32767.
int attachVirtualJoystick();
// The same with a game-controller mapping: its button and axis numbers are SDL's
// game-controller buttons and axes (A = 0, B, X, Y, Back, Guide, Start, the stick clicks, the
// shoulders, then d-pad up, down, left, right = 14; left stick x = 0, y = 1).
int attachVirtualGamepad();
void setVirtualJoystickAxes(std::int16_t x, std::int16_t y);
void setVirtualJoystickButton(int button, bool held);
void detachVirtualJoystick();

// The steps of replacing a file durably (system/FileSync.h), each told to the hook before it
// is taken with the file it acts on: the draft's sync (its bytes already written through
// stdio), its rename, the folder's sync (with the file's final path). A hook that returns
// false stops the replacement there, as a crash would: nothing is cleaned up.
enum class FileStep { sync, rename, syncFolder };
void setFileStepHook(std::function<bool(FileStep step, const std::string& path)> hook);

// The program's own file as the game finds it (its folder is the program folder), in place
// of the running executable: a test's game writes in a folder of the test's, not beside the
// test program, which other tests share.
void setProgramFile(std::string path);

// Puts every hook back to its default.
void resetAll();

// Read by the platform layer itself.
void runFrameHook();
bool pacingEnabled();
bool alwaysForeground();
WindowFault windowFault();
const std::function<void(const std::string&, const std::string&)>& messageBoxSink();
const std::function<std::uint32_t()>& clockNow();
const std::function<void(std::uint32_t)>& clockSleep();
bool rectangleTexturesHidden();
const std::function<ScriptedInput&()>& inputSource();
const std::function<bool(FileStep, const std::string&)>& fileStepHook();
const std::string& programFile();

} // namespace platform::seams
