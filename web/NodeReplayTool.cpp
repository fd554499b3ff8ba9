// oru-vek-replay for node: the program folder comes first on the command line, as a script
// run by node has no program file of its own to find its data beside.
#include "engine/system/Paths.h"
#include "tools/replay/ReplayTool.h"

#include <cstdio>
#include <iostream>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: node oru-vek-replay.js PROGRAM_FOLDER COMMAND [FILE...]\n", stderr);
        return 2;
    }
    setProgramFolder(argv[1]);
    argv[1] = argv[0];
    return runReplayTool(argc - 1, argv + 1, std::cout, std::cerr);
}
