#pragma once
// oru-vek-replay send FILE URL [--name NAME]: sends a replay to a score server and waits for
// its verdict.
#include <ostream>

// Returns the exit code: 0 verified, 1 departed or refused, 2 unreadable, not sent, or a
// usage error, 3 sent but not verified in the time it waits.
int runSendCommand(int argc, char** argv, std::ostream& out, std::ostream& err);
