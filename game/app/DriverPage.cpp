#include "game/app/DriverPage.h"

#include "engine/display/KDisplay.h"
#include "engine/graphics/KGraphic.h"
#include "engine/input/KControls.h"
#include "engine/system/Documents.h"
#include "engine/system/Paths.h"
#include "game/app/ScreenInput.h"

#include <cstdint>

namespace {

struct Area {
    int x1, y1, x2, y2; // both bounds included
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

constexpr Area kGoOnButton = {334, 362, 459, 479};
constexpr Area kDownloadButton = {504, 362, 638, 479};
constexpr std::string_view kDownloadPath = "download.php?name=nodriver";
// The 640 x 480 page is drawn at 5/4 of its size, over the whole 800 x 600 frame.
constexpr float kPageZoom = 1.25f;

int toPage(std::int16_t screen) {
    return screen * 4 / 5;
}

bool anyChoiceHeld() {
    return KControls::isMouseDown() || isConfirmKeyHeld() || isBackHeld();
}

} // namespace

DriverPageChoice driverPageChoice(int x, int y) {
    if (kGoOnButton.contains(x, y)) return DriverPageChoice::goOn;
    if (kDownloadButton.contains(x, y)) return DriverPageChoice::download;
    // A press outside both areas counts as going on; only one inside the second area, such as
    // (504, 362), leads to the download.
    return DriverPageChoice::goOn;
}

std::string driverDownloadAddress(std::string_view host) {
    std::string address(host);
    // The slash is added only where it is missing, so a host with or without a final slash gives
    // the same address, and an empty host gives the bare path.
    if (!address.empty() && address.back() != '/') address += '/';
    return address.append(kDownloadPath);
}

bool showDriverPage() {
    if (theDisplay->isAccelerated()) return false;
    {
        KGraphic page;
        page.loadPicture(makePath("data\\page1.jpg"), true, true);
        // Once for each buffer of the double-buffered window.
        for (int buffer = 0; buffer < 2; ++buffer) {
            KGraphic::resetView();
            page.blitEx(0, 0, 640, 480, 80, 60, 0, kPageZoom, 1);
            theDisplay->flip(false);
        }
        waitWhile([] { return !anyChoiceHeld(); });
    }
    const bool clicked = KControls::isMouseDown();
    if (!clicked && isBackHeld()) {
        theDisplay->requestQuit();
        return false;
    }
    if (!clicked && isConfirmKeyHeld()) {
        // The key that went on must not choose in the menu as well.
        waitWhile(isConfirmKeyHeld);
        return false;
    }
    // A click, or a window closed: the pointer decides.
    const int x = toPage(static_cast<std::int16_t>(KControls::getMouseX()));
    const int y = toPage(static_cast<std::int16_t>(KControls::getMouseY()));
    if (driverPageChoice(x, y) != DriverPageChoice::download) return false;
    openDocument(driverDownloadAddress(ORUVEK_DRIVER_HOST).c_str(), true);
    return true;
}
