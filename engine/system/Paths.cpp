/*
 * Keeps the program folder in one static buffer and joins data names onto it. The folder is either
 * set directly or worked out from the executable; makePath and userFolder start that search
 * themselves while it is still empty. makePath answers from a second static buffer, whereas
 * makeUserPath returns a string of its own. Both pass names through relativePath, so names with
 * backslashes work for reading and writing alike.
 */
#include "engine/system/Paths.h"

#include "engine/platform/system/Process.h"
#include "engine/platform/system/UserFolders.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

char folder[kMaxPath];
char pathBuffer[kMaxPath];

bool holdsData(const std::filesystem::path& candidate) {
    std::error_code error;
    return std::filesystem::is_directory(candidate / "data", error);
}

// A data name without its one leading separator and with slashes for backslashes.
std::string relativePath(const char* relativeName) {
    if (relativeName[0] == '\\' || relativeName[0] == ':' || relativeName[0] == '/') {
        ++relativeName;
    }
    std::string name = relativeName;
    for (char& c : name) {
        if (c == '\\') c = '/';
    }
    return name;
}

} // namespace

void folderOfProgramFile(const char* fileName, char* out, std::size_t outSize) {
    std::snprintf(out, outSize, "%s", fileName);
    // Stops before index 0, so "/opt/game" becomes "/opt" while "/game" stays whole.
    for (std::size_t i = std::strlen(out); i-- > 1;) {
        if (out[i] == '/') {
            out[i] = '\0';
            break;
        }
    }
}

void setProgramFolder(const char* name) {
    // The name must not point into the folder buffer itself, because snprintf may not copy between
    // overlapping buffers.
    std::snprintf(folder, sizeof folder, "%s", name);
}

void findExecutableFolder() {
    noteProgramFolder(platform::executablePath().c_str());
}

void noteProgramFolder(const char* programFile) {
    folderOfProgramFile(programFile, folder, sizeof folder);
    // An installed program finds its data under the prefix it was installed to.
    const std::filesystem::path installed =
        (std::filesystem::path(folder) / ORUVEK_INSTALLED_DATA).lexically_normal();
    // The program's own folder wins when both hold data, and it also stays when neither does.
    if (!holdsData(folder) && holdsData(installed)) setProgramFolder(installed.c_str());
}

const char* programFolder() {
    return folder;
}

const char* makePath(const char* relativeName) {
    std::memset(pathBuffer, 0, sizeof pathBuffer);
    if (folder[0] == '\0') findExecutableFolder();
    const std::string full = std::string(folder) + '/' + relativePath(relativeName);
    full.copy(pathBuffer, sizeof pathBuffer - 1); // longer results are cut
    return pathBuffer;
}

std::string userFolder() {
    if (folder[0] == '\0') findExecutableFolder();
    if (platform::folderWritable(folder)) return folder;
    const std::string home = platform::userDataHome();
    return home.empty() ? folder : home + "/oru-vek";
}

std::string makeUserPath(const char* relativeName) {
    const std::string base = userFolder();
    const std::filesystem::path path = std::filesystem::path(base) / relativePath(relativeName);
    // Folders are made only when the file goes to the user's data home; nothing is created beside
    // the program.
    if (base != folder) {
        std::error_code error; // a folder that cannot be made fails the write that follows
        std::filesystem::create_directories(path.parent_path(), error);
    }
    return path.string();
}
