// Not a check: frames of every particle kind, projectile type, flash, bonus, laser and worm,
// written as PPM pictures for a person to look at. Run by hand:
//   test_game_fx --gtest_also_run_disabled_tests --gtest_filter=*DISABLED_SaveFrames
// with ORUVEK_FX_FRAMES naming the folder (default /tmp/oruvek-fx-frames).
#include "engine/system/Paths.h"
#include "tests/game/fx/FxFixture.h"

#include <cstdio>
#include <filesystem>

namespace {

class LookTest : public FxFixture {
protected:
    LookTest() {
        const char* named = std::getenv("ORUVEK_FX_FRAMES");
        out_ = named ? named : "/tmp/oruvek-fx-frames";
        std::filesystem::create_directories(out_);
        ship().x = 380;
        ship().y = 480;
        // The game draws with smoothing on; the sheet is loaded again to get it.
        KGraphic::setSmoothing(true);
        ship().weaponsPicture->loadPicture(makePath("data\\gfx\\weapons.tga"), true, true);
        ship().weaponsPicture->setBlendMode(false);
    }
    ~LookTest() override { KGraphic::setSmoothing(false); }
    // Ground of the jungle's colour, since the effects add light to what lies under them.
    static void ground() {
        clearScreen();
        KGraphic::drawRect(0, 0, 800, 600, 0.12f, 0.22f, 0.1f, 1);
    }
    void save(const std::string& name) const {
        Frame::read().writePpm((out_ / (name + ".ppm")).string());
    }
    static float cellX(int i) { return 40 + 125.0f * static_cast<float>(i % 6); }
    static float cellY(int i) { return 60 + 140.0f * static_cast<float>(i / 6); }

    std::filesystem::path out_;
};

TEST_F(LookTest, DISABLED_SaveFrames) {
    for (int kind = 0; kind < 24; ++kind) {
        fx().spawnParticle(cellX(kind), cellY(kind), kind);
        fx().particles[kind].vx = 0.6f;
        fx().particles[kind].vy = 0.4f;
    }
    for (int frame = 1; frame <= 40; ++frame) {
        ground();
        fx().updateParticles();
        if (frame == 1 || frame == 8 || frame == 20 || frame == 40) {
            save("particles-frame" + std::to_string(frame));
        }
    }

    fx().reset();
    for (int type = 1; type <= 14; ++type) {
        shotAt(cellX(type - 1), cellY(type - 1), type);
    }
    fx().spawnFlash(cellX(15), cellY(15), 0, 10);
    fx().spawnFlash(cellX(16), cellY(16), 0, 12);
    fx().spawnFlash(cellX(17), cellY(17), 0, 16);
    for (int frame = 1; frame <= 12; ++frame) {
        ground();
        fx().drawEggShadows();
        fx().updateEnemyShots();
        if (frame == 1 || frame == 12) save("projectiles-frame" + std::to_string(frame));
    }

    fx().reset();
    for (int type = 0; type < 8; ++type) {
        AlienRecord alien{};
        alien.x = 60 + 90.0f * static_cast<float>(type);
        alien.y = 100;
        fx().dropBonus(&alien);
        fx().bonuses[type].type = type;
    }
    ground();
    fx().drawBonusShadows();
    fx().updateBonuses();
    AlienRecord gunship{};
    gunship.x = 100;
    gunship.y = 250;
    gunship.power = 1.2f;
    fx().drawLaserColumn(113, 290);
    fx().drawExhaust(109, 290, 1.2f);
    fx().fireCannon(&gunship, 300, 330, 0);
    AlienRecord giant{};
    giant.x = 450;
    giant.y = 150;
    fx().drawTwinLasers(&giant);
    fx().drawFlame(650, 200, 1.5f);
    save("bonuses-and-weapons");

    fx().reset();
    ship().x = 500;
    game.enemyFireDivisor = 200;
    fx().spawnWorm();
    fx().spawnWorm();
    for (int frame = 1; frame <= 150; ++frame) {
        ground();
        fx().drawEggShadows();
        fx().updateEnemyShots();
        fx().updateParticles();
        if (frame % 30 == 0) save("worms-frame" + std::to_string(frame));
    }
    std::printf("frames in %s\n", out_.c_str());
}

} // namespace
