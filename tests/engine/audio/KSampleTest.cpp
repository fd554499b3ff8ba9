/*
 * Checks sound effects by playing small sounds through KSample and comparing three views of the
 * result: the buffers of the on-demand test device, the frames mixed from it, and the sample's own
 * isPlaying(). The last follows the play clock, which the tests advance by hand, so device time
 * and rule time can be driven apart. Each fixture test writes an eight-frame wave file to a
 * temporary folder first. Master volumes, the voice counter and the device are shared by all
 * samples, so the fixture sets them before each test.
 */
#include "engine/audio/KSample.h"

#include "engine/platform/audio/PlayClock.h"
#include "engine/platform/audio/SoundDevice.h"
#include "tests/engine/audio/AudioTestSupport.h"

#include <gtest/gtest.h>

namespace {

// 8000 Hz mono, 16-bit: 8 frames of known values.
const std::vector<std::int16_t> kTone = {1000, 2000, 3000, 4000, -1000, -2000, -3000, -4000};

// Writes each sample low byte first, the reverse of samplesOf: -1000 is 0xFC18 and becomes 0x18,
// 0xFC.
std::vector<std::uint8_t> pcmOf(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> bytes;
    for (const std::int16_t s : samples) {
        bytes.push_back(static_cast<std::uint8_t>(s & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((s >> 8) & 0xFF));
    }
    return bytes;
}

class KSampleTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the folder exists and the device is chosen
    // by the time the file is written.
    KSampleTest() { writeBytes(folder_.path() / "tone.wav", waveImage(1, 8000, 16, pcmOf(kTone))); }

    std::string tone() const { return folder_.file("tone.wav"); }
    // Counts the buffers of every living sample together, so a test that wants one sample's voices
    // must hold no other.
    static std::size_t liveBuffers() { return soundtest::buffers().size(); }

    // A test's own samples are gone before these members are destroyed, so no sample outlives the
    // test device when the destructor hands back to the system one.
    OnDemandAudio audio_{8000};
    TempFolder folder_;
};

TEST_F(KSampleTest, LoadsARealWaveFileIntoItsVoices) {
    KSample sample;
    ASSERT_TRUE(sample.load(fixture("tone.wav").c_str(), 80, false, 2));
    const auto buffers = soundtest::buffers();
    ASSERT_EQ(buffers.size(), 2u);
    EXPECT_EQ(buffers[0].size, 800u);
    EXPECT_EQ(buffers[1].size, 800u);
    EXPECT_FALSE(sample.isPlaying());
}

TEST_F(KSampleTest, LoadsAnOggEffectAsItsDecodedSound) {
    KSample sample;
    ASSERT_TRUE(sample.load(fixture("piece.ogg").c_str(), 100, false, 1));
    const auto expected = samplesOf(readBytes(fixture("piece.raw")));
    // The raw image holds interleaved stereo: two bytes a sample here, and two samples a frame in
    // the mix below.
    ASSERT_EQ(soundtest::buffers().at(0).size, expected.size() * 2);
    sample.play();
    const auto out = mixFrames(static_cast<int>(expected.size() / 2));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Volume 100 under master 100 is still 2 dB down: a sample of 1000 comes out as 794.
        ASSERT_EQ(out[i], atVolume(expected[i], -200)) << i;
    }
    // Exactly the sound's own frames were mixed, so the voice has to stop right at its end and not
    // one mix later.
    EXPECT_FALSE(soundtest::buffers()[0].playing);
}

