/*
 * Checks loading, playing, silencing and freeing of the sound bank against the device buffers that
 * soundtest::buffers() reports. The fixture writes a bank into a temporary folder; a test then
 * calls loadSoundBank() and compares the buffers by position with kLoadOrder. That pairing holds
 * only when every file is present, because a slot without its file owns no buffer. The sounds
 * state outlives a single test, so the fixture resets the fireball rotation before each test and
 * frees the bank after it.
 */
#include "game/app/SoundBank.h"

#include "engine/audio/KSample.h"
#include "engine/platform/TestSeams.h"
#include "engine/platform/audio/PlayClock.h"
#include "engine/system/Paths.h"
#include "game/app/SoundState.h"
#include "tests/engine/audio/AudioTestSupport.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// The bank's files by loading order, with the volume each slot gets (0 for the loops).
struct BankFile {
    const char* name;
    bool loop;
    int volume;
};
// The rows must stay in loading order, since the tests use a row's index as a buffer's index.
// Repeated names are slots of their own: mante.wav is loaded once at 75 and once at 80.
constexpr BankFile kLoadOrder[] = {
    {"insectexplo.wav", false, 70},   {"simplealienhit.ogg", false, 70},
    {"explowolf.wav", false, 70},     {"snakedead.ogg", false, 70},
    {"wavestart.ogg", false, 70},     {"shot.wav", false, 50},
    {"fireballhit.wav", false, 40},   {"explowe.ogg", false, 75},
    {"elephantevil.ogg", false, 100}, {"mante.wav", false, 75},
    {"mante.wav", false, 80},         {"firewolf.ogg", false, 75},
    {"eyegloup.wav", false, 85},      {"firesnake.wav", false, 50},
    {"laser.wav", false, 70},         {"laserguntiny2.ogg", false, 60},
    {"missile.ogg", false, 70},       {"tir2.ogg", false, 45},
    {"weirdxplo.ogg", false, 95},     {"oeuf.wav", false, 65},
    {"alert.ogg", false, 80},         {"worm.ogg", false, 80},
    {"flyshot.ogg", false, 60},       {"birth.ogg", false, 70},
    {"teleport.ogg", false, 80},      {"gotbonus.wav", false, 50},
    {"teleportback.ogg", false, 80},  {"elephant.ogg", false, 100},
    {"laserelph.ogg", false, 90},     {"gameover.ogg", false, 100},
    {"electric.wav", true, 0},        {"pump.ogg", true, 0},
    {"beaming.wav", true, 0},         {"tchoo.wav", true, 0},
    {"fireball.wav", false, 40},      {"fireball.wav", false, 40},
    {"fireball.wav", false, 40},      {"octopus.wav", true, 0},
    {"razorlaser.ogg", true, 0},      {"razor2.ogg", false, 80},
};
constexpr std::size_t kFireballFirst = 34; // the three copies follow each other

// The device volume each listed volume gives under the effects master at 100.
const std::map<int, std::int32_t> kHundredths = {
    {0, -10000}, {40, -2344}, {45, -2089}, {50, -1862}, {60, -1479}, {65, -1318}, {70, -1175},
    {75, -1070}, {80, -1060}, {85, -1050}, {90, -1040}, {95, -1000}, {100, -200}};

class SoundBankTest : public ::testing::Test {
protected:
    SoundBankTest() {
        setProgramFolder(folder_.path().string().c_str());
        sounds.fireballRotation = 0;
    }
    // The body runs before the members are destroyed, so the bank is freed while the audio device
    // and the folder still exist.
    ~SoundBankTest() override {
        freeSoundBank();
        setProgramFolder("");
    }

