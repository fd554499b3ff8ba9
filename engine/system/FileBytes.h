#pragma once
// A whole file read into memory in one call.
#include <cstdint>
#include <vector>

// The file's bytes; empty when it cannot be opened or read.
std::vector<std::uint8_t> readFileBytes(const char* path);