TEST_F(KSampleTest, FilesItCannotPlayFailAndLeaveTheSampleEmpty) {
    const auto wave = waveImage(1, 8000, 16, pcmOf(kTone));
    auto noData = wave;
    // The RIFF header takes 12 bytes and the "fmt " chunk 24, so byte 36 is the first letter of
    // the "data" tag, and the chunk can no longer be found.
    noData[36] = 'x';
    auto dataFirst = std::vector<std::uint8_t>(wave.begin(), wave.begin() + 12);
    // Moves the data chunk, from byte 36 on, ahead of the format chunk, bytes 12 to 35. Both are
    // intact; only their order is refused.
    dataFirst.insert(dataFirst.end(), wave.begin() + 36, wave.end());
    dataFirst.insert(dataFirst.end(), wave.begin() + 12, wave.begin() + 36);
    auto cutOgg = readBytes(fixture("piece.ogg"));
    cutOgg.resize(100);
    writeBytes(folder_.path() / "empty.wav", {});
    writeBytes(folder_.path() / "nodata.wav", noData);
    writeBytes(folder_.path() / "datafirst.wav", dataFirst);
    // Format tag 3 marks floating-point samples.
    writeBytes(folder_.path() / "float.wav", waveImage(1, 8000, 32, pcmOf(kTone), 3));
    writeBytes(folder_.path() / "cut.ogg", cutOgg);
    // The content is a good Ogg file; only the upper-case ending makes the load fail. The next
    // file is the opposite case, a good wave under an Ogg name.
    writeBytes(folder_.path() / "piece.OGG", readBytes(fixture("piece.ogg")));
    writeBytes(folder_.path() / "wave.ogg", wave);

    for (const char* name : {"missing.wav", "missing.ogg", "empty.wav", "nodata.wav",
                             "datafirst.wav", "float.wav", "cut.ogg", "piece.OGG", "wave.ogg"}) {
        KSample sample;
        // A good load comes first, so the failing one must also give up the voice already held:
        // one buffer before, none after.
        ASSERT_TRUE(sample.load(tone().c_str(), 80, false, 1));
        EXPECT_FALSE(sample.load(folder_.file(name).c_str(), 80, false, 3)) << name;
        EXPECT_EQ(liveBuffers(), 0u) << name;
        sample.play();
        EXPECT_FALSE(sample.isPlaying()) << name;
    }
}

TEST_F(KSampleTest, VoiceCountIsClampedToOneToNine) {
    const std::pair<std::int32_t, std::size_t> cases[] = {{-3, 1}, {0, 1}, {1, 1},
                                                          {4, 4},  {9, 9}, {12, 9}};
    for (const auto& [asked, voices] : cases) {
        // Made anew for each case, so the buffers of the case before are gone when these are
        // counted.
        KSample sample;
        ASSERT_TRUE(sample.load(tone().c_str(), 80, false, asked));
        EXPECT_EQ(liveBuffers(), voices) << asked;
    }
}

TEST_F(KSampleTest, PlaysRotateOverVoicesWithOneCounterForAllSamples) {
    KSample three, one;
    ASSERT_TRUE(three.load(tone().c_str(), 80, false, 3));
    ASSERT_TRUE(one.load(tone().c_str(), 80, false, 1));
    // One flag a buffer in the order of loading: the first three belong to `three`, the last to
    // `one`.
    auto playing = [] {
        std::vector<bool> flags;
        for (const auto& b : soundtest::buffers()) flags.push_back(b.playing);
        return flags;
    };
    three.play(); // the counter starts at 0, so the first play takes voice 1
    EXPECT_EQ(playing(), (std::vector<bool>{false, true, false, false}));
    // The counter goes on to 2 and then wraps to 0. Nothing is mixed in between, so the voices
    // started earlier are still playing.
    three.play();
    three.play();
    EXPECT_EQ(playing(), (std::vector<bool>{true, true, true, false}));
    three.stop();
    one.play(); // one voice: the shared counter goes back to 0
    three.play();
    EXPECT_EQ(playing(), (std::vector<bool>{false, true, false, true}));
}

TEST_F(KSampleTest, PlayingAOneVoiceSampleAgainRestartsIt) {
    KSample sample;
    ASSERT_TRUE(sample.load(tone().c_str(), 100, false, 1));
    sample.play();
    mixFrames(5);
    // Positions are in bytes: 5 mono frames of 2 bytes each.
    EXPECT_EQ(soundtest::buffers()[0].position, 10u);
    sample.play();
    EXPECT_EQ(soundtest::buffers()[0].position, 0u);
    const auto out = mixFrames(2);
    // The mix is stereo even for a mono sound, so frame 0 starts at out[0] and frame 1 at out[2].
    EXPECT_EQ(out[0], atVolume(kTone[0], -200));
    EXPECT_EQ(out[2], atVolume(kTone[1], -200));
}

TEST_F(KSampleTest, ALoopingSamplePlaysOnUntilStopped) {
    KSample loop, once;
    ASSERT_TRUE(loop.load(tone().c_str(), 100, true, 1));
    ASSERT_TRUE(once.load(tone().c_str(), 100, false, 1));
    loop.play();
    once.play();
    // The tone lasts 1 ms, 8 frames at 8000 Hz, so a single step of 14 ms takes the one-shot well
    // past its end.
    platform::advancePlayClock(14);
    EXPECT_TRUE(loop.isPlaying());
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(soundtest::buffers()[0].looping);
    loop.stop();
    EXPECT_FALSE(loop.isPlaying());
    loop.play();
    EXPECT_EQ(soundtest::buffers()[0].position, 0u);
}

