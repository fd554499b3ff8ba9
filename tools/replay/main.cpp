/*
 * Passes a command line whose first argument is "send" to the send command, any other to the
 * replay tool.
 */
#include "engine/system/Paths.h"
#include "tools/replay/ReplayTool.h"
#include "tools/replay/SendCommand.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    findExecutableFolder();
    // Testing the count first keeps a bare call from building a string from a null argv[1].
    if (argc > 1 && std::string(argv[1]) == "send") {
        return runSendCommand(argc, argv, std::cout, std::cerr);
    }
    return runReplayTool(argc, argv, std::cout, std::cerr);
}
