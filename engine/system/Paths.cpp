#include "engine/system/Paths.h"

#include "engine/platform/Process.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

char folder[kMaxPath];
char pathBuffer[kMaxPath];

} // namespace

void folderOfProgramFile(const char* fileName, char* out, std::size_t outSize) {
    std::snprintf(out, outSize, "%s", fileName);
    for (std::size_t i = std::strlen(out); i-- > 1;) {
        if (out[i] == '/') {
            out[i] = '\0';
            break;
        }
    }
}

void setProgramFolder(const char* name) {
    std::snprintf(folder, sizeof folder, "%s", name);
}

void findExecutableFolder() {
    folderOfProgramFile(platform::executablePath().c_str(), folder, sizeof folder);
}

const char* programFolder() {
    return folder;
}

const char* makePath(const char* relativeName) {
    std::memset(pathBuffer, 0, sizeof pathBuffer);
    if (folder[0] == '\0') findExecutableFolder();
    if (relativeName[0] == '\\' || relativeName[0] == ':' || relativeName[0] == '/') {
        ++relativeName;
    }
    const std::string full = std::string(folder) + '/' + relativeName;
    full.copy(pathBuffer, sizeof pathBuffer - 1); // longer results are cut
    for (char* c = pathBuffer; *c; ++c) {
        if (*c == '\\') *c = '/';
    }
    return pathBuffer;
}
