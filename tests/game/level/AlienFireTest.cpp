/*
 * Checks the shots, flashes, worms and changes of kind that come from one alien's fire test, and
 * which random numbers it draws. Most cases build an alien record, seed the game's random
 * generator, call fireTest on a copy and then read the effects in the rig. Because firing is a
 * matter of chance, the tests either search for a seed that fires or run thousands of seeds to
 * show that none does. Effects stay in the rig until cleared, so clearing comes before an attempt
 * and reading after it. The last tests run whole alien steps or read pixels from the test display.
 */
#include "engine/audio/KSample.h"
#include "game/app/GameRandom.h"
#include "game/app/SoundState.h"
#include "game/ship/PlayerShip.h"
#include "tests/game/level/AlienScenario.h"

#include <cstdlib>
#include <optional>

namespace {

class AlienFireTest : public AlienScenario {
protected:
    // The expected velocities below are worked out from this ship position, so moving the ship
    // changes them. An alien at (300, 100) has the ship 100 to its right and 386 below.
    AlienFireTest() {
        waves.fireDivisor = 100;
        rig.ship().x = 400;
        rig.ship().y = 486;
    }

    // On demand the sound device never finishes a sound: what one attempt started must not
    // hold back the next.
    static void silence() {
        for (KSample* sample : {sounds.oeuf, sounds.eyeGloup, sounds.laserGunTiny2}) {
            // A sound pointer may be null, in which case there is nothing to stop.
            if (sample) sample->stop();
        }
    }