    // Every wave file gets a length of its own, so that the buffers tell which file they hold.
    std::map<std::string, std::uint32_t> writeBank(const char* leaveOut = "") {
        const auto audio = folder_.path() / "data" / "audio";
        std::filesystem::create_directories(audio);
        const auto ogg = readBytes(fixture("short.ogg"));
        std::map<std::string, std::uint32_t> sizes;
        std::uint32_t frames = 400;
        for (const auto& file : kLoadOrder) {
            const std::string name = file.name;
            // A name listed several times, such as fireball.wav, is written once, and its slots
            // share one size.
            if (name == leaveOut || sizes.count(name)) continue;
            if (name.ends_with(".ogg")) {
                writeBytes(audio / name, ogg);
                sizes[name] = 6400; // its decoded length
            } else {
                // Each wave is eight frames longer than the one before, at two bytes a frame:
                // insectexplo.wav gets 408 frames and 816 bytes, explowolf.wav 416 frames and 832
                // bytes.
                frames += 8;
                writeBytes(audio / name,
                           waveImage(1, 8000, 16, std::vector<std::uint8_t>(frames * 2, 1)));
                sizes[name] = frames * 2;
            }
        }
        return sizes;
    }

    OnDemandAudio audio_{8000};
    TempFolder folder_;
};

TEST_F(SoundBankTest, LoadsEverySlotInOrderAndStartsTheLoopsSilently) {
    const auto sizes = writeBank();
    loadSoundBank();
    const auto buffers = soundtest::buffers();
    ASSERT_EQ(buffers.size(), std::size(kLoadOrder));
    for (std::size_t i = 0; i < buffers.size(); ++i) {
        const auto& file = kLoadOrder[i];
        EXPECT_EQ(buffers[i].size, sizes.at(file.name)) << i << " " << file.name;
        EXPECT_EQ(buffers[i].playing, file.loop) << file.name;
        EXPECT_EQ(buffers[i].looping, file.loop) << file.name;
        // The listed volume is not the device's figure: 50 for shot.wav must read -1862, and the 0
        // of a loop -10000.
        EXPECT_EQ(buffers[i].volume, kHundredths.at(file.volume)) << file.name;
    }
    EXPECT_TRUE(sounds.electric->isPlaying());
    // A hundred frames come back as 200 samples, two to a frame.
    EXPECT_EQ(mixFrames(100), std::vector<std::int16_t>(200, 0)); // the loops are silent
    sounds.gotBonus->play();
    EXPECT_TRUE(sounds.gotBonus->isPlaying());
}

TEST_F(SoundBankTest, MissingFilesLeaveSilentSlotsAndNothingIsReported) {
    std::vector<std::string> boxes;
    platform::seams::setMessageBoxSink(
        [&](const std::string&, const std::string& text) { boxes.push_back(text); });
    // With one file absent, 39 of the 40 slots own a buffer, yet sounds.shot must still point at a
    // sample that takes play() without effect.
    writeBank("shot.wav");
    loadSoundBank();
    EXPECT_EQ(soundtest::buffers().size(), std::size(kLoadOrder) - 1);
    ASSERT_NE(sounds.shot, nullptr);
    sounds.shot->play();
    EXPECT_FALSE(sounds.shot->isPlaying());
    freeSoundBank();

    // Now no file is left, and playing, rotating and silencing must all cope with slots that have
    // no buffer.
    std::filesystem::remove_all(folder_.path() / "data");
    loadSoundBank();
    EXPECT_TRUE(soundtest::buffers().empty());
    for (KSample* slot : {sounds.insectExplo, sounds.electric, sounds.razor2, sounds.gameOver}) {
        ASSERT_NE(slot, nullptr);
        slot->play();
        EXPECT_FALSE(slot->isPlaying());
    }
    playFireballSound();
    silenceLoops();
    EXPECT_TRUE(boxes.empty());
    // The sink refers to the local list of texts, so it is taken out before that list goes.
    platform::seams::setMessageBoxSink(nullptr);
}

