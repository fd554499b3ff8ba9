// A written file in a browser tab lives in memory until the page copies the user's folders
// into the browser's storage: each sync asks the page for that copy, which runs as soon as
// the program next hands the tab back, after the rename that usually follows.
#include "engine/platform/system/FileSync.h"

#include <emscripten.h>

namespace {

EM_JS(void, askPageToSaveUserFiles, (), {
    if (Module.saveUserFiles) setTimeout(Module.saveUserFiles, 0);
});

} // namespace

namespace platform {

bool syncFile(std::FILE* file) {
    if (std::fflush(file) != 0) return false;
    askPageToSaveUserFiles();
    return true;
}

} // namespace platform
