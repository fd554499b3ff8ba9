/*
 * Builds folder names from the environment and tests access, creating nothing.
 */
#include "engine/platform/system/UserFolders.h"

#include <cstdlib>
#include <unistd.h>

namespace platform {

bool folderWritable(const char* folder) {
    // Adding an entry to a folder takes search permission as well as write permission.
    return access(folder, W_OK | X_OK) == 0;
}

namespace {

std::string baseFolder(const char* variable, const char* underHome) {
    const char* xdg = std::getenv(variable);
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    // With HOME=/home/me, the configuration folder becomes /home/me/.config.
    if (home && home[0] != '\0') return std::string(home) + underHome;
    return "";
}

} // namespace

std::string userDataHome() {
    return baseFolder("XDG_DATA_HOME", "/.local/share");
}

std::string userConfigHome() {
    return baseFolder("XDG_CONFIG_HOME", "/.config");
}

} // namespace platform
