/*
 * Plays short sample lists through SoundBuffer and checks the mixer's output against exact
 * numbers. A test fills a buffer between lock and unlock, starts it with play, then pulls device
 * frames with mixFrames, which returns left and right samples interleaved. Playback moves on as
 * frames are pulled or skipped, so positions, ends and events can be checked without waiting.
 * Buffer sizes, positions and mark offsets are in bytes, while mixFrames counts frames. Playing
 * buffers are summed, so a sound must have ended or been stopped before the next one is measured
 * alone.
 */
#include "engine/platform/audio/SoundBuffer.h"

#include "engine/platform/audio/SoundDevice.h"
#include "engine/platform/audio/SoundEvent.h"
#include "engine/platform/audio/SoundLimiter.h"
#include "engine/platform/audio/SoundMixer.h"
#include "tests/engine/audio/AudioTestSupport.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

using platform::SoundBuffer;
using platform::SoundFormat;

namespace {

// The fields are format tag, channels, frames per second, bytes per frame and bits per sample. The
// rate equals that of the fixture's device, so one buffer frame gives one output frame and no
// interpolation blurs the expected values.
constexpr SoundFormat kMono16{1, 1, 8000, 2, 16};
constexpr SoundFormat kStereo16{1, 2, 8000, 4, 16};

class SoundBufferTest : public ::testing::Test {
protected:
    // The audio_ member is constructed before this body runs and destroyed after the destructor's
    // body, so it is there for the whole time the device is open.
    SoundBufferTest() { platform::openSoundDevice(); }
    ~SoundBufferTest() override { platform::closeSoundDevice(); }

    // Takes interleaved 16-bit samples, two bytes each, so the format must be a 16-bit one that
    // create accepts. The result of create is used at once, without a null check.
    static std::unique_ptr<SoundBuffer> bufferOf(const SoundFormat& format,
                                                 const std::vector<std::int16_t>& samples) {
        const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
        auto buffer = SoundBuffer::create(format, bytes);
        std::memcpy(buffer->lock(0, bytes), samples.data(), bytes);
        buffer->unlock();
        return buffer;
    }

    OnDemandAudio audio_{8000};
};

TEST_F(SoundBufferTest, MixesEachSampleAtItsGainIntoBothChannels) {
    // Loud, but under the limiter's ceiling.
    const std::vector<std::int16_t> samples = {1000, -2000, 29000, -29000};
    for (const std::int32_t volume : {0, -200, -600, -2630}) {
        auto buffer = bufferOf(kMono16, samples);
        buffer->setVolume(volume);
        buffer->play(false);
        // Four mono frames come back as eight samples: frame i has its left value at 2 * i and its
        // right value at 2 * i + 1.
        const auto out = mixFrames(4);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            EXPECT_EQ(out[2 * i], atVolume(samples[i], volume)) << volume << " frame " << i;
            EXPECT_EQ(out[2 * i + 1], out[2 * i]);
        }
    }
}

TEST_F(SoundBufferTest, KeepsStereoChannelsApartAndReadsEightBitAroundTheMiddle) {
    auto stereo = bufferOf(kStereo16, {100, -100, 200, -200});
    stereo->play(false);
    EXPECT_EQ(mixFrames(2), (std::vector<std::int16_t>{100, -100, 200, -200}));

    auto eightBit = SoundBuffer::create({1, 1, 8000, 1, 8}, 4);
    eightBit->play(false); // a new buffer is silent in its own format
    // Pulling exactly four frames also uses up this one-shot, so the next play starts again at the
    // first byte.
    EXPECT_EQ(mixFrames(4), std::vector<std::int16_t>(8, 0));
    const std::uint8_t bytes[] = {128, 129, 127, 240};
    std::memcpy(eightBit->lock(0, 4), bytes, 4);
    eightBit->unlock();
    eightBit->play(false);
    // Eight-bit samples are unsigned around 128 and are widened by 256: 129 gives (129 - 128) *
    // 256 = 256, 127 gives -256, and 240 gives 112 * 256 = 28672.
    EXPECT_EQ(mixFrames(4), (std::vector<std::int16_t>{0, 0, 256, 256, -256, -256, 28672, 28672}));
}