    // The first seed from which the alien's fire test spawns a shot of the type, with the
    // alien set afresh from the template for every try.
    std::optional<unsigned> firingSeed(const AlienRecord& model, int type, unsigned from = 1) {
        // On success the loop returns before the next clearing, so the shot is still in the rig
        // for the caller to inspect. Seeding comes right before the fire test so that its draws
        // start at the first number of the seed. To find a further firing, pass the returned seed
        // plus one as the start; after 20000 failures the result is empty.
        for (unsigned seed = from; seed < from + 20000; ++seed) {
            clearShots();
            silence();
            AlienRecord alien = model;
            seedGameRandom(seed);
            fireTest(alien);
            if (shotOfType(type)) return seed;
        }
        return std::nullopt;
    }
    // The pointer leads into the rig's own shot array, so it goes stale in meaning once the shots
    // are cleared or another attempt runs. A slot with no life left counts as free whatever its
    // type says; with no match the result is null.
    const EnemyShot* shotOfType(int type) {
        for (const EnemyShot& shot : rig.fx().enemyShots) {
            if (shot.life > 0 && shot.type == type) return &shot;
        }
        return nullptr;
    }
    // Repeats the fire test's first draw by seeding again, which restarts the shared generator. A
    // draw with remainder 72 gives (72 - 50) / 22 = 1; the extremes are -50 / 22, about -2.27, and
    // 49 / 22, about 2.23.
    static float spreadOf(unsigned seed) {
        seedGameRandom(seed);
        return static_cast<float>(gameRandom() % 100 - 50) / 22;
    }
};

// Returns a copy of the record that freeAlien prepares in slot 0, so several models can exist side
// by side although each call overwrites that slot. The state is set on the copy alone.
AlienRecord model(int kind, int state, float x = 300, float y = 100) {
    AlienRecord alien = freeAlien(0, kind, x, y);
    alien.moveState = state;
    return alien;
}

TEST_F(AlienFireTest, EachKindFiresItsShotFromItsGun) {
    // The ship stays at (400, 486); the alien flies at (300, 100), 40 x 40.
    struct Case {
        int kind;
        int state;
        int type;
        float startX;
        float startY;
        // Horizontal speed: spread times this, plus vx.
        float spreadFactor;
        // For the aimed shots of kinds 3 and 17 this is 100 / 386 * 2, about 0.52: the sideways
        // share that goes with a fall of 2 a frame towards the ship. Kinds 12 and 21 use 100 /
        // 150, about 0.67.
        float vx;
        float vy;
        int shots;
    };
    for (const Case c : {
             Case{3, kInFormation, 7, 306, 106, 0, 100.0f / 386 * 2, 2, 1},
             Case{17, kDiving, 7, 306, 106, 0, 100.0f / 386 * 2, 2, 1},
             Case{4, kInFormation, 2, 306, 106, 1, 0, 2, 1},
             Case{14, kOnLayerPath, 2, 306, 106, 1, 0, 2, 1},
             Case{15, kDiving, 2, 306, 106, 1, 0, 2, 1},
             Case{11, kInFormation, 2, 306, 106, 1, 0, 2.5f, 1},
             Case{13, kInFormation, 2, 306, 106, 1, 0, 2.5f, 1},
             Case{6, kInFormation, 9, 310, 130, 0, 0, 0, 1},
             Case{7, kOnLayerPath, 8, 320, 140, 0.5f, 0, 0.5f, 1},
             Case{10, kInFormation, 4, 315, 115, 0, 0, 3, 1},
             Case{10, kDiving, 4, 315, 115, 0, 0, 3, 1}, // before its 10th point
             Case{12, kReturning, 5, 315, 130, 0, 100.0f / 150, 1.8f, 1},
             Case{21, kDiving, 5, 315, 130, 0, 100.0f / 150, 1.8f, 1},
             Case{16, kInFormation, 7, 330, 130, 0, 0, 2.2f, 3},
             Case{20, kInFormation, 10, 320, 140, 0.5f, 0, -4, 1},
             Case{20, kOnLayerPath, 8, 320, 140, 0.5f, 0, 0.5f, 1},
         }) {
        AlienRecord alien = model(c.kind, c.state);
        // The helper leaves 99999 here, which would put the diving kind 10 past the point up to
        // which it still fires this shot.
        alien.pathPos = 6;
        const std::optional<unsigned> seed = firingSeed(alien, c.type);
        // Must stop the test on failure, because the next line dereferences a pointer that is null
        // when no shot was found.
        ASSERT_TRUE(seed) << c.kind;
        const EnemyShot& shot = *shotOfType(c.type);
        EXPECT_EQ(shot.x, c.startX) << c.kind;
        EXPECT_EQ(shot.y, c.startY) << c.kind;
        // With a spread of 1, kind 7 expects 0.5 and kind 4 expects 1, while kind 3 ignores the
        // spread and keeps its aimed 0.52.
        EXPECT_FLOAT_EQ(shot.vx, spreadOf(*seed) * c.spreadFactor + c.vx) << c.kind;
        EXPECT_FLOAT_EQ(shot.vy, c.vy) << c.kind;
        EXPECT_EQ(liveShots(), c.shots) << c.kind;
    }
}

TEST_F(AlienFireTest, TheGunshipFiresAFanOfThree) {
    AlienRecord alien = model(16, kDiving);
    ASSERT_TRUE(firingSeed(alien, 7));
    // The search clears the shots before each try, so the fan is expected in slots 0 to 2: the
    // faster middle shot first, then the left and the right one.
    const auto& shots = rig.fx().enemyShots;
    EXPECT_EQ(shots[0].vx, 0);
    EXPECT_FLOAT_EQ(shots[0].vy, 2.2f);
    EXPECT_EQ(shots[1].vx, -1);
    EXPECT_FLOAT_EQ(shots[1].vy, 1.8f);
    EXPECT_EQ(shots[2].vx, 1);
    EXPECT_FLOAT_EQ(shots[2].vy, 1.8f);
}

TEST_F(AlienFireTest, MissilesInTheFormationLeaveEitherLauncherWithAFlash) {
    for (const int kind : {12, 21}) {
        bool left = false;
        bool right = false;
        unsigned from = 1;
        for (int round = 0; round < 40 && !(left && right); ++round) {
            // Flashes are not cleared by the seed search. Freeing them here lets the check below
            // expect the new one in slot 0.
            for (Flash& flash : rig.fx().flashes) flash.life = 0;
            AlienRecord alien = model(kind, kInFormation);
            const std::optional<unsigned> seed = firingSeed(alien, 6, from);
            ASSERT_TRUE(seed) << kind;
            // Without moving past the seed just used, each round would find the same shot again
            // and the second launcher would never show up.
            from = *seed + 1;
            const EnemyShot& shot = *shotOfType(6);
            EXPECT_FLOAT_EQ(shot.vy, 2.9f);
            const Flash& flash = rig.fx().flashes[0];
            EXPECT_GT(flash.life, 0);
            EXPECT_EQ(flash.type, 10);
            // The launchers sit 5 and 40 to the right of the alien's x of 300.
            if (shot.x == 305) left = true;
            if (shot.x == 340) right = true;
            EXPECT_TRUE(shot.x == 305 || shot.x == 340) << shot.x;
        }
        EXPECT_TRUE(left && right) << kind;
    }
}

TEST_F(AlienFireTest, NoShotWhereTheConditionsAreNotMet) {
    struct Case {
        const char* what;
        AlienRecord alien;
    };
    // One past the limit of 450 named in the case; the spitter's 411 sits likewise one past 410.
    AlienRecord low = model(3, kInFormation, 300, 451);
    AlienRecord close = model(3, kInFormation, 300, 406); // the ship only 80 below
    AlienRecord spent = model(16, kOwnBehaviour);
    AlienRecord lowLayer = model(20, kInFormation, 300, 411);
    AlienRecord sight = model(10, kDiving);
    // Past the tenth point of its dive the sniper no longer fires its ordinary shot but aims its
    // sight.
    sight.pathPos = 11;
    sight.heading = 90; // not aligned: no worm either
    for (const Case& c :
         {Case{"aimer below 450", low}, Case{"aimer close above", close},
          Case{"gunship firing its laser", spent}, Case{"spitter below 410", lowLayer},
          Case{"sniper aiming", sight}, Case{"carrier", model(2, kInFormation)},
          Case{"visitor", model(5, kInFormation)}, Case{"spinner", model(8, kOwnBehaviour)},
          Case{"heavy", model(9, kOwnBehaviour)}, Case{"phased", model(19, kInFormation)},
          Case{"largest", model(22, kOwnBehaviour)}, Case{"kind 150", model(150, kInFormation)}}) {
        // Nothing clears the shots between seeds, so a single shot from one of the 2999 seeds
        // would still be there for the count after the loop. The alien is copied afresh so that a
        // change made by one try does not carry over.
        for (unsigned seed = 1; seed < 3000; ++seed) {
            AlienRecord alien = c.alien;
            seedGameRandom(seed);
            fireTest(alien);
        }
        EXPECT_EQ(liveShots(), 0) << c.what;
        EXPECT_EQ(activeWorms(), 0) << c.what;
    }
}

TEST_F(AlienFireTest, NothingFiresDuringACapture) {
    rig.ship().captureActive = true;
    for (const int kind : {3, 4, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21}) {
        AlienRecord alien = model(kind, kInFormation);
        // An empty result counts as false, so passing means going through all 20000 seeds for each
        // kind.
        EXPECT_FALSE(firingSeed(alien, 2) || liveShots() > 0) << kind;
        EXPECT_EQ(alien.kind, kind);
    }
}

// Every kind draws the spread value first; the heavy one draws one number more that it does
// not use.
TEST_F(AlienFireTest, TheFireTestDrawsTheSpreadForEveryKind) {
    for (const auto& [kind, draws] :
         {std::pair{2, 1}, std::pair{5, 1}, std::pair{8, 1}, std::pair{19, 1}, std::pair{22, 1},
          std::pair{150, 1}, std::pair{9, 2}}) {
        AlienRecord alien = model(kind, kInFormation);
        seedGameRandom(7);
        fireTest(alien);
        // The number drawn next reveals how many were used before it. After seeding with 7 again
        // and discarding the expected count, the following number must be the same: for kind 9
        // that is the third of the sequence, for the others here the second.
        const int next = gameRandom();
        seedGameRandom(7);
        for (int i = 0; i < draws; ++i) gameRandom();
        EXPECT_EQ(next, gameRandom()) << kind;
    }
    rig.ship().captureActive = true;
    AlienRecord alien = model(4, kInFormation);
    seedGameRandom(7);
    fireTest(alien);
    const int next = gameRandom();
    seedGameRandom(7);
    EXPECT_EQ(next, gameRandom()) << "nothing is drawn during a capture";
}

TEST_F(AlienFireTest, APhaserPhasesOutOnlyWhileFree) {
    AlienRecord onPath = model(18, kOnLayerPath);
    // The helper marks its aliens as free, so a phaser on a layer path has to have this taken
    // away.
    onPath.freeMove = 0;
    for (unsigned seed = 1; seed < 5000; ++seed) {
        AlienRecord alien = onPath;
        seedGameRandom(seed);
        fireTest(alien);
        ASSERT_EQ(alien.kind, 18) << seed;
    }
    AlienRecord free = model(18, kInFormation);
    // Unlike the loop above, this one keeps the same record from seed to seed and ends as soon as
    // the kind changes. The assertion after it catches the case where 4999 seeds were not enough.
    for (unsigned seed = 1; seed < 5000 && free.kind == 18; ++seed) {
        seedGameRandom(seed);
        fireTest(free);
    }
    ASSERT_EQ(free.kind, 19);
    EXPECT_EQ(free.frame, 26);
    EXPECT_EQ(free.firstFrame, 26);
    EXPECT_EQ(free.lastFrame, 26);
    EXPECT_EQ(free.frameTicks, 500);
    EXPECT_FLOAT_EQ(free.power, 0.15f);
    EXPECT_FLOAT_EQ(free.fade, 0.002f);
    EXPECT_FLOAT_EQ(rig.ship().alertTintSpeed, -0.01f) << "the red alert";
    EXPECT_EQ(rig.fx().particles[0].kind, 18);
    EXPECT_EQ(rig.fx().particles[0].x, 285);
    EXPECT_EQ(liveShots(), 0);
}

TEST_F(AlienFireTest, APhasedAlienPulsesBetweenFaintAndFainter) {
    AlienRecord& alien = freeAlien(0, 19, 300, 100);
    alien.power = 0.15f;
    alien.fade = 0.002f;
    // Both start beyond the expected range, so the first step replaces them. The tolerance of
    // 0.003 used below is a little wider than the fade of 0.002.
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 400; ++i) {
        step(alien);
        lowest = std::min(lowest, alien.power);
        highest = std::max(highest, alien.power);
    }
    EXPECT_NEAR(lowest, 0.05f, 0.003f);
    EXPECT_NEAR(highest, 0.25f, 0.003f);
}

