// The program in a browser tab: its folder is where the page's data package is unpacked, a
// document opens in a new tab of the site (the help pages are served beside the page), and
// the tab's end is the only signal there is.
#include "engine/platform/system/Process.h"

#include <cstring>
#include <emscripten.h>

namespace platform {
namespace {

constexpr const char* kProgramFolder = "/oru-vek/";

EM_JS(void, openInNewTab, (const char* address),
      { window.open(UTF8ToString(address), "_blank", "noopener"); });

} // namespace

std::string executablePath() {
    return std::string(kProgramFolder) + "oru-vek";
}

void openWithDesktop(const char* target) {
    // Only documents of the data folder exist on the site, at the same place below the page.
    const char* data = std::strstr(target, "/data/");
    if (std::strncmp(target, kProgramFolder, std::strlen(kProgramFolder)) != 0 || !data) return;
    const char* underData = data + std::strlen("/data/");
    openInNewTab(underData);
}

void installQuitSignals() {}

bool quitSignalled() {
    return false;
}

void awaitPerson(const std::function<void()>& wait) {
    wait();
}

} // namespace platform
