/*
 * Checks what killAlien() pays for each kind of alien: energy, score, sounds, particles and
 * whatever the dying alien leaves behind. The tests call it directly, without a shot or a
 * collision, on an alien already marked inactive. A kill that counts leaves it inactive and sets
 * killedByPlayer; a kill that is refused makes it active again. The last two tests cover the
 * refusals.
 */
#include "engine/audio/KSample.h"
#include "game/app/GameRandom.h"
#include "game/app/SoundState.h"
#include "tests/game/ship/CombatFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

using SoundSlot = KSample* SoundState::*;

// Every slot a reward plays, and the slot for the other copy of mante.wav.
const std::vector<SoundSlot> kRewardSounds = {
    &SoundState::weirdXplo,   &SoundState::mante2,       &SoundState::mante1,
    &SoundState::insectExplo, &SoundState::exploWolf,    &SoundState::exploWe,
    &SoundState::snakeDead,   &SoundState::teleportBack, &SoundState::elephantEvil,
};

// One row of the reward table. The energy is a gain on top of the starting amount, the sounds are
// pointers to members of the sound state, and the particles map each kind to its count.
struct RewardCase {
    int kind;
    float energy;
    int score;
    std::vector<SoundSlot> sounds;
    std::map<int, int> particles;
};

class KillRewardsTest : public CombatFixture {
protected:
    void kill(AlienRecord& alien) {
        // Sounds and particles of the kill before would be taken for this one's, so both are
        // cleared first.
        for (SoundSlot slot : kRewardSounds) (sounds.*slot)->stop();
        fx().reset();
        ship().energy = 50;
        ship().score = 0;
        // The alien is handed over as inactive, so a test that finds it active afterwards knows
        // that the kill was refused.
        alien.active = 0;
        ship().killAlien(&alien);
    }
};

TEST_F(KillRewardsTest, EachKindPaysItsRow) {
    // The last three kinds have no reward: they pay nothing and play nothing, but still count as
    // killed and leave seven particles. For a row that pays, such as kind 22, the energy goes from
    // 50 to 51.4 and the score from 0 to 10000.
    const RewardCase cases[] = {
        {2, 0.1f, 50, {&SoundState::weirdXplo}, {{8, 5}, {0, 5}}},
        {3, 0.1f, 15, {&SoundState::mante2}, {{5, 6}, {13, 6}}},
        {11, 0.1f, 15, {&SoundState::mante2}, {{5, 6}, {13, 6}}},
        {13, 0.1f, 15, {&SoundState::mante2}, {{5, 6}, {13, 6}}},
        {4, 0.1f, 10, {&SoundState::insectExplo}, {{1, 1}, {3, 11}}},
        {14, 0.1f, 10, {&SoundState::insectExplo}, {{1, 1}, {3, 11}}},
        {15, 0.1f, 10, {&SoundState::insectExplo}, {{1, 1}, {3, 11}}},
        {5, 0.1f, 5, {&SoundState::insectExplo}, {{3, 13}, {5, 13}}},
        {6, 0.4f, 100, {&SoundState::weirdXplo}, {{12, 1}, {13, 10}}},
        {7, 0.4f, 70, {&SoundState::weirdXplo}, {{0, 11}, {15, 11}, {16, 1}}},
        {8,
         0.7f,
         500,
         {&SoundState::exploWolf, &SoundState::exploWe},
         {{10, 53}, {21, 42}, {9, 24}, {4, 11}, {14, 1}}},
        {9,
         0.7f,
         1000,
         {&SoundState::exploWolf, &SoundState::snakeDead},
         {{10, 22}, {21, 33}, {4, 11}, {9, 3}, {14, 1}}},
        {10, 0.4f, 150, {&SoundState::snakeDead}, {{4, 11}, {0, 11}}},
        {12, 0.4f, 150, {&SoundState::exploWolf}, {{9, 11}, {0, 11}}},
        {21, 0.4f, 150, {&SoundState::exploWolf}, {{9, 11}, {0, 11}}},
        {16, 0.4f, 150, {&SoundState::exploWe}, {{9, 11}, {0, 11}}},
        {17, 0.2f, 10, {&SoundState::insectExplo}, {{3, 13}}},
        {19, 0.4f, 100, {&SoundState::teleportBack}, {{18, 1}, {8, 11}, {0, 11}}},
        {20, 0.4f, 100, {&SoundState::weirdXplo}, {{0, 11}, {15, 11}, {17, 1}}},
        {22,
         1.4f,
         10000,
         {&SoundState::elephantEvil, &SoundState::exploWolf, &SoundState::snakeDead},
         {{22, 51}, {23, 51}, {14, 5}}},
        {18, 0, 0, {}, {{3, 4}, {5, 3}}},
        {23, 0, 0, {}, {{3, 4}, {5, 3}}},
        {149, 0, 0, {}, {{3, 4}, {5, 3}}},
    };
    for (const auto& c : cases) {
        AlienRecord alien = makeAlien(c.kind, 300, 100);
        kill(alien);
        EXPECT_NEAR(ship().energy, 50 + c.energy, 1e-4) << "kind " << c.kind;
        EXPECT_EQ(ship().score, c.score) << "kind " << c.kind;
        EXPECT_TRUE(alien.killedByPlayer) << "kind " << c.kind;
        EXPECT_FALSE(alien.active) << "kind " << c.kind;
        EXPECT_EQ(particleKinds(), c.particles) << "kind " << c.kind;
        // All slots are checked, not just those in the row, so a sound too many fails as well. The
        // slot mante1 is in no row and catches a mix-up with mante2.
        for (SoundSlot slot : kRewardSounds) {
            const bool expected = std::ranges::find(c.sounds, slot) != c.sounds.end();
            EXPECT_EQ((sounds.*slot)->isPlaying(), expected) << "kind " << c.kind;
        }
    }
}

