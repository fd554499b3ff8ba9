// Every particle kind over its first two frames: how it ages, moves, turns, grows and fades,
// checked in the record and in what the step draws against a reference drawing.
#include "tests/game/fx/FxFixture.h"

#include <cmath>

namespace {

// State after one step. The stored and drawn values are kept apart because a kind may draw with
// something other than what its record holds.
struct Expected {
    float life;
    float x;
    float y;
    // What the record holds, and what the step draws with.
    float storedAngle;
    // Is 0 for the kinds drawn upright, whatever the record stores: kind 7 turns its stored angle
    // from 30 to 38 and still draws at 0.
    float drawnAngle;
    // Often a function of the new life: kind 6 draws at 1 + 12 * 0.982 = 12.784, kind 8 at 2 + 28
    // * 0.979 = 29.412.
    float drawnZoom;
    // The life after the step, divided for some kinds: kind 6 gives 0.982 / 8 = 0.12275.
    float opacity;
};

// One row per drawn kind, with its rectangle on the sprite sheet. The second frame shows what
// builds up between steps: kind 7 rises by 1 and then by 0.9, so its vertical speed changes after
// the move.
struct KindCase {
    int kind;
    float x1, y1, x2, y2;
    Expected first;
    Expected second;
};

// Every particle starts at (100, 200) moving (2, -1) with decay 0.02 at angle 30.
// clang-format off
const KindCase kKindCases[] = {
    {0, 60, 374, 69, 383,     {0.98f, 102, 199, 30, 0, 1.98f, 0.98f},          {0.96f, 104, 197.99f, 30, 0, 1.96f, 0.96f}},
    {1, 16, 359, 50, 392,     {1.1f, 100, 200, 34, 34, 1.2f, 0.55f},           {1.0f, 100, 200, 38, 38, 1.4f, 0.5f}},
    {3, 72, 376, 78, 383,     {0.98f, 102, 199, 30, 0, 1, 0.98f},              {0.96f, 104, 198, 30, 0, 1, 0.96f}},
    {4, 18, 267, 44, 291,     {0.98f, 102, 199, 38, 38, 1.98f, 0.98f},         {0.96f, 104, 198, 46, 46, 1.96f, 0.96f}},
    {5, 97, 254, 105, 262,    {0.96f, 102, 199, 30, 0, 1, 0.96f},              {0.92f, 104, 198, 30, 0, 1, 0.92f}},
    {6, 18, 267, 44, 291,     {0.982f, 102, 199, 38, 38, 12.784f, 0.12275f},   {0.964f, 104, 198, 46, 46, 12.568f, 0.1205f}},
    {7, 25, 405, 28, 408,     {0.98f, 102, 199, 38, 0, 1, 0.98f},              {0.96f, 104, 198.1f, 46, 0, 1, 0.96f}},
    {8, 92, 213, 99, 220,     {0.979f, 102, 199, 42, 42, 29.412f, 0.979f},     {0.958f, 104, 198, 54, 54, 28.824f, 0.958f}},
    {9, 17, 128, 36, 148,     {0.974f, 101, 199.5f, 36, 36, 1.974f, 0.974f},   {0.948f, 102, 199, 42, 42, 1.948f, 0.948f}},
    {10, 21, 5, 32, 21,       {0.954f, 103, 199.5f, 36, 36, 1.954f, 0.954f},   {0.908f, 106, 199, 42, 42, 1.908f, 0.908f}},
    {11, 99, 256, 102, 259,   {0.94f, 102, 199, 30, 0, 1, 0.94f},              {0.88f, 104, 198.1f, 30, 0, 1, 0.88f}},
    {12, 110, 134, 143, 196,  {0.95f, 100, 200, 30, 0, 1.05f, 0.95f / 1.2f},   {0.9f, 100, 200, 30, 0, 1.1f, 0.75f}},
    {13, 108, 376, 125, 394,  {0.98f, 102, 199, 352.8f, 352.8f, 1.98f, 0.98f}, {0.96f, 104, 198, 345.6f, 345.6f, 1.96f, 0.96f}},
    {14, 116, 448, 155, 487,  {0.954f, 100, 200, 37, 37, 3.138f, 0.954f},      {0.908f, 100, 200, 44, 44, 3.276f, 0.908f}},
    {15, 152, 224, 155, 227,  {0.96f, 100 + 2 / 3.0f, 200 - 1 / 3.0f, 30, 0, 1, 0.96f}, {0.92f, 100 + 4 / 3.0f, 200 - 2 / 3.0f, 30, 0, 1, 0.92f}},
    {16, 174, 204, 213, 245,  {0.95f, 100, 200, 25, 25, 1.2f, 0.475f},         {0.9f, 100, 200, 20, 20, 1.4f, 0.45f}},
    {17, 117, 78, 156, 118,   {0.95f, 100, 200, 35, 35, 1.253f, 0.475f},       {0.9f, 100, 200, 40, 40, 1.506f, 0.45f}},
    {18, 211, 340, 354, 480,  {0.95f, 100, 200, 30, 0, 1.5f, 0.95f / 1.5f},    {0.9f, 100, 200, 30, 0, 2, 0.6f}},
    {19, 18, 267, 44, 291,    {0.964f, 100 + 2 / 1.5f, 199, 36, 36, 1.964f, 0.482f}, {0.928f, 100 + 4 / 1.5f, 198, 42, 42, 1.928f, 0.464f}},
    {20, 21, 5, 32, 21,       {0.954f, 100 + 2 / 1.5f, 199, 36, 36, 1.954f, 0.954f}, {0.908f, 100 + 4 / 1.5f, 198, 42, 42, 1.908f, 0.908f}},
    {21, 17, 128, 36, 148,    {0.99f, 101, 199.5f, 36, 36, 1.99f, 0.99f},      {0.98f, 102, 199, 42, 42, 1.98f, 0.98f}},
    {22, 18, 267, 44, 291,    {0.992f, 102, 199, 38, 38, 4.968f, 0.992f},      {0.984f, 104, 198, 46, 46, 4.936f, 0.984f}},
    {23, 17, 128, 36, 148,    {0.99f, 101, 199.5f, 36, 36, 4.96f, 0.99f},      {0.98f, 102, 199, 42, 42, 4.92f, 0.98f}},
};
// clang-format on

class ParticleKindTest : public FxFixture {
protected:
    // The reset makes the new particle take record 0, which checkFrame reads. The fields set below
    // replace the random values the spawn drew, so the rows can hold exact numbers. The returned
    // reference is the pool's own record and shows every later step.
    Particle& start(int kind) {
        fx().reset();
        fx().spawnParticle(100, 200, kind);
        Particle& p = fx().particles[0];
        p.vx = 2;
        p.vy = -1;
        p.decay = 0.02f;
        p.angle = 30;
        return p;
    }
    // One particle step on a black screen, and the same sprite drawn as expected on another.
    void checkFrame(const KindCase& c, const Expected& e, const char* which) {
        SCOPED_TRACE(std::string("kind ") + std::to_string(c.kind) + ", " + which);
        clearScreen();
        // Advances the particle by one step, so the two checks of a kind must run in order, with
        // no reset between them.
        fx().updateParticles();
        const Frame drawn = Frame::read();
        const Particle& p = fx().particles[0];
        EXPECT_NEAR(p.life, e.life, 1e-5);
        EXPECT_NEAR(p.x, e.x, 1e-4);
        EXPECT_NEAR(p.y, e.y, 1e-4);
        EXPECT_NEAR(p.angle, e.storedAngle, 1e-3);
        clearScreen();
        // Positions are cut to whole pixels, not rounded: kind 0 in its second frame is at y
        // 197.99 and is drawn at 197.
        fx().spriteSheet->blitEx(c.x1, c.y1, c.x2, c.y2, static_cast<int>(e.x),
                                 static_cast<int>(e.y), e.drawnAngle, e.drawnZoom, e.opacity);
        const Frame expected = Frame::read();
        // Two black frames would agree, so the reference must show something before the comparison
        // means anything.
        EXPECT_GT(expected.litPixels(), 0);
        // Allows 2% of the sprite's pixels plus two to differ; a sprite of 500 lit pixels may be
        // off by 12.
        EXPECT_LE(drawn.differingPixels(expected), expected.litPixels() / 50 + 2);
    }
};

TEST_F(ParticleKindTest, EachKindAgesMovesTurnsGrowsAndFadesByItsRow) {
    // Stops the test here when the sheet is missing, since checkFrame draws through this pointer.
    ASSERT_NE(fx().spriteSheet, nullptr);
    for (const KindCase& c : kKindCases) {
        start(c.kind);
        checkFrame(c, c.first, "first frame");
        checkFrame(c, c.second, "second frame");
    }
}

TEST_F(ParticleKindTest, KindTwoAndUnknownKindsGoAtOnceUndrawn) {
    // Kind 2 is the gap in the table; -1 and 24 lie just outside its range of 0 to 23.
    for (const int kind : {2, -1, 24, 1000}) {
        start(kind);
        clearScreen();
        fx().updateParticles();
        EXPECT_EQ(Frame::read().litPixels(), 0) << "kind " << kind;
        EXPECT_TRUE(fx().particlesAllDead()) << "kind " << kind;
    }
}

TEST_F(ParticleKindTest, AGlowStaysWhereItWasSpawned) {
    // The spawn's random velocities are left in place, so thirty particles show that kind 12
    // ignores them.
    for (int i = 0; i < 30; ++i) fx().spawnParticle(300, 250, 12);
    // Kind 12 loses 0.05 a step and lives 20 frames, so after 19 steps the particles are still
    // alive.
    for (int frame = 0; frame < 19; ++frame) fx().updateParticles();
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(fx().particles[i].x, 300);
        EXPECT_EQ(fx().particles[i].y, 250);
    }
}

