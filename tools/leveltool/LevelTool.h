#pragma once
// The level tool's command line, apart from the process so that tests can run it.
#include <ostream>
#include <string>
#include <vector>

// args are the words after the program name. Returns the exit code: 0 done (for "check": no
// findings), 1 findings, 2 a usage or file error.
int runLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