TEST_F(KillRewardsTest, ParticlesStartAtTheAlienPlusTheRowsOffset) {
    AlienRecord alien = makeAlien(6, 300, 100);
    kill(alien);
    for (const Particle& p : fx().particles) {
        // A particle without life is a free slot.
        if (p.life <= 0) continue;
        // The single particle of kind 12 starts right at the alien, and the ten of kind 13 start 8
        // to the right and 12 down.
        const bool core = p.kind == 12;
        EXPECT_EQ(p.x, core ? 300 : 308) << p.kind;
        EXPECT_EQ(p.y, core ? 100 : 112) << p.kind;
    }
}

TEST_F(KillRewardsTest, TheBonusVisitorDropsItsBonusWhereItDied) {
    AlienRecord alien = makeAlien(5, 300, 100);
    kill(alien);
    int dropped = 0;
    for (const Bonus& bonus : fx().bonuses) {
        // Bonus slots without life are free; exactly one may be in use after the kill.
        if (bonus.life <= 0) continue;
        ++dropped;
        EXPECT_EQ(bonus.x, 300);
        EXPECT_EQ(bonus.y, 100);
    }
    EXPECT_EQ(dropped, 1);
}

TEST_F(KillRewardsTest, TheHeavyWithTwinCannonsFiresThreeFireballsAsItDies) {
    AlienRecord alien = makeAlien(9, 300, 100);
    kill(alien);
    std::vector<float> speeds;
    for (const EnemyShot& shot : fx().enemyShots) {
        if (shot.life <= 0) continue;
        // Every fireball starts 30 pixels right of and below the alien's corner and falls at 3.5;
        // only the sideways speed differs.
        EXPECT_EQ(shot.type, 12);
        EXPECT_EQ(shot.x, 330);
        EXPECT_EQ(shot.y, 130);
        EXPECT_EQ(shot.vy, 3.5f);
        speeds.push_back(shot.vx);
    }
    // The order counts too, since the speeds are collected slot by slot: straight down, then
    // right, then left.
    EXPECT_EQ(speeds, (std::vector<float>{0, 1.5f, -1.5f}));
}

TEST_F(KillRewardsTest, ThePhantomsDeathFadesTheRedAlert) {
    AlienRecord alien = makeAlien(19, 300, 100);
    kill(alien);
    EXPECT_EQ(ship().alertTintSpeed, 0.01f);
}

TEST_F(KillRewardsTest, ScatteredDebrisLiesInTheBigAliensMiddle) {
    // Debris lands 30 to 79 pixels from the alien's corner in both directions, which is 330 to 379
    // across and 130 to 179 down.
    AlienRecord alien = makeAlien(8, 300, 100, 110, 110);
    kill(alien);
    int debris = 0;
    for (const Particle& p : fx().particles) {
        if (p.life <= 0 || p.kind != 4) continue;
        ++debris;
        EXPECT_GE(p.x, 330);
        EXPECT_LE(p.x, 379);
        EXPECT_GE(p.y, 130);
        EXPECT_LE(p.y, 179);
    }
    EXPECT_EQ(debris, 11);
}

TEST_F(KillRewardsTest, RandomScreenPointsDrawTheirHeightFirst) {
    AlienRecord boss = makeAlien(22, 300, 100, 200, 190);
    // The first two numbers are read ahead, and the same seed then lets the kill draw them again.
    // The check holds only if nothing else in the kill draws a number before the first particle: y
    // is the first one modulo 600, x the second modulo 800.
    seedGameRandom(77);
    const int first = gameRandom();
    const int second = gameRandom();
    seedGameRandom(77);
    kill(boss);
    EXPECT_EQ(fx().particles[0].kind, 22);
    EXPECT_EQ(fx().particles[0].y, static_cast<float>(first % 600));
    EXPECT_EQ(fx().particles[0].x, static_cast<float>(second % 800));
}

TEST_F(KillRewardsTest, ABeamingBeamerCannotDie) {
    AlienRecord alien = makeAlien(2, 300, 100);
    // While the beam is on, the kill is refused. The alien is made active again with 0.1 more
    // life, -0.3 becoming -0.2, and the ship still gains 0.1 energy, but there is no score and no
    // particle.
    alien.beamOn = 1;
    alien.life = -0.3f;
    kill(alien);
    EXPECT_TRUE(alien.active);
    EXPECT_NEAR(alien.life, -0.2f, 1e-6);
    EXPECT_NEAR(ship().energy, 50.1f, 1e-4);
    EXPECT_EQ(ship().score, 0);
    EXPECT_FALSE(alien.killedByPlayer);
    EXPECT_TRUE(particleKinds().empty());
}

TEST_F(KillRewardsTest, NothingIsPaidWhileTheShipIsDown) {
    AlienRecord alien = makeAlien(8, 300, 100);
    alien.life = -1;
    alien.maxLife = 40;
    // The set-up is written out here because kill() would put the energy back to 50 and the score
    // to 0.
    fx().reset();
    ship().energy = 0;
    // A score other than 0 shows that it is left alone and not reset.
    ship().score = 7;
    alien.active = 0;
    ship().killAlien(&alien);
    EXPECT_TRUE(alien.active);
    // The refused kill gives the alien its full maxLife back, not the small step that a beaming
    // one gets.
    EXPECT_EQ(alien.life, 40);
    EXPECT_EQ(ship().energy, 0);
    EXPECT_EQ(ship().score, 7);
    EXPECT_FALSE(alien.killedByPlayer);
    EXPECT_TRUE(particleKinds().empty());
    EXPECT_FALSE(sounds.exploWolf->isPlaying());
    // A null alien is accepted here too.
    ship().killAlien(nullptr);
}

} // namespace
