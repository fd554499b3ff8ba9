// What aliens do on their layer path: the egg layers' shared timer, the aimers turned toward
// the ship, and the praise word for a wave shot down on its path.
#include "game/app/GameState.h"
#include "game/fx/FxManager.h"
#include "game/ship/PlayerShip.h"
#include "tests/game/level/WaveTestSupport.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

using WaveLayerTest = WaveTest;

// One alien of `kind` going down a long vertical path at `pathX`; its formation place keeps
// it on the playfield afterwards.
std::string downPath(int kind, int pathX, int praiseMarker = 0, int count = 1) {
    std::string source = "level\nlayer\n    trigger 100000\n    praiseMarker " +
                         std::to_string(praiseMarker) + "\n    segment " + std::to_string(pathX) +
                         " 0  " + std::to_string(pathX) + " 100  " + std::to_string(pathX) +
                         " 200  " + std::to_string(pathX) + " 300\n";
    for (int j = 0; j < count; ++j) source += "    alien " + std::to_string(kind) + " 200 100\n";
    return source + kHoldingLayer;
}

// An egg laid on the path: it lies still where the layer put it.
bool pathEggUnder(const AlienRecord& layer, const FxManager& fx) {
    for (const EnemyShot& shot : fx.enemyShots) {
        if (shot.life > 0 && shot.type == 8 && shot.vx == 0 && shot.vy == 0 &&
            shot.x == layer.x + 20 && shot.y == layer.y + 40) {
            return true;
        }
    }
    return false;
}

TEST_F(WaveLayerTest, EggLayersDropAnEggEveryElevenFramesInsideTheScreen) {
    for (int kind : {7, 20}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(open(downPath(kind, 100)));
        waves.eggTimer = 0;
        std::vector<int> eggFrames;
        for (int frame = 1; frame <= 50; ++frame) {
            run(1);
            if (pathEggUnder(alien(0, 0), rig.fx())) eggFrames.push_back(frame);
        }
        // The first frame only lines the alien up.
        EXPECT_EQ(eggFrames, (std::vector{12, 23, 34, 45}));
    }
    // Too near the left edge: the timer runs on and no egg falls.
    ASSERT_TRUE(open(downPath(7, 20)));
    waves.eggTimer = 0;
    run(50);
    EXPECT_EQ(waves.eggTimer, 49);
}

TEST_F(WaveLayerTest, AimersOnThePathFaceTheShip) {
    struct Case {
        int kind;
        int pathX;
    };
    for (const Case c : std::array<Case, 3>{{{3, 100}, {17, 700}, {3, 600}}}) {
        SCOPED_TRACE(c.pathX);
        ASSERT_TRUE(open(downPath(c.kind, c.pathX)));
        run(30);
        const AlienRecord& a = alien(0, 0);
        // Heading 0 is up the screen and 90 to the left.
        const float radians = a.drawAngle / 57.32484f;
        const float dx = rig.ship().x - a.x;
        const float dy = rig.ship().y - a.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        EXPECT_NEAR(-std::sin(radians), dx / d, 0.02);
        EXPECT_NEAR(-std::cos(radians), dy / d, 0.02);
    }
    // Others keep the heading of their path.
    ASSERT_TRUE(open(downPath(4, 100)));
    run(30);
    EXPECT_EQ(alien(0, 0).drawAngle, 179);
}

struct PraiseCase {
    const char* what;
    int praiseMarker;
    int framesBeforeShot; // 40: both on the path; 200: both in the formation
    int words;
};

TEST_F(WaveLayerTest, WaveShotDownOnItsPathRaisesOnePraiseWord) {
    const std::array<PraiseCase, 3> cases{{
        {"on the path", 0, 40, 1},
        {"no praise for this wave", -1, 40, 0},
        {"in the formation", 0, 200, 0},
    }};
    for (const PraiseCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(open(downPath(5, 100, c.praiseMarker, 2)));
        rig.fx().praiseWords = {};
        run(c.framesBeforeShot);
        ASSERT_EQ(alien(0, 1).active, 1);
        // A bolt over the upper half of the screen: it takes both in the same frame.
        ShotRecord& bolt = rig.ship().laserBolts[0];
        bolt = ShotRecord{};
        bolt.active = true;
        bolt.width = 802;
        bolt.height = 402;
        bolt.damage = 1000;
        const float lastX = alien(0, 1).x;
        run(1);
        bolt.active = false;
        EXPECT_EQ(alien(0, 0).active, 0);
        EXPECT_EQ(alien(0, 1).active, 0);
        int words = 0;
        for (const PraiseWord& word : rig.fx().praiseWords) {
            if (word.life <= 0) continue;
            ++words;
            EXPECT_EQ(word.x, lastX);
        }
        EXPECT_EQ(words, c.words);
        EXPECT_EQ(layer(0).praiseMarker, c.words == 1 ? -1 : c.praiseMarker);
    }
}

} // namespace
