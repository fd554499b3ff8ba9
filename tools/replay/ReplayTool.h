#pragma once
// oru-vek-replay: prints a replay's header, or plays its game again headless and tells whether
// it reaches the recorded score with the recorded state all the way.
#include <ostream>

// The whole program on the program folder set before: "verify FILE" or "info FILE"; returns the
// exit code (0 verified or printed, 1 departed, 2 unreadable, refused or a usage error, 3
// verified with the test keys).
int runReplayTool(int argc, char** argv, std::ostream& out, std::ostream& err);
