#pragma once
// The page templates and the style sheet of server/pages, built into the program.
#include <string_view>

// The file's text; empty for a name that is not one of them.
std::string_view pageFile(std::string_view name);
