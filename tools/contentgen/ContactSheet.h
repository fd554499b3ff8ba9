#pragma once
// One PNG that shows every generated picture with its name, for review at a glance.
#include "tools/contentgen/Output.h"

#include <string>
#include <vector>

bool writeContactSheet(const std::vector<SheetEntry>& entries, const std::string& path);
