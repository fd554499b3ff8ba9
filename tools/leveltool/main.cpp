/*
 * Passes the words after the program name to runLevelTool and returns its exit code.
 */
#include "tools/leveltool/LevelTool.h"

#include <iostream>

int main(int argc, char** argv) {
    return runLevelTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