TEST_F(AlienFireTest, ASniperLetsOneWormLooseADive) {
    loadDives({straightDown(300)});
    // Straight above the ship its sight points at it all the way down.
    AlienRecord& alien = freeAlien(0, 10, 400, 50);
    alien.power = 0; // as its return left it
    for (int dive = 1; dive <= 2; ++dive) {
        alien.moveState = kInFormation;
        // A delay of 1 makes the very next step begin the dive, as the assertion below confirms.
        alien.diveDelay = 1;
        step(alien);
        ASSERT_EQ(alien.moveState, kDiving);
        while (alien.moveState == kDiving) step(alien);
        // Worms of earlier dives are still active, so the count equals the number of the dive: one
        // after the first, two after the second.
        EXPECT_EQ(activeWorms(), dive);
        EXPECT_GT(alien.power, 1) << "aligned for many frames";
        // The return flies for 100 frames and the alien forms up in the one after.
        steps(alien, 101);
        EXPECT_EQ(alien.power, 0);
    }
}

TEST_F(AlienFireTest, TheLaserSightIsSixteenPixelsWide) {
    AlienRecord alien = model(10, kDiving, 400, 50);
    // Beyond the tenth point, so that the sight is drawn at all.
    alien.pathPos = 20;
    alien.heading = 180;
    // The sight starts at (428, 100) and runs straight down.
    for (const bool aligned : {false, true}) {
        // At 400 the ship is straight below the alien; at 100 it is far to the left and the sight
        // misses it.
        rig.ship().x = aligned ? 400.0f : 100.0f;
        // With black as the background, a pixel value of 0 means that nothing was drawn there.
        KGraphic::setClearColor(0, 0, 0, 1);
        KGraphic::setView(0, 0, 0, 1, true);
        seedGameRandom(1);
        fireTest(alien);
        // Lit at 6 to either side and dark at 10, the beam has its edges in between, which fits a
        // half width of 8.
        for (const int dx : {-6, 0, 6}) {
            const unsigned lit = display.pixel(428 + dx, 300);
            EXPECT_NE(lit, 0u) << dx;
            // Green lies in bits 8 to 15 of the pixel and red from bit 16 up.
            const unsigned green = (lit >> 8) & 0xff;
            const unsigned red = lit >> 16;
            EXPECT_GT(green, red) << aligned;
            if (aligned) {
                // Red 60 with green 200 passes, since 180 is less than 200; red 80 would not.
                EXPECT_LT(red * 3, green) << "brighter green while aimed";
            }
        }
        for (const int dx : {-10, 10}) EXPECT_EQ(display.pixel(428 + dx, 300), 0u) << dx;
    }
}

} // namespace
