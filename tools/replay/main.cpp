/*
 * Finds the program folder before runReplayTool, whose result becomes the exit code.
 */
#include "engine/system/Paths.h"
#include "tools/replay/ReplayTool.h"

#include <iostream>

int main(int argc, char** argv) {
    findExecutableFolder();
    return runReplayTool(argc, argv, std::cout, std::cerr);
}
