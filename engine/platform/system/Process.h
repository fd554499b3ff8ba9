#pragma once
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

} // namespace platform