TEST_F(KSampleTest, WhetherItPlaysFollowsThePlayClockNotTheDevice) {
    // 20 ms at 8000 Hz: still playing after one frame of 14 ms, over after two.
    writeBytes(folder_.path() / "long.wav",
               waveImage(1, 8000, 16, pcmOf(std::vector<std::int16_t>(160, 500))));
    KSample sample;
    ASSERT_TRUE(sample.load(folder_.file("long.wav").c_str(), 100, false, 1));
    sample.play();
    mixFrames(400); // the device has played it out: a machine running ahead
    EXPECT_FALSE(soundtest::buffers()[0].playing);
    platform::advancePlayClock(14);
    EXPECT_TRUE(sample.isPlaying());
    platform::advancePlayClock(14);
    EXPECT_FALSE(sample.isPlaying());

    sample.play(); // and a device that falls behind: nothing mixed at all
    platform::advancePlayClock(28);
    EXPECT_FALSE(sample.isPlaying());
    // The two answers differ on purpose: the clock has passed the sound's 20 ms, while the device
    // still has all of it to play.
    EXPECT_TRUE(soundtest::buffers()[0].playing);

    sample.play();
    platform::advancePlayClock(14);
    // Stopped with 6 ms left to run; the clock moving on afterwards must not bring the sound back.
    sample.stop();
    platform::advancePlayClock(100);
    EXPECT_FALSE(sample.isPlaying());
}

TEST_F(KSampleTest, UnheardAOneShotPlaysForTheRulesAloneAndALoopOnTheDevice) {
    KSample once, loop;
    ASSERT_TRUE(once.load(tone().c_str(), 100, false, 1));
    ASSERT_TRUE(loop.load(tone().c_str(), 100, true, 1));
    once.play();
    mixFrames(2); // heard: under way on the device
    KSample::setEffectsHeard(false);
    // Playing unheard also silences the buffer still sounding from the play before, 2 of its 8
    // frames in.
    once.play();
    loop.play();
    EXPECT_TRUE(once.isPlaying()) << "the rules hear it";
    EXPECT_FALSE(soundtest::buffers()[0].playing) << "the device does not, nor the sound before";
    EXPECT_TRUE(soundtest::buffers()[1].playing);
    // The switch belongs to the class, not to a sample, and the fixture does not set it, so the
    // test turns it back on itself.
    KSample::setEffectsHeard(true);
    // With the loop silenced, any sound in the next mix could only come from the one-shot that was
    // played unheard.
    loop.stop();
    EXPECT_EQ(mixFrames(2)[0], 0) << "nothing started unheard sounds once heard again";
    once.play();
    EXPECT_TRUE(soundtest::buffers()[0].playing);
}

TEST_F(KSampleTest, VolumeIsScaledByTheMasterAndLookedUpInTheTable) {
    struct Case {
        std::int32_t master, volume, hundredths;
    };
    // The table is entered with master times volume over 100: 50 x 70 gives 35, hence -2630.
    // Volumes beyond 0 to 100 count as the nearer end, so 150 sounds like 100 and -5 like 0.
    const Case cases[] = {{50, 70, -2630},  {100, 100, -200}, {100, 94, -1028}, {100, 2, -5623},
                          {100, 10, -4677}, {100, 50, -1862}, {100, 74, -1072}, {100, 1, -6623},
                          {100, 0, -10000}, {0, 100, -10000}, {100, 150, -200}, {100, -5, -10000}};
    KSample sample;
    ASSERT_TRUE(sample.load(tone().c_str(), 80, false, 2));
    for (const auto& c : cases) {
        // The first argument is the music master, and -1 leaves it as it is; the second is the
        // effects master.
        KSample::setMasterVolumes(-1, c.master);
        sample.setVolume(c.volume);
        for (const auto& voice : soundtest::buffers()) {
            EXPECT_EQ(voice.volume, c.hundredths) << c.master << " x " << c.volume;
        }
    }
}

TEST_F(KSampleTest, NewMasterVolumesReachAnEffectAtItsNextPlay) {
    KSample sample;
    ASSERT_TRUE(sample.load(tone().c_str(), 70, false, 1));
    sample.play();
    EXPECT_EQ(soundtest::buffers()[0].volume, -1175);
    KSample::setMasterVolumes(30, 50);
    EXPECT_EQ(soundtest::buffers()[0].volume, -1175);
    // The play looks the volume up again: 70 under the new master of 50 is 35. The music master of
    // 30 plays no part.
    sample.play();
    EXPECT_EQ(soundtest::buffers()[0].volume, -2630);
    KSample::setMasterVolumes(-1, 0);
    sample.play();
    EXPECT_EQ(soundtest::buffers()[0].volume, -10000);
    EXPECT_EQ(mixFrames(1), (std::vector<std::int16_t>{0, 0}));
}