TEST_F(SoundBankTest, FireballsRotateOverThreeCopiesAndSkipACopyStillPlaying) {
    writeBank();
    loadSoundBank();
    auto fireballPlaying = [] {
        const auto buffers = soundtest::buffers();
        std::vector<bool> playing;
        for (std::size_t i = 0; i < 3; ++i) playing.push_back(buffers[kFireballFirst + i].playing);
        return playing;
    };
    playFireballSound();
    playFireballSound();
    playFireballSound();
    EXPECT_EQ(fireballPlaying(), (std::vector<bool>{true, true, true}));
    mixFrames(10);
    // The rotation starts at 0 and steps before it plays, so the three calls above used copies 1,
    // 2 and 0.
    const auto before = soundtest::buffers()[kFireballFirst + 1].position; // played first
    playFireballSound();
    // The fourth call falls on copy 1 again. It is still sounding, so it must not be restarted,
    // and its position stays where the mixing left it.
    EXPECT_EQ(soundtest::buffers()[kFireballFirst + 1].position, before);
    mixFrames(2000); // all three have ended, on the device and on the play clock
    platform::advancePlayClock(250);
    playFireballSound();
    // The skipped call still moved the rotation on to copy 1, so this one lands on copy 2 alone.
    EXPECT_EQ(fireballPlaying(), (std::vector<bool>{false, false, true}));
}

TEST_F(SoundBankTest, SilencingTheLoopsLeavesTchooAndTheRazorLaserAlone) {
    writeBank();
    loadSoundBank();
    for (KSample* loop : {sounds.electric, sounds.octopus, sounds.beaming, sounds.pump,
                          sounds.tchoo, sounds.razorLaser}) {
        // All six start from an audible 50, -1862 on the device, so that a silenced loop can be
        // told from one left alone.
        loop->setVolume(50);
    }
    silenceLoops();
    for (KSample* loop : {sounds.electric, sounds.octopus, sounds.beaming, sounds.pump}) {
        EXPECT_TRUE(loop->isPlaying()); // silent, yet running on
    }
    const auto buffers = soundtest::buffers();
    auto volumeOf = [&](const char* name) {
        for (std::size_t i = 0; i < std::size(kLoadOrder); ++i) {
            if (std::string(kLoadOrder[i].name) == name) return buffers[i].volume;
        }
        // No volume expected below is 1, so a name not in the table also fails the comparison.
        return 1;
    };
    for (const char* silenced : {"electric.wav", "octopus.wav", "beaming.wav", "pump.ogg"}) {
        EXPECT_EQ(volumeOf(silenced), -10000) << silenced;
    }
    EXPECT_EQ(volumeOf("tchoo.wav"), -1862);
    EXPECT_EQ(volumeOf("razorlaser.ogg"), -1862);
}

TEST_F(SoundBankTest, EffectsMasterAtZeroSilencesEverySlotAtItsNextUse) {
    writeBank();
    loadSoundBank();
    KSample::setMasterVolumes(-1, 0);
    sounds.electric->setVolume(100);
    sounds.shot->play();
    // The buffers are read after both slots have been used once, the loop through setVolume() and
    // the shot through play().
    const auto buffers = soundtest::buffers();
    EXPECT_EQ(buffers[30].volume, -10000); // electric
    EXPECT_EQ(buffers[5].volume, -10000);  // shot
    EXPECT_EQ(mixFrames(50), std::vector<std::int16_t>(100, 0));
}

TEST_F(SoundBankTest, FreeingTheBankDestroysEverySlotAndTheMusic) {
    writeBank();
    loadSoundBank();
    // loadSoundBank() is not relied on for music here: the test allocates a sample itself, and
    // freeSoundBank() must both delete it and clear the pointer.
    sounds.currentMusic = new KSample;
    freeSoundBank();
    EXPECT_TRUE(soundtest::buffers().empty());
    EXPECT_EQ(sounds.currentMusic, nullptr);
    EXPECT_EQ(sounds.shot, nullptr);
    EXPECT_EQ(sounds.razor2, nullptr);
    // A count of zero shows that the samples were destroyed, where the null pointers alone would
    // only show that they were forgotten.
    EXPECT_EQ(audioState().sampleCount, 0);
}

} // namespace