TEST_F(SoundBufferTest, SumsPlayingBuffersAndLimitsALoudSum) {
    auto a = bufferOf(kMono16, {100, 5});
    auto b = bufferOf(kMono16, {200, 7});
    auto idle = bufferOf(kMono16, {999, 999});
    a->play(false);
    b->play(false);
    // Frame by frame, 100 + 200 = 300 and 5 + 7 = 12; the buffer that was never started adds
    // nothing. Both one-shots end here and stay out of the limiter check below.
    EXPECT_EQ(mixFrames(2), (std::vector<std::int16_t>{300, 300, 12, 12}));

    // Two loud sounds at once, then a quiet one: the sum is held under the ceiling with both
    // channels at one gain, and the quiet sound comes back whole within the release.
    constexpr int kQuietFrames = 8000; // a second
    // With the quiet 1000 added to both channels, the sums are 31000 and 31000, then -31000 and
    // -31000, then 21000 and 11000, and from frame 3 on 1000.
    auto left = bufferOf(kStereo16, {30000, 0, -32000, 0, 20000, 0});
    auto right = bufferOf(kStereo16, {0, 30000, 0, -32000, 0, 10000});
    auto quiet = bufferOf(kMono16, std::vector<std::int16_t>(3 + kQuietFrames, 1000));
    left->play(false);
    right->play(false);
    quiet->play(false);
    const auto out = mixFrames(3 + kQuietFrames);
    const int ceiling = static_cast<int>(platform::SoundLimiter::kCeiling);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "frame " << i;
        EXPECT_NEAR(std::abs(out[2 * i]), ceiling, 1) << "frame " << i;
    }
    // A sum of 21000 would fit under the ceiling by itself, so a lower value shows that the gain
    // is still recovering from the two loud frames.
    EXPECT_LT(out[4], 21000);
    // Dividing out the gain found on the left (out[4] / 21000) must give back the right channel's
    // 11000; separate gains would shift the stereo balance.
    EXPECT_NEAR(out[5] * 21000.0 / out[4], 11000, 5) << "one gain for both channels";
    EXPECT_LT(out[6], 1000) << "still turned down";
    // The release is counted in device frames from frame 3, the first one after the loud sounds.
    // From there on the samples must be exactly 1000, not merely close.
    const int released = 3 + static_cast<int>(8000 * platform::SoundLimiter::kReleaseSeconds);
    for (int i = released; i < 3 + kQuietFrames; ++i) ASSERT_EQ(out[2 * i], 1000) << i;
}

TEST_F(SoundBufferTest, SilentVolumeGivesExactSilence) {
    // Full-scale samples would show even a tiny gain that was left over, so silence has to mean a
    // true zero.
    auto buffer = bufferOf(kMono16, {32767, 32767, 32767, 32767});
    buffer->setVolume(SoundBuffer::kVolumeSilent);
    buffer->play(true);
    EXPECT_EQ(mixFrames(4), std::vector<std::int16_t>(8, 0));
    buffer->setVolume(-20000); // clamped
    EXPECT_EQ(buffer->volume(), SoundBuffer::kVolumeSilent);
}

TEST_F(SoundBufferTest, OneShotStopsAtItsEndWhileALoopWrapsAround) {
    auto once = bufferOf(kMono16, {1, 2, 3});
    once->play(false);
    EXPECT_EQ(mixFrames(5), (std::vector<std::int16_t>{1, 1, 2, 2, 3, 3, 0, 0, 0, 0}));
    EXPECT_FALSE(once->isPlaying());
    // Running off the end rewinds the buffer, unlike stop, which keeps the position.
    EXPECT_EQ(once->position(), 0u);

    auto loop = bufferOf(kMono16, {1, 2, 3});
    // Byte 2 is frame 1 of this 16-bit mono buffer, so the loop starts with the sample 2.
    loop->setPosition(2);
    loop->play(true);
    EXPECT_EQ(mixFrames(4), (std::vector<std::int16_t>{2, 2, 3, 3, 1, 1, 2, 2}));
    EXPECT_TRUE(loop->isPlaying());
    loop->stop();
    EXPECT_EQ(mixFrames(1), (std::vector<std::int16_t>{0, 0}));
    // Four frames from frame 1 reach frame 5, which wraps to frame 2 of 3, or byte 4. The silent
    // frame mixed after stop does not move it.
    EXPECT_EQ(loop->position(), 4u); // stopped where it was
}

TEST_F(SoundBufferTest, ConvertsRatesByInterpolatingOrSkippingFrames) {
    auto slow = bufferOf({1, 1, 4000, 2, 16}, {10, 20});
    slow->play(false);
    // At half the device rate the reading point moves by 0.5: 10, halfway 15, 20. The last half
    // step has no following frame, so 20 is held.
    EXPECT_EQ(mixFrames(4), (std::vector<std::int16_t>{10, 10, 15, 15, 20, 20, 20, 20}));
    auto slowLoop = bufferOf({1, 1, 4000, 2, 16}, {10, 20});
    slowLoop->play(true);
    // In a loop the frame after the last is the first, so the final half step lies between 20 and
    // 10 and gives 15.
    EXPECT_EQ(mixFrames(4), (std::vector<std::int16_t>{10, 10, 15, 15, 20, 20, 15, 15}));
    // Without this the loop would be added to the next buffer's output.
    slowLoop->stop();

    auto fast = bufferOf({1, 1, 16000, 2, 16}, {10, 20, 30, 40});
    fast->play(false);
    // At twice the device rate every second frame is taken, 10 and 30, and the sound has ended by
    // the third output frame.
    EXPECT_EQ(mixFrames(3), (std::vector<std::int16_t>{10, 10, 30, 30, 0, 0}));
}

