#pragma once
// The effects manager of a game made as a game makes it (GameRig), stepped a frame at a time
// in a real window from a fixed seed, with a sound device that mixes only on demand so that a
// started sound stays "playing" until the test looks. Frames can be cleared and read back to
// compare what a step drew with what a reference drawing gives.
#include "engine/graphics/KGraphic.h"
#include "engine/graphics/SpriteBatch.h"
#include "engine/platform/video/OpenGL.h"
#include "game/app/AppState.h"
#include "game/app/GameState.h"
#include "game/fx/FxManager.h"
#include "game/fx/FxState.h"
#include "game/level/LevelRecords.h"
#include "game/ship/PlayerShip.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/GameRig.h"
#include "tests/support/ScenarioFolder.h"
#include "tests/support/TestDisplay.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// An RGB copy of the back buffer, top row first.
struct Frame {
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    std::vector<std::uint8_t> rgb;

    static Frame read() {
        std::vector<std::uint8_t> bottomUp(kWidth * kHeight * 3);
        sprites::flush();
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
        Frame frame;
        frame.rgb.resize(bottomUp.size());
        for (int row = 0; row < kHeight; ++row) {
            std::copy_n(bottomUp.begin() + (kHeight - 1 - row) * kWidth * 3, kWidth * 3,
                        frame.rgb.begin() + row * kWidth * 3);
        }
        return frame;
    }
    int litPixels() const {
        int lit = 0;
        for (std::size_t i = 0; i < rgb.size(); i += 3) {
            if (rgb[i] > 8 || rgb[i + 1] > 8 || rgb[i + 2] > 8) ++lit;
        }
        return lit;
    }
    // Pixels whose colour differs by more than a rounding step from the other frame's.
    int differingPixels(const Frame& other) const {
        int differing = 0;
        for (std::size_t i = 0; i < rgb.size(); i += 3) {
            for (std::size_t c = 0; c < 3; ++c) {
                if (std::abs(rgb[i + c] - other.rgb[i + c]) > 6) {
                    ++differing;
                    break;
                }
            }
        }
        return differing;
    }
    void writePpm(const std::string& path) const {
        std::ofstream out(path, std::ios::binary);
        out << "P6\n" << kWidth << ' ' << kHeight << "\n255\n";
        out.write(reinterpret_cast<const char*>(rgb.data()),
                  static_cast<std::streamsize>(rgb.size()));
    }
};

class FxFixture : public ::testing::Test {
protected:
    FxFixture() {
        // A ship in the middle of the playfield, far from the aliens' usual places.
        ship().x = 400;
        ship().y = 430;
    }
    ~FxFixture() override { theApp = AppState{}; }

    PlayerShip& ship() { return rig.ship(); }
    FxManager& fx() { return rig.fx(); }

    // A black screen in the plain view.
    static void clearScreen() {
        KGraphic::setClearColor(0, 0, 0, 1);
        KGraphic::setView(0, 0, 0, 1, true);
    }
    template <class Pool> static int alive(const Pool& pool) {
        return static_cast<int>(
            std::ranges::count_if(pool, [](const auto& record) { return record.life > 0; }));
    }
    int liveParticlesOfKind(int kind) {
        return static_cast<int>(std::ranges::count_if(
            fx().particles, [kind](const Particle& p) { return p.life > 0 && p.kind == kind; }));
    }
    // Puts a projectile on the board and returns its record.
    EnemyShot& shotAt(float x, float y, int type, float vx = 0, float vy = 0) {
        auto& pool = fx().enemyShots;
        const auto free =
            std::ranges::find_if(pool, [](const EnemyShot& s) { return s.life <= 0; });
        EXPECT_NE(free, pool.end()) << "no room for the shot";
        fx().spawnEnemyShot(x, y, vx, vy, type);
        return free == pool.end() ? pool.back() : *free;
    }

    struct FreshApp {
        FreshApp() { theApp = AppState{}; }
    } app;
    TestDisplay display;
    OnDemandAudio audio;
    ScenarioFolder folder;
    GameRig rig{7};
};
