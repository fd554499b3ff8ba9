#pragma once
#include <functional>
#include <string>

namespace platform {

// Full file name of the running program ("" when the system cannot tell).
std::string executablePath();
// Hands a file path or web address to the desktop's opener as a single argument.
// Never waits for the viewer and never goes through a shell.
void openWithDesktop(const char* target);
// SIGTERM and SIGINT from now on only raise a flag, so that the game can end normally.
void installQuitSignals();
// True once a quit signal has arrived.
bool quitSignalled();
// Runs `wait`, a modal wait that only a person ends (a message box), so that a quit signal
// during it ends the wait: the processes it started (where the box is shown) are ended, and
// the game goes on to see the flag and end normally; the person may be gone (a session
// ending). Once a quit signal has come, no such wait begins.
void awaitPerson(const std::function<void()>& wait);

} // namespace platform
