/*
 * Checks what the ship's energy brings about in updateStatus, namely the cut to 100, the alarm and
 * the dying bursts, and then the explosion, the best score table and the energy bar. The tests set
 * fields on the ship directly, make one call or a run of calls, and read the counters in
 * shipState, the playing sounds, the live particles or the pixels drawn. The counters carry over
 * from call to call, so the order of the steps within a test matters.
 */
#include "engine/audio/KSample.h"
#include "engine/platform/video/OpenGL.h"
#include "game/app/SoundState.h"
#include "game/ship/ShipState.h"
#include "tests/game/ship/ShipFixture.h"

#include <vector>

namespace {

using ShipStatusTest = ShipFixture;

TEST_F(ShipStatusTest, EnergyAboveAHundredIsCutBackInTheNextStep) {
    // Full energy also selects the lightning, so its 0.01 is charged in the same step, after the
    // cut.
    ship().energy = 150;
    EXPECT_FALSE(ship().updateStatus());
    EXPECT_FLOAT_EQ(ship().energy, 100 - 0.01f) << "cut to 100, then the lightning's cost";
}

TEST_F(ShipStatusTest, TheAlarmSoundsAfter130LowFramesAndItsCountOutlastsRecovery) {
    ship().energy = 10;
    shipState.alarmCounter = 0;
    // Stopped first, so that a playing alert can only have been started by the steps below.
    sounds.alert->stop();
    for (int frame = 1; frame <= 130; ++frame) ship().updateStatus();
    EXPECT_FALSE(sounds.alert->isPlaying());
    EXPECT_EQ(shipState.alarmCounter, 130);
    ship().energy = 50;
    ship().updateStatus();
    EXPECT_EQ(shipState.alarmCounter, 130) << "not counted, not reset, while the energy is up";
    ship().energy = 10;
    // This is the 131st low frame: the count of 130 is now used up, so the alert starts and the
    // count returns to 0.
    ship().updateStatus();
    EXPECT_TRUE(sounds.alert->isPlaying());
    EXPECT_EQ(shipState.alarmCounter, 0);
}

TEST_F(ShipStatusTest, ADyingShipBurstsEveryFifthFrameUpToFrame25) {
    ship().energy = 0;
    std::vector<int> bursts;
    for (int frame = 0; frame < 100; ++frame) {
        const int before = liveParticles();
        EXPECT_FALSE(ship().updateStatus()) << frame;
        // A burst shows as a rise in the live count across one call. The test never advances the
        // effects itself, so old bursts do not fade between calls.
        if (liveParticles() > before) bursts.push_back(frame);
    }
    EXPECT_EQ(bursts, (std::vector<int>{0, 5, 10, 15, 20, 25}));
    EXPECT_EQ(shipState.deathCounter, 100);
    ship().energy = 1;
    ship().updateStatus();
    EXPECT_EQ(shipState.deathCounter, 0) << "energy back above 0 saves the ship";
}

TEST_F(ShipStatusTest, AnExplosionBurstsAtTheShipOrTheTwinWithBothSounds) {
    for (const bool atTwin : {false, true}) {
        fx().reset();
        sounds.exploWolf->stop();
        sounds.exploWe->stop();
        ship().x = 100;
        ship().y = 200;
        ship().explode(atTwin);
        EXPECT_TRUE(sounds.exploWolf->isPlaying());
        EXPECT_TRUE(sounds.exploWe->isPlaying());
        std::vector<int> kinds;
        for (const Particle& p : fx().particles) {
            if (p.life <= 0) continue;
            kinds.push_back(p.kind);
            // The burst is centred 15 right of and 25 below the ship's corner; the twin's lies 41
            // further right, 100 + 56 = 156.
            EXPECT_EQ(p.x, atTwin ? 156 : 115);
            EXPECT_EQ(p.y, 225);
        }
        std::vector<int> expected;
        // The kinds are compared in pool order: eleven pairs of 10 and 9, then four 9s and a 14,
        // 27 particles in all. The reset above keeps the previous round's out.
        for (int i = 0; i < 11; ++i) expected.insert(expected.end(), {10, 9});
        expected.insert(expected.end(), {9, 9, 9, 9, 14});
        EXPECT_EQ(kinds, expected) << atTwin;
    }
}

TEST_F(ShipStatusTest, OnlyAHigherScoreInRangeBecomesTheBest) {
    struct Case {
        std::int16_t scene;
        std::int16_t difficulty;
        std::int16_t skill;
        std::int32_t score;
        int entry; // -1: nothing is recorded
    };
    // Entries scene-major, then difficulty, then skill: (2, 3, 1) is 9 + 6 + 0.
    const Case cases[] = {
        {1, 1, 1, 1001, 0},  {1, 1, 1, 1000, -1}, {1, 1, 1, 999, -1},  {2, 3, 1, 5000, 15},
        {1, 2, 3, 5000, 5},  {0, 1, 1, 5000, -1}, {3, 1, 1, 5000, -1}, {1, 0, 1, 5000, -1},
        {1, 4, 1, 5000, -1}, {1, 1, 0, 5000, -1}, {1, 1, 4, 5000, -1},
    };
    for (const Case& c : cases) {
        theApp.preferences = defaultPreferences();
        for (std::int32_t& best : theApp.preferences.bestScores) best = 1000;
        theApp.preferences.scene = c.scene;
        theApp.preferences.skill = c.skill;
        // The difficulty comes from the ship, while scene and skill come from the preferences.
        ship().difficulty = c.difficulty;
        ship().score = c.score;
        ship().recordBestScore();
        // All 18 entries are checked, 2 scenes x 3 difficulties x 3 skills, so a score written to
        // a wrong place fails too.
        for (int i = 0; i < 18; ++i) {
            EXPECT_EQ(theApp.preferences.bestScores[i], i == c.entry ? c.score : 1000)
                << c.scene << c.difficulty << c.skill << " " << c.score << " entry " << i;
        }
    }
}

// The bar drawn alone at the energy given, read along the fill's middle row.
std::vector<unsigned> barRow(TestDisplay& display, PlayerShip& ship, float energy,
                             const std::vector<int>& xs) {
    KGraphic::drawRect(0, 0, 800, 600, 0, 0, 0, 1);
    ship.energy = energy;
    ship.drawEnergyBar();
    std::vector<unsigned> colours;
    for (const int x : xs) colours.push_back(display.pixel(x, 580));
    return colours;
}

TEST_F(ShipStatusTest, TheBarFillsFromTheLeftUpTo790) {
    // The fill is 8 pixels per unit of energy: 50 reaches 400, between the second and third
    // samples, and 0.45 gives only 3.6. Full energy would give 800, so 785 and 795 lie either side
    // of the stop at 790.
    const std::vector<int> xs = {100, 300, 500, 785, 795};
    const std::vector<unsigned> empty = barRow(display, ship(), 0, xs);
    const std::vector<unsigned> half = barRow(display, ship(), 50, xs); // fill to x 400
    const std::vector<unsigned> full = barRow(display, ship(), 100, xs);
    EXPECT_EQ(barRow(display, ship(), 0.45f, xs), empty) << "a fill below 4 draws nothing";
    EXPECT_NE(half[0], empty[0]);
    EXPECT_NE(half[1], empty[1]);
    EXPECT_EQ(half[2], empty[2]);
    EXPECT_NE(full[3], empty[3]);
    EXPECT_EQ(full[4], empty[4]) << "the fill stops at 790";
}

} // namespace
