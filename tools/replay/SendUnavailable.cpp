// A build without the score server's client (ORUVEK_SCORES off) has no send command.
#include "tools/replay/SendCommand.h"

int runSendCommand(int, char**, std::ostream&, std::ostream& err) {
    err << "oru-vek-replay: this build sends no replays (it was built without the score "
           "client)\n";
    return 2;
}
