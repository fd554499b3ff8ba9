#pragma once
// Hooks that let tests run the real loops without a person. The shipped game never sets
// any of them; every hook falls back to the real platform behaviour when unset.
#include <cstdint>
#include <functional>
#include <string>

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

} // namespace platform::seams
