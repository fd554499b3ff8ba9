/*
 * Runs fsync on the stream's descriptor; callers must fflush buffered data first.
 */
#include "engine/platform/system/FileSync.h"

#include <unistd.h>

namespace platform {

bool syncFile(std::FILE* file) {
    return fsync(fileno(file)) == 0;
}

} // namespace platform
