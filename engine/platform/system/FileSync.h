#pragma once
#include <cstdio>

namespace platform {

// Pushes a file's written data through to the disk, so that a rename that follows cannot
// outrun it after a power loss. False when the system could not.
bool syncFile(std::FILE* file);

} // namespace platform