TEST_F(KSampleTest, TheDeviceLivesFromTheFirstSampleToTheLast) {
    EXPECT_FALSE(platform::soundDeviceIsOpen());
    {
        // Constructing a sample is enough to open the device; nothing has to be loaded.
        auto first = std::make_unique<KSample>();
        KSample second;
        EXPECT_EQ(audioState().sampleCount, 2);
        first.reset();
        EXPECT_TRUE(platform::soundDeviceIsOpen());
    }
    EXPECT_FALSE(platform::soundDeviceIsOpen());
    EXPECT_EQ(audioState().sampleCount, 0);
}

TEST_F(KSampleTest, WithoutADeviceNothingIsHeardAndTheNextSampleTriesAgain) {
    // Has to come before the sample is made, because its constructor is what tries to open the
    // device.
    soundtest::useDevice(soundtest::Device::none);
    KSample silent;
    EXPECT_TRUE(silent.load(tone().c_str(), 80, false, 1));
    // The length is known even without a device, since the rules time sounds by it; the failed
    // load below resets it.
    EXPECT_EQ(silent.length(), (platform::SoundLength{8, 8000}));
    silent.play();
    silent.setVolume(50);
    EXPECT_EQ(liveBuffers(), 0u);
    // A sample that found no device is not counted among those holding it open.
    EXPECT_EQ(audioState().sampleCount, 0);
    EXPECT_FALSE(silent.load(folder_.file("missing.wav").c_str(), 80, false, 1));
    EXPECT_EQ(silent.length(), platform::SoundLength{});

    soundtest::useDevice(soundtest::Device::onDemand, 8000);
    // Opens the device on its own account although `silent` is still alive.
    KSample later;
    EXPECT_TRUE(platform::soundDeviceIsOpen());
    EXPECT_TRUE(later.load(tone().c_str(), 80, false, 1));
    EXPECT_EQ(liveBuffers(), 1u);
}

TEST_F(KSampleTest, TheRulesHearTheSameWithAndWithoutADevice) {
    // 20 ms at 8000 Hz, a 14 ms flip between steps; what the rules hear at each step.
    writeBytes(folder_.path() / "long.wav",
               waveImage(1, 8000, 16, pcmOf(std::vector<std::int16_t>(160, 500))));
    writeBytes(folder_.path() / "float.wav", waveImage(1, 8000, 32, pcmOf(kTone), 3));
    enum Step { play, stop, settle, flip };
    const Step script[] = {play, flip, flip, play, play, flip, stop, play, settle, play, flip};
    auto heard = [&](const char* name, bool looping) {
        KSample sample;
        // The result is not checked because float.wav is meant to fail; such a sample must then
        // report silence at every step.
        sample.load(folder_.file(name).c_str(), 100, looping, 2);
        std::vector<bool> playing;
        for (const Step step : script) {
            if (step == play) sample.play();
            if (step == stop) sample.stop();
            // Settling ends a one-shot at once but leaves a loop playing, which is why the two
            // expected rows differ at the ninth step.
            if (step == settle) platform::settlePlayClock();
            if (step == flip) platform::advancePlayClock(14);
            playing.push_back(sample.isPlaying());
        }
        return playing;
    };
    struct Case {
        const char* name;
        bool looping;
        std::vector<bool> expected;
    };
    const Case cases[] = {
        {"long.wav", false, {1, 1, 0, 1, 1, 1, 0, 1, 0, 1, 1}},
        {"long.wav", true, {1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1}},
        {"float.wav", false, std::vector<bool>(std::size(script), false)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(heard(c.name, c.looping), c.expected) << c.name << " " << c.looping;
        // The sample lives only inside `heard`, so none is alive during the switch and the next
        // run starts with no device.
        soundtest::useDevice(soundtest::Device::none);
        EXPECT_EQ(heard(c.name, c.looping), c.expected) << c.name << " " << c.looping;
        soundtest::useDevice(soundtest::Device::onDemand, 8000);
    }
}

// Outside the fixture, so that the on-demand device is not selected.
TEST(KSampleSystemDeviceTest, PlaysThroughTheSystemOutput) {
    // Runs with SDL's dummy driver in the suite; any real output serves as well.
    KSample sample;
    if (!platform::soundDeviceIsOpen()) GTEST_SKIP() << "no sound output on this machine";
    // Loaded as a loop, so it cannot run out before isPlaying() is asked.
    ASSERT_TRUE(sample.load(fixture("piece.ogg").c_str(), 100, true, 1));
    sample.play();
    EXPECT_TRUE(sample.isPlaying());
    sample.stop();
    EXPECT_FALSE(sample.isPlaying());
}

} // namespace
