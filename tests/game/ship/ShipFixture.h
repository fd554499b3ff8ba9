#pragma once
// A ship of a game made as a game makes it (GameRig), driven one step at a time with the
// input devices scripted through `input`, in a real window, with a sound device that mixes
// only on demand so that a started sound stays "playing" until the test looks.
#include "engine/graphics/GlyphTables.h"
#include "engine/platform/TestSeams.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/fx/FxManager.h"
#include "game/ship/PlayerShip.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/game/app/ScreenScript.h"
#include "tests/support/GameRig.h"
#include "tests/support/ScenarioFolder.h"
#include "tests/support/TestDisplay.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

// USB keyboard usages of the ship's keys: those of the screens (usb::) and the rest.
namespace usbkey {
using namespace usb;
inline constexpr std::uint16_t kB = 5;
inline constexpr std::uint16_t kX = 27;
inline constexpr std::uint16_t kZ = 29;
inline constexpr std::uint16_t kKeypadMinus = 86;
inline constexpr std::uint16_t kKeypadPlus = 87;
inline constexpr std::uint16_t kLeftCtrl = 224;
inline constexpr std::uint16_t kLeftShift = 225;
} // namespace usbkey

template <std::size_t N> int activeShots(const std::array<ShotRecord, N>& pool) {
    return static_cast<int>(
        std::ranges::count_if(pool, [](const ShotRecord& s) { return s.active; }));
}

// The application state as the screen sequence leaves it when a game starts.
struct FreshApp {
    FreshApp() { theApp = AppState{}; }
    ~FreshApp() { theApp = AppState{}; }
};

// What the devices report; the ship's reset moves the pointer in here too.
struct ScriptedDevices {
    ScriptedDevices() {
        platform::seams::setInputSource(
            [this]() -> platform::seams::ScriptedInput& { return input; });
    }
    ~ScriptedDevices() { platform::seams::setInputSource(nullptr); }
    platform::seams::ScriptedInput input;
};

class ShipFixture : public ::testing::Test {
protected:
    ShipFixture() {
        theApp.gameFont =
            std::make_unique<KBitmapFont>(makePath("data\\gfx\\trebuchet.tga"), kGameFontGlyphs);
    }
    ~ShipFixture() override { theApp.gameFont.reset(); }

    PlayerShip& ship() { return rig.ship(); }
    FxManager& fx() { return rig.fx(); }
    platform::seams::ScriptedInput& input() { return devices.input; }
    void hold(std::initializer_list<std::uint16_t> keys) {
        devices.input.keysHeld.assign(keys.begin(), keys.end());
    }
    template <std::size_t N> static int activeShots(const std::array<ShotRecord, N>& pool) {
        return static_cast<int>(
            std::ranges::count_if(pool, [](const ShotRecord& s) { return s.active; }));
    }
    // Whether anything but black lies in the rectangle of the frame being drawn.
    bool anythingDrawn(int x, int y, int width, int height) const {
        for (int row = y; row < y + height; ++row) {
            for (int column = x; column < x + width; ++column) {
                if (display.pixel(column, row) != 0) return true;
            }
        }
        return false;
    }
    static void clearToBlack() { KGraphic::drawRect(0, 0, 800, 600, 0, 0, 0, 1); }
    int liveParticles() {
        return static_cast<int>(
            std::ranges::count_if(fx().particles, [](const Particle& p) { return p.life > 0; }));
    }

    FreshApp app;
    TestDisplay display;
    OnDemandAudio audio;
    ScenarioFolder folder;
    ScriptedDevices devices;
    GameRig rig;
};