TEST_F(ParticleKindTest, SmokeAndFlameTonguesAlwaysRise) {
    for (const int kind : {19, 20}) {
        // Covers both ends of the spawn's velocity range, -2.5 and 2.45, and the values around
        // zero where the sign matters.
        for (const float vy : {-2.5f, -0.05f, 0.0f, 0.05f, 2.45f}) {
            Particle& p = start(kind);
            p.vy = vy;
            float previous = p.y;
            // Twenty steps end before kind 20 dies in its 22nd frame; a dead particle would stop
            // moving and fail the exact check.
            for (int frame = 0; frame < 20; ++frame) {
                fx().updateParticles();
                EXPECT_LE(p.y, previous) << "kind " << kind << " vy " << vy;
                // The step moves up by the size of vy whatever its sign, so 2.45 lifts the
                // particle just as -2.45 would.
                EXPECT_FLOAT_EQ(p.y, previous - std::fabs(vy));
                previous = p.y;
            }
        }
    }
}

TEST_F(ParticleKindTest, LifetimesInFrames) {
    struct Lifetime {
        int kind;
        // Zero keeps the 0.02 set by start. Kind 5 loses twice its decay, so 0.015 lasts 1 / 0.03
        // = 33.3, hence 34 frames, where kind 3 lasts 67.
        float decay;
        int frames;
    };
    // Kind 1 grows to 1.1 and fades by tenths; the others lose their step every frame. Steps of
    // 0.02 and 0.01 leave a sliver of life after 50 and 100 frames: one frame more.
    const Lifetime lifetimes[] = {{0, 0, 51},      {1, 0, 12},       {12, 0, 20},    {14, 0, 22},
                                  {18, 0, 20},     {20, 0, 22},      {22, 0, 125},   {21, 0, 101},
                                  {3, 0.015f, 67}, {3, 0.0349f, 29}, {5, 0.015f, 34}};
    for (const Lifetime& l : lifetimes) {
        Particle& p = start(l.kind);
        if (l.decay > 0) p.decay = l.decay;
        int frames = 0;
        // The cap ends the loop if a particle never dies, and the count then fails the comparison.
        while (p.life > 0 && frames < 1000) {
            fx().updateParticles();
            ++frames;
        }
        EXPECT_EQ(frames, l.frames) << "kind " << l.kind;
        EXPECT_TRUE(fx().particlesAllDead());
    }
}

TEST_F(ParticleKindTest, LiveParticlesAreCountedEveryStep) {
    for (int i = 0; i < 7; ++i) fx().spawnParticle(10, 10, 0);
    fx().updateParticles();
    EXPECT_EQ(fx().liveCount, 7);
    // The count is taken inside the step, so a record killed by hand leaves it only after the next
    // update.
    fx().particles[3].life = 0;
    fx().updateParticles();
    EXPECT_EQ(fx().liveCount, 6);
}

} // namespace