// A device nobody hears moves the buffers on without mixing; they must end, wrap and stand
// where mixing would have left them.
TEST_F(SoundBufferTest, SkippingMovesOnAsMixingDoes) {
    struct Case {
        std::uint32_t rate;
        bool looping;
        int frames; // device frames, in two steps: the remainder toward a frame carries over
    };
    // The buffer has 7 frames. The case 8000 with 7 frames takes steps of 3 and 4 and lands
    // exactly on the end; the last case has a first step of 1 / 2 = 0 frames.
    const Case cases[] = {{8000, false, 6}, {8000, false, 7},  {11025, false, 5},
                          {22050, true, 9}, {44100, true, 23}, {4000, false, 13},
                          {4000, true, 13}, {16000, true, 40}, {11025, true, 1}};
    const std::vector<std::int16_t> samples = {1, 2, 3, 4, 5, 6, 7};
    for (const Case& c : cases) {
        const SoundFormat format{1, 1, c.rate, 2, 16};
        auto mixed = bufferOf(format, samples);
        mixed->play(c.looping);
        mixFrames(c.frames / 2);
        mixFrames(c.frames - c.frames / 2);
        // The mixed run supplies the expected values, which are read before its buffer is
        // destroyed so that the second buffer then runs alone.
        const bool mixedPlays = mixed->isPlaying();
        const std::uint32_t mixedAt = mixed->position();
        mixed.reset();

        auto skipped = bufferOf(format, samples);
        skipped->play(c.looping);
        {
            // The lock covers both direct calls into the mixer, and the block releases it before
            // the buffer is queried.
            platform::SoundLock lock;
            platform::SoundMixer::instance().skip(c.frames / 2);
            platform::SoundMixer::instance().skip(c.frames - c.frames / 2);
        }
        EXPECT_EQ(skipped->isPlaying(), mixedPlays) << c.rate << " " << c.frames;
        EXPECT_EQ(skipped->position(), mixedAt) << c.rate << " " << c.frames;
    }
}

TEST_F(SoundBufferTest, RaisesMarksWhenThePositionCrossesThem) {
    auto buffer = SoundBuffer::create(kMono16, 16); // 8 frames
    platform::SoundEvent start, middle;
    // Byte 8 is frame 4, halfway round. The mark at 0 is raised when the loop wraps, not when
    // playback starts.
    const platform::SoundNotification marks[] = {{0, &start}, {8, &middle}};
    ASSERT_TRUE(buffer->setNotifications(marks));
    buffer->play(true);
    mixFrames(3);
    EXPECT_FALSE(start.wait(0)); // starting at 0 crosses nothing
    EXPECT_FALSE(middle.wait(0));
    mixFrames(1);
    EXPECT_TRUE(middle.wait(0));
    EXPECT_FALSE(middle.wait(0)); // taken once
    mixFrames(4);
    EXPECT_TRUE(start.wait(0));
    mixFrames(16); // two more rounds before anyone looks count once
    EXPECT_TRUE(start.wait(0));
    EXPECT_FALSE(start.wait(0));

    // Valid offsets end at 15 in a 16-byte buffer, so its length is already outside.
    const platform::SoundNotification outside[] = {{16, &start}};
    EXPECT_FALSE(buffer->setNotifications(outside));
}

TEST_F(SoundBufferTest, RefusesFormatsAndRegionsItCannotServe) {
    const SoundFormat unplayable[] = {
        {3, 1, 8000, 4, 32},  // floating point
        {1, 0, 8000, 0, 16},  // no channel
        {1, 3, 8000, 6, 16},  // more than stereo
        {1, 1, 8000, 3, 24},  // 24 bits
        {1, 2, 8000, 2, 16},  // block alignment that does not fit
        {1, 1, 50, 2, 16},    // rate below the device's range
        {1, 1, 400000, 2, 16} // and above it
    };
    for (const auto& format : unplayable) {
        EXPECT_EQ(SoundBuffer::create(format, 64), nullptr)
            << format.channels << " " << format.rate;
    }
    // Two bytes are a single frame, which is refused; the smallest buffers played in these tests
    // have four bytes.
    EXPECT_EQ(SoundBuffer::create(kMono16, 2), nullptr);

    auto buffer = SoundBuffer::create(kMono16, 16);
    // Bytes 8 to 16 would run one past the end, and an offset of 17 is refused even for no bytes.
    // These failures take no lock, so the exact fit of 8 + 8 still succeeds.
    EXPECT_EQ(buffer->lock(8, 9), nullptr);
    EXPECT_EQ(buffer->lock(17, 0), nullptr);
    ASSERT_NE(buffer->lock(8, 8), nullptr);
    EXPECT_EQ(buffer->lock(0, 8), nullptr); // one lock at a time
    buffer->unlock();

    // The buffer outlives the device here, and the fixture's destructor closes the device a second
    // time, so both orders have to be allowed.
    platform::closeSoundDevice();
    EXPECT_EQ(SoundBuffer::create(kMono16, 16), nullptr);
}

} // namespace
