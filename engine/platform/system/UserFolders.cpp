#include "engine/platform/system/UserFolders.h"

#include <cstdlib>
#include <unistd.h>

namespace platform {

bool folderWritable(const char* folder) {
    return access(folder, W_OK | X_OK) == 0;
}

std::string userDataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share";
    return "";
}

} // namespace platform
