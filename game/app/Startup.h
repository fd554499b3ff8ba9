#pragma once
#include "game/app/CommandLine.h"

// The program as started from a shell: reads the command line, prints the help, the version
// or a fault (exit code 2) or runs the game.
int oruVekMain(int argc, const char* const* argv);
// The whole program from start-up to shutdown; returns the exit code (always 0).
int runOruVek(const ProgramOptions& options = {});
// --replay FILE: the replay played in the game's window with its sound, then the end; the
// start-up dialog is skipped as with --play. A replay that cannot be played is refused with a
// message naming the file and the reason, and the exit code 2.
int watchReplay(const char* path, const ProgramOptions& options = {});
