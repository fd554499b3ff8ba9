// Replay files: every field of format 2 back as written, each kind of damage with its reason.
#include "game/replay/ReplayFile.h"

#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <tuple>

namespace {

TEST(ReplayFileTest, EveryFieldComesBackAndEachKindOfDamageHasItsReason) {
    Replay replay;
    replay.programVersion = programVersionText();
    replay.scene = 2;
    replay.difficulty = 3;
    replay.skill = 1;
    replay.gamepad = true;
    replay.testKeys = true;
    replay.takenOver = true;
    replay.practice = true;
    replay.challenge = true;
    replay.content = 0x0123456789ABCDEFULL;
    replay.recordedAt = 1'800'000'000;
    replay.end = ReplayEnd::gaveUp;
    replay.finalScore = 51234;
    replay.sourceReplay = 0xFEDCBA9876543210ULL;
    replay.branchFrame = 4321;
    replay.practiceLevel = 7;
    replay.speedPercent = 75;
    replay.challengeSeed = 3'000'000'000u;
    replay.seeds = {7, 4'000'000'000u};
    std::vector<InputFrame> moments;
    for (int i = 0; i < 130; ++i) {
        InputFrame frame;
        frame.setKey(i % 93, i % 3 == 0);
        frame.mouseX = static_cast<std::int16_t>(i < 60 ? i * 3 : -700 + i);
        frame.mouseY = 430;
        frame.mouseButton = i % 7 < 3;
        frame.joystick = i > 100;
        frame.joystickX = static_cast<std::uint16_t>(i * 500);
        frame.joystickButtons = i > 120 ? 3u : 0u;
        // Runs short and long, as a wait makes them.
        moments.insert(moments.end(), i % 2 == 0 ? 2 : i == 77 ? 100'000 : 1, frame);
    }
    for (const InputFrame& frame : moments) replay.input.push_back(frame);
    replay.moments = replay.input.size();
    replay.frames = 125;
    replay.hashes = {11, 22};
    replay.finalHash = 33;
    const std::vector<std::uint8_t> bytes = encodeReplay(replay);
    EXPECT_LT(bytes.size(), 2000u) << "a long run is a few bytes";
    std::string error;
    const auto back = decodeReplay(bytes, error);
    ASSERT_TRUE(back) << error;
    const auto header = [](const ReplayHeader& h) {
        return std::tie(h.rulesVersion, h.programVersion, h.scene, h.difficulty, h.skill, h.gamepad,
                        h.testKeys, h.takenOver, h.practice, h.challenge, h.content, h.recordedAt,
                        h.end, h.finalScore, h.frames, h.moments, h.sourceReplay, h.branchFrame,
                        h.practiceLevel, h.speedPercent, h.challengeSeed);
    };
    EXPECT_EQ(header(*back), header(replay));
    EXPECT_EQ(back->seeds, replay.seeds);
    EXPECT_EQ(back->hashes, replay.hashes);
    EXPECT_EQ(back->finalHash, replay.finalHash);
    std::vector<InputFrame> backMoments;
    MomentList::Cursor cursor(back->input);
    for (InputFrame frame; cursor.next(frame);) backMoments.push_back(frame);
    EXPECT_TRUE(backMoments == moments);
    const auto headerOnly = decodeReplayHeader(std::span(bytes).first(100), error);
    ASSERT_TRUE(headerOnly) << error;
    EXPECT_EQ(header(*headerOnly), header(replay));

    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "empty"},
        {"cut in the magic", [](auto& b) { b.resize(5); }, "cut short"},
        {"cut in the input", [](auto& b) { b.resize(b.size() - 9); }, "cut short"},
        {"foreign", [](auto& b) { b[0] = 'P'; }, "not an Oru-Vek replay"},
        {"format 1", [](auto& b) { b[8] = 1; }, "made with rules 1, this program plays rules 2"},
        {"a later format", [](auto& b) { b[8] = 3; },
         "replay format 3, this program reads format 2"},
        {"a byte flipped", [](auto& b) { b[b.size() / 2] ^= 0x10; },
         "damaged (its checksum does not match)"},
        {"bytes after it", [](auto& b) { b.push_back(0); }, "has bytes after its end"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> damaged = bytes;
        c.damage(damaged);
        error.clear();
        EXPECT_FALSE(decodeReplay(damaged, error)) << c.what;
        EXPECT_EQ(error, c.reason) << c.what;
    }
    for (auto change : std::initializer_list<void (*)(Replay&)>{
             [](Replay& r) { r.scene = 3; }, [](Replay& r) { r.speedPercent = 60; },
             [](Replay& r) { r.frames = 500'000'000; }}) {
        Replay outOfRange = replay;
        change(outOfRange);
        EXPECT_FALSE(decodeReplayHeader(encodeReplay(outOfRange), error));
        EXPECT_EQ(error, "fields out of range");
    }
}

} // namespace
