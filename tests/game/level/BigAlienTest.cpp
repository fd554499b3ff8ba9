/*
 * Times the own behaviour of three big aliens: the gunship's laser (kind 16), the spinner (kind 8)
 * and the heavy one (kind 9). Each run starts from an alien already in its place, sets the few
 * fields that select a stage, and steps it until the state, heading or number of shots changes.
 * Shots are not moved or aged by the alien's step, so those counted at the end add up over the
 * run. The frame counts are exact, so a change of any step size shows up here.
 */
#include "game/ship/PlayerShip.h"
#include "tests/game/level/AlienScenario.h"

#include <tuple>
#include <vector>

namespace {

using BigAlienTest = AlienScenario;

// A big alien that has just arrived in its place at (300, 100), facing down.
AlienRecord& arrived(int kind, float life) {
    // Inherits a power of 1 and a heading of 180 from freeAlien; tests that need another stage
    // overwrite these afterwards. With a size of 120 its centre is (360, 160).
    AlienRecord& alien = freeAlien(0, kind, 300, 100);
    alien.moveState = kOwnBehaviour;
    alien.life = life;
    alien.maxLife = 2000;
    alien.width = 120;
    alien.height = 120;
    return alien;
}

struct Firing {
    int frames = 0;
    // Stays 0 if the alien never drifts.
    int firstColumnFrame = 0;
    // Starts true and is cleared by the first frame that lacks the sound.
    bool razorEveryFrame = true;
};

// Runs a gunship's laser to its end; the column's frames are those in which it drifts.
Firing fireLaser(AlienRecord& alien) {
    Firing run;
    while (alien.moveState == kOwnBehaviour && run.frames < 2000) {
        const float y = alien.y;
        // Reset before the step, so that a volume of 50 afterwards must have been set by this very
        // frame.
        waves.razorVolume = 0;
        step(alien);
        ++run.frames;
        // The drift shows as a change of y, which is why y is saved before the step. Only the
        // first such frame is kept.
        if (run.firstColumnFrame == 0 && alien.y != y) run.firstColumnFrame = run.frames;
        if (waves.razorVolume != 50) run.razorEveryFrame = false;
    }
    return run;
}

TEST_F(BigAlienTest, TheGunshipsLaserTimings) {
    for (const auto& [power, frames, firstColumn] :
         {std::tuple{0.0f, 600, 201}, std::tuple{1.0f, 400, 1}}) {
        AlienRecord& alien = arrived(16, 100);
        alien.power = power;
        const Firing run = fireLaser(alien);
        // Charging from 0 takes 200 frames and the column another 400, together 600. With full
        // power the charge falls away and the column starts in frame 1.
        EXPECT_EQ(run.frames, frames) << power;
        EXPECT_EQ(run.firstColumnFrame, firstColumn) << power;
        EXPECT_TRUE(run.razorEveryFrame) << power;
        EXPECT_EQ(alien.moveState, kReturning) << power;
        EXPECT_EQ(alien.homeX, 300) << "it keeps its place";
        EXPECT_EQ(alien.power, 0);
    }
}

TEST_F(BigAlienTest, TheGunshipTurnsToFireAndATurnPastDownDrainsIt) {
    for (const auto& [heading, frames, power] :
         {std::tuple{170.0f, 10, 1.0f}, std::tuple{190.0f, 10, 1.0f}, std::tuple{179.5f, 1, 0.0f},
          std::tuple{180.5f, 1, 0.0f}}) {
        AlienRecord& alien = arrived(16, 100);
        alien.heading = heading;
        // From 170 or 190 ten steps of 1 degree land exactly on 180 and the power stays. From
        // 179.5 a step would reach 180.5; the heading is set to 180 and the power drops to 0.
        steps(alien, frames);
        EXPECT_EQ(alien.heading, 180) << heading;
        EXPECT_EQ(alien.power, power) << heading;
    }
}

TEST_F(BigAlienTest, AGunshipStopsToFireOnlyAboveTheMiddle) {
    // From y 60 the path leads down to 560, so it crosses the limit of 360 and leaves dives below
    // it to test.
    loadDives({straightDown(500)});
    int stops = 0;
    for (int dive = 0; dive < 200 && stops < 5; ++dive) {
        AlienRecord& alien = freeAlien(0, 16, 300, 60);
        alien.diveDelay = 1;
        step(alien);
        while (alien.moveState == kDiving) step(alien);
        // Stopping is a matter of chance; a dive that ended in a return proves nothing here and
        // does not count towards the five.
        if (alien.moveState != kOwnBehaviour) continue;
        ++stops;
        EXPECT_LT(alien.y, 360 + 2);
        EXPECT_EQ(alien.heading, 179) << "the heading it dived with";
    }
    EXPECT_EQ(stops, 5);
}

// The spinner's radial shots: every 4th frame at skill 1, every 3rd at skills 2 and 3.
TEST_F(BigAlienTest, TheSpinnerFiresByTheSkill) {
    for (const auto& [skill, interval] : {std::pair{1, 4}, std::pair{2, 3}, std::pair{3, 3}}) {
        theApp.preferences.skill = static_cast<std::int16_t>(skill);
        clearShots();
        // The timer is shared wave state; a remainder from the previous skill would shift the
        // first shot.
        waves.bigShotTimer = 0;
        AlienRecord& alien = arrived(8, 1000);
        std::vector<int> shotFrames;
        // 24 divides by both intervals, giving exactly 6 shots at every 4th frame and 8 at every
        // 3rd.
        for (int frame = 1; frame <= 24; ++frame) {
            const int before = liveShots();
            step(alien);
            if (liveShots() > before) shotFrames.push_back(frame);
        }
        // Has to stop the test on a mismatch before the list is compared entry by entry.
        ASSERT_EQ(shotFrames.size(), static_cast<std::size_t>(24 / interval)) << skill;
        for (std::size_t i = 0; i < shotFrames.size(); ++i) {
            EXPECT_EQ(shotFrames[i], interval * static_cast<int>(i + 1)) << skill;
        }
    }
}

TEST_F(BigAlienTest, TheSpinnersShotsByItsLife) {
    // Of these lives 500 alone brings the mortar shot; 600 above it and 400 below both give type
    // 5.
    for (const auto& [life, type] : {std::pair{1000.0f, 5}, std::pair{500.0f, 10},
                                     std::pair{600.0f, 5}, std::pair{400.0f, 5}}) {
        clearShots();
        waves.bigShotTimer = 0;
        AlienRecord& alien = arrived(8, life);
        steps(alien, 3);
        ASSERT_EQ(liveShots(), 1) << life;
        const EnemyShot& shot = rig.fx().enemyShots[0];
        EXPECT_EQ(shot.type, type) << life;
        // Heading 192: the shot leaves the circle of 55 about (360, 160) low on the right.
        EXPECT_GT(shot.y, 160 + 50) << life;
        if (type == 5) {
            EXPECT_GT(shot.vy, 2.5f) << life;
        }
        if (type == 10) {
            EXPECT_LE(shot.vy, -2) << "a mortar shot upward";
        }
    }
}

TEST_F(BigAlienTest, TheSpinnerTurnsOnceOrTwiceThenMovesOn) {
    // One full turn takes 360 / 4 = 90 frames and two take 180; two more frames pass in either
    // case before it leaves. The life of 300 earns the second turn.
    for (const auto& [life, frames] : {std::pair{1000.0f, 92}, std::pair{300.0f, 182}}) {
        AlienRecord& alien = arrived(8, life);
        steps(alien, frames - 1);
        EXPECT_EQ(alien.moveState, kOwnBehaviour) << life;
        step(alien);
        EXPECT_EQ(alien.moveState, kReturning) << life;
        EXPECT_EQ(alien.heading, 180) << life;
        EXPECT_GE(alien.homeX, 0) << life;
        EXPECT_LT(alien.homeX, 800 - 120) << life;
        EXPECT_LT(alien.homeY, 250) << life;
    }
    AlienRecord& wide = arrived(8, 1000);
    wide.width = 900;
    // Just past 540, which is 180 plus one full turn, so the next step ends the spin and picks a
    // new place.
    wide.heading = 541;
    step(wide);
    // 800 - 900 leaves no room to choose from, so the place falls back to the left edge.
    EXPECT_EQ(wide.homeX, 0) << "wider than the playfield";
}

TEST_F(BigAlienTest, TheHeavyOneSweepsLeavingMinesAndFiringDown) {
    AlienRecord& alien = arrived(9, 1000);
    alien.sweep = -1;
    int frames = 0;
    while (alien.sweep != 0 && frames < 100) {
        step(alien);
        ++frames;
    }
    // 203 pixels at 7 a frame make 29 frames. A mine falls in each of them, and 7 shots match one
    // in every fourth frame.
    EXPECT_EQ(frames, 29); // 300 down to 97
    EXPECT_EQ(alien.x, 97);
    EXPECT_EQ(alien.power, 0);
    int mines = 0;
    int shots = 0;
    for (const EnemyShot& shot : rig.fx().enemyShots) {
        if (shot.life > 0 && shot.type == 13) ++mines;
        if (shot.life > 0 && shot.type == 2) ++shots;
    }
    EXPECT_EQ(mines, 29);
    EXPECT_EQ(shots, 7);
}

TEST_F(BigAlienTest, BetweenSweepsTheHeavyOneLaysEggsAndMovesOn) {
    AlienRecord& alien = arrived(9, 1000);
    alien.sweep = 0;
    // Fifty steps of 0.01 fall just short of 1.5 in single precision: the 51st reaches it.
    steps(alien, 50);
    EXPECT_EQ(liveShots(), 0);
    step(alien);
    EXPECT_EQ(alien.fade, 1.5f);
    EXPECT_EQ(liveShots(), 4) << "four eggs at the fullest";
    // Marks that the growing is over; from here the fade goes back to 1, which takes another 51
    // steps.
    EXPECT_EQ(alien.stateTime, 1);
    int frames = 0;
    while (alien.moveState == kOwnBehaviour && frames < 100) {
        step(alien);
        ++frames;
    }
    EXPECT_EQ(frames, 51);
    EXPECT_EQ(alien.fade, 1);
    // The next sweep leads away from the nearer side: to the left from a place right of 336,
    // otherwise to the right.
    EXPECT_EQ(alien.sweep, alien.homeX > 336 ? -1 : 1);
    EXPECT_LT(alien.homeX, 660);
    EXPECT_LT(alien.homeY, 150);
    EXPECT_GT(alien.heading, 500) << "it turns back down on its way";
}

// Badly hurt the heavy one spins, unless it still holds power from a beam.
TEST_F(BigAlienTest, TheHeavyOnesSpinRule) {
    // Life 400 is the last value that spins and 401 the first that does not; any power left over
    // prevents it even at 400.
    for (const auto& [life, power, spins] :
         {std::tuple{400.0f, 0.0f, true}, std::tuple{399.0f, 0.0f, true},
          std::tuple{400.0f, 0.5f, false}, std::tuple{401.0f, 0.0f, false}}) {
        AlienRecord& alien = arrived(9, life);
        alien.sweep = 0;
        alien.power = power;
        step(alien);
        // The spin starts from 540, a full turn above facing down, and has already lost 2 degrees
        // in this step.
        EXPECT_EQ(alien.heading, spins ? 538.0f : 180.0f) << life << " " << power;
    }
    AlienRecord& alien = arrived(9, 300);
    alien.sweep = 0;
    alien.power = 0;
    int frames = 0;
    // The heading is 180 before the spin as well as after it, so without the second condition the
    // loop would not run at all.
    while (alien.heading != 180 || frames == 0) {
        step(alien);
        ++frames;
        ASSERT_LT(frames, 1000);
    }
    // 360 degrees at 2 a frame.
    EXPECT_EQ(frames, 180);
    EXPECT_EQ(alien.sweep, 1);
    // After the spin it either heads home or begins to charge its cannons, with 0.015 as the first
    // charge.
    EXPECT_TRUE(alien.moveState == kReturning || alien.power == 0.015f);
}

TEST_F(BigAlienTest, TheHeavyOnesCannonsChargeFireAndSendItHome) {
    // A life of 550 is above the spinning limit, so the small charge set below is what selects the
    // cannon stage.
    AlienRecord& alien = arrived(9, 550);
    alien.sweep = 0;
    alien.power = 0.015f;
    int frames = 0;
    while (liveShots() == 0 && frames < 200) {
        step(alien);
        ++frames;
    }
    EXPECT_EQ(liveShots(), 8) << "three from each cannon and an egg each";
    EXPECT_EQ(alien.power, 0);
    EXPECT_EQ(alien.heading, 540);
    // The frame count runs on from the loop above, so 400 limits both stages together.
    while (alien.moveState == kOwnBehaviour && frames < 400) {
        step(alien);
        ++frames;
    }
    EXPECT_EQ(alien.moveState, kReturning);
    // Half a turn short of facing down, which this kind makes up within 45 frames of its return.
    EXPECT_EQ(alien.heading, 0);
    EXPECT_EQ(alien.sweep, 0);
}

} // namespace
