#pragma once
#include "game/app/CommandLine.h"

// The program as started from a shell: reads the command line, prints the help, the version
// or a fault (exit code 2) or runs the game.
int oruVekMain(int argc, const char* const* argv);
// The whole program from start-up to shutdown; returns the exit code (always 0).
int runOruVek(const ProgramOptions& options = {});
