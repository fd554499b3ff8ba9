#pragma once
// The user's own folders, as the desktop's base-directory conventions name them.
#include <string>

namespace platform {

// Whether this user may create files in the folder.
bool folderWritable(const char* folder);
// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share; "" without either.
std::string userDataHome();
// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config; "" without either.
std::string userConfigHome();

} // namespace platform
