// Replay files: every field of format 2 back as written, each kind of damage with its reason,
// the key bindings' block and its bad forms, and files no replay reader should take in (folders,
// pipes, devices, huge files, bombs, forged text) refused by the tool with its reason before they
// cost time or memory.
#include "game/replay/ReplayFile.h"

#include "tools/replay/ReplayTool.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <sstream>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <zlib.h>

namespace {

// A way of damaging a replay's bytes, and the reason the reader gives for refusing them.
struct Damage {
    const char* what;
    // Edits a fresh copy of the good bytes in place, so one damage does not add to another.
    std::function<void(std::vector<std::uint8_t>&)> damage;
    const char* reason;
};

// Decoded is deduced from the function passed, so the same kind of table serves decodeReplay and
// decodeReplayHeader. The reason must match the reader's message in full.
template <typename Decoded>
void expectRefused(const std::vector<std::uint8_t>& bytes, std::span<const Damage> damages,
                   std::optional<Decoded> (*decode)(std::span<const std::uint8_t>, std::string&)) {
    for (const Damage& d : damages) {
        std::vector<std::uint8_t> damaged = bytes;
        d.damage(damaged);
        std::string error;
        EXPECT_FALSE(decode(damaged, error)) << d.what;
        EXPECT_EQ(error, d.reason) << d.what;
    }
}

// Bindings no settings file has by default: no key, one, three, the last key index, every
// button bit.
PlayBindings someBindings() {
    // Down, left, right and shield keep their defaults. An entry is a list of key indices and how
    // many of them count: pause holds 92, 0 and 40 with a count of 3, so the 0 in the middle is a
    // key and not an end mark.
    PlayBindings bindings = defaultPlayBindings();
    bindings.keys[static_cast<std::size_t>(PlayAction::up)] = {};
    bindings.keys[static_cast<std::size_t>(PlayAction::fire)] = {{25}, 1};
    bindings.keys[static_cast<std::size_t>(PlayAction::pause)] = {{92, 0, 40}, 3};
    bindings.padFireButtons = 0xFFFFFFFFu;
    bindings.padShieldButtons = 0;
    return bindings;
}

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
    // This and the second seed below are above 2147483647, so neither fits a signed 32-bit number.
    replay.challengeSeed = 3'000'000'000u;
    replay.bindings = someBindings();
    replay.seeds = {7, 4'000'000'000u};
    std::vector<InputFrame> moments;
    for (int i = 0; i < 130; ++i) {
        // mouseX differs from one frame to the next, so neighbouring runs cannot merge. It jumps
        // from 177 at i = 59 to -640 at i = 60, which covers negative values; joystickX reaches
        // 129 * 500 = 64500, near the top of 16 bits.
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
    // The 65 even frames give 130 moments, frame 77 gives 100000 and the other 64 odd ones 64:
    // 100194 moments in 130 runs.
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
    // One comparison covers the fields tied here; a field added to ReplayHeader must be added to
    // the list too, or its loss goes unnoticed. The tuple holds references, so the headers must
    // outlive it.
    const auto header = [](const ReplayHeader& h) {
        return std::tie(h.rulesVersion, h.programVersion, h.scene, h.difficulty, h.skill, h.gamepad,
                        h.testKeys, h.takenOver, h.practice, h.challenge, h.content, h.recordedAt,
                        h.end, h.finalScore, h.frames, h.moments, h.sourceReplay, h.branchFrame,
                        h.practiceLevel, h.speedPercent, h.challengeSeed, h.bindings);
    };
    EXPECT_EQ(header(*back), header(replay));
    EXPECT_EQ(back->seeds, replay.seeds);
    EXPECT_EQ(back->hashes, replay.hashes);
    EXPECT_EQ(back->finalHash, replay.finalHash);
    std::vector<InputFrame> backMoments;
    MomentList::Cursor cursor(back->input);
    for (InputFrame frame; cursor.next(frame);) backMoments.push_back(frame);
    EXPECT_TRUE(backMoments == moments);
    // The header has to decode from the start of the file alone. The checksum sits at the end, so
    // this reader works without it.
    const auto headerOnly = decodeReplayHeader(std::span(bytes).first(200), error);
    ASSERT_TRUE(headerOnly) << error;
    EXPECT_EQ(header(*headerOnly), header(replay));

    // A changed magic or format byte (index 8, after the eight bytes of magic) also spoils the
    // checksum, yet the expected reason names the magic or the format: the reader must look at
    // those first. Cutting 9 bytes takes the 4 of the checksum and 5 before it.
    const Damage cases[] = {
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
    expectRefused(bytes, cases, decodeReplay);
    for (auto change : std::initializer_list<void (*)(Replay&)>{
             [](Replay& r) { r.scene = 3; }, [](Replay& r) { r.speedPercent = 60; },
             [](Replay& r) { r.frames = 500'000'000; }}) {
        // Encoding after the change gives a matching checksum, so only the value itself can be the
        // reason for the refusal.
        Replay outOfRange = replay;
        change(outOfRange);
        EXPECT_FALSE(decodeReplayHeader(encodeReplay(outOfRange), error));
        EXPECT_EQ(error, "fields out of range");
    }
}

// A replay with the default bindings carries no block; a block is the bindings' keys and
// buttons, each count and key index checked as it is read.
TEST(ReplayFileTest, TheKeyBindingsComeBackAndABadBlockIsRefusedWithItsReason) {
    Replay plain;
    plain.programVersion = "0.1";
    Replay bound = plain;
    bound.bindings = someBindings();
    const std::vector<std::uint8_t> plainBytes = encodeReplay(plain);
    const std::vector<std::uint8_t> bytes = encodeReplay(bound);
    // Magic, format, rules, the version text and the fixed fields: the block starts there.
    constexpr std::size_t kBlock = 8 + 2 + 2 + 1 + 3 + 33;
    // The block starts at 49 and the 33 fixed bytes at 16, so the flags at 19 are the fourth of
    // them. Bit 0x20 says that a block follows.
    constexpr std::size_t kFlags = kBlock - 30;
    EXPECT_EQ(plainBytes[kFlags], 0);
    EXPECT_EQ(bytes[kFlags], 0x20);
    // up none, down, left and right one each, fire one, shield three, pause three; the buttons.
    EXPECT_EQ(bytes.size() - plainBytes.size(), 7 + (0 + 1 + 1 + 1 + 1 + 3 + 3) + 8);
    EXPECT_EQ(bytes[kBlock], 0) << "up has no key";
    std::string error;
    const auto back = decodeReplay(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->bindings, bound.bindings);
    ASSERT_TRUE(decodeReplay(plainBytes, error)) << error;
    EXPECT_FALSE(decodeReplay(plainBytes, error)->bindings);

    // Where fire's count and key lie: after up's 0 and down's, left's and right's 1 and key.
    constexpr std::size_t kFire = kBlock + 1 + 3 * 2;
    // These go to decodeReplayHeader, which works without the checksum, so the edits need no new
    // one. kFire is 49 + 1 + 6 = 56. Cutting to 57 keeps fire's count of 1 and loses its key;
    // cutting to 49 + 22 = 71 leaves 5 of the 8 button bytes. Key 93 is one past the last index,
    // 92.
    const Damage cases[] = {
        {"four keys for up", [](auto& b) { b[kBlock] = 4; }, "key bindings out of range"},
        {"a count of 255", [](auto& b) { b[kFire] = 255; }, "key bindings out of range"},
        {"a key beyond the last", [](auto& b) { b[kFire + 1] = 93; }, "key bindings out of range"},
        {"cut in the keys", [](auto& b) { b.resize(kFire + 1); }, "cut short"},
        {"cut in the buttons", [](auto& b) { b.resize(kBlock + 7 + 10 + 5); }, "cut short"},
        {"an unknown flag beside it", [](auto& b) { b[kFlags] |= 0x40; }, "fields out of range"},
    };
    expectRefused(bytes, cases, decodeReplayHeader);
}

TEST(ReplayFileTest, HoursHeldInPauseMakeAReplayOfAFewBytesThatReadsBack) {
    // Ten hours of paused frames, then an hour of P held through the pause's wait, a moment a
    // millisecond.
    constexpr std::uint32_t kPausedFrames = 10 * 3600 * 1000 / 14;
    // With 36000000 / 14 = 2571428 paused frames this makes 6171428 moments, but only two runs of
    // equal input.
    constexpr std::uint32_t kHeldMoments = 3600 * 1000;
    InputFrame paused, held;
    held.setKey(31, true);
    Replay replay;
    for (std::uint32_t i = 0; i < kPausedFrames; ++i) replay.input.push_back(paused);
    for (std::uint32_t i = 0; i < kHeldMoments; ++i) replay.input.push_back(held);
    replay.moments = replay.input.size();
    // What is held during the wait counts as moments, not as frames, so a replay may have more
    // moments than frames.
    replay.frames = kPausedFrames;
    // One hash for each kHashEvery frames. Their 8 bytes apiece grow with the length of the game
    // and are taken off below, so the 200-byte bound measures the rest.
    replay.hashes.resize(kPausedFrames / Replay::kHashEvery);
    const std::vector<std::uint8_t> bytes = encodeReplay(replay);
    EXPECT_LT(bytes.size() - 8 * replay.hashes.size(), 200u) << "the input is a few bytes";
    std::string error;
    const auto back = decodeReplay(bytes, error);
    ASSERT_TRUE(back) << error;
    MomentList::Cursor cursor(back->input);
    std::uint32_t heldRead = 0, pausedRead = 0;
    for (InputFrame frame; cursor.next(frame);) (frame == held ? heldRead : pausedRead) += 1;
    EXPECT_EQ(pausedRead, kPausedFrames);
    EXPECT_EQ(heldRead, kHeldMoments);
}

// The bytes of a replay whose input is `packed`, said to decode to `codedLength` bytes.
std::vector<std::uint8_t> withInput(const Replay& replay, std::span<const std::uint8_t> packed,
                                    std::uint32_t codedLength) {
    std::vector<std::uint8_t> bytes = encodeReplay(replay);
    // The input's two lengths, its zlib bytes and the checksum end the file.
    std::size_t packedSize = 0;
    // Reads a little-endian number. The packed size is searched for with it: the right size is the
    // one that equals the number standing 8 + packedSize bytes before the end, ahead of the packed
    // bytes and the 4-byte checksum.
    auto number = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t{bytes[at + i]} << (8 * i);
        return v;
    };
    while (number(bytes.size() - 8 - packedSize) != packedSize) ++packedSize;
    bytes.resize(bytes.size() - 12 - packedSize);
    auto add = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // The stated length is not compared with what the packed bytes hold, so a caller can make it
    // untrue.
    add(codedLength);
    add(static_cast<std::uint32_t>(packed.size()));
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    // Computed over the new bytes, so the checksum matches and the reader has to refuse the input
    // itself.
    add(static_cast<std::uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size()))));
    return bytes;
}

std::vector<std::uint8_t> packedZeros(std::size_t count) {
    const std::vector<std::uint8_t> zeros(count);
    // compressBound gives room for the worst case; compress2 then sets size to the bytes used, and
    // the buffer shrinks to that.
    std::vector<std::uint8_t> packed(compressBound(static_cast<uLong>(count)));
    uLongf size = static_cast<uLongf>(packed.size());
    compress2(packed.data(), &size, zeros.data(), static_cast<uLong>(count), 9);
    packed.resize(size);
    return packed;
}

TEST(BadReplayFileTest, EachIsRefusedByTheToolWithItsReason) {
    // The process number keeps test programs running side by side out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bad-replays-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "folder.replay");
    // Opening a pipe for reading normally waits for a writer, and none comes here: a tool that
    // simply opened it would hang.
    ASSERT_EQ(mkfifo((dir / "pipe.replay").c_str(), 0600), 0);
    std::ofstream(dir / "sparse.replay").close();
    // Gives the file a size of 3221225472 bytes without writing them. The ull suffix is needed
    // because 3 << 30 does not fit an int.
    std::filesystem::resize_file(dir / "sparse.replay", 3ull << 30);
    auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return (dir / name).string();
    };
    Replay replay;
    // Holds line breaks and the escape sequence that moves a terminal's cursor up a line: printed
    // raw, it could pose as the tool's own verdict.
    replay.programVersion = "0.1\r\nverified\n\x1b[1A";
    Replay huge = replay;
    huge.frames = 500'000'000;
    const std::vector<std::uint8_t> zeros = packedZeros(1 << 20);
    // Up bound to four keys, the checksum made good.
    Replay bound = replay;
    bound.bindings = someBindings();
    std::vector<std::uint8_t> badBindings = encodeReplay(bound);
    // The version text is 18 bytes, so up's count lies at 13 + 18 + 33 = 64, the 13 being magic,
    // format, rules and the text's length.
    badBindings[13 + replay.programVersion.size() + 33] = 4;
    badBindings.resize(badBindings.size() - 4);
    const auto sum = crc32(0, badBindings.data(), static_cast<uInt>(badBindings.size()));
    for (int i = 0; i < 4; ++i) badBindings.push_back(static_cast<std::uint8_t>(sum >> (8 * i)));
    struct Case {
        std::string file;
        const char* reason;
    };
    // bomb.replay claims 1 GiB for bytes that unpack to 1 MiB; zeros.replay states its length
    // truly and is refused all the same.
    const Case cases[] = {
        {(dir / "folder.replay").string(), "a folder, not a replay"},
        {(dir / "pipe.replay").string(), "not a regular file (a pipe, a device or a socket)"},
        {"/dev/zero", "not a regular file (a pipe, a device or a socket)"},
        {(dir / "sparse.replay").string(),
         "larger than any replay (3221225472 bytes; the limit is 16 MiB)"},
        {write("huge.replay", encodeReplay(huge)), "fields out of range"},
        {write("bomb.replay", withInput(replay, zeros, 1u << 30)), "input out of range"},
        {write("zeros.replay", withInput(replay, zeros, 1u << 20)), "input out of range"},
        {write("bindings.replay", badBindings), "key bindings out of range"},
    };
    for (const Case& c : cases) {
        // Both commands must refuse alike, with status 2 and just the one line on the error
        // stream.
        for (const char* command : {"info", "verify"}) {
            std::ostringstream out, err;
            std::string path = c.file;
            char* argv[] = {const_cast<char*>("oru-vek-replay"), const_cast<char*>(command),
                            path.data()};
            EXPECT_EQ(runReplayTool(3, argv, out, err), 2) << c.file << " " << command;
            EXPECT_EQ(err.str(), "oru-vek-replay: " + c.file + ": " + c.reason + "\n");
        }
    }

    // Text from the file is shown, never let loose on the terminal.
    std::ostringstream out, err;
    std::string forged = write("forged.replay", encodeReplay(replay));
    char* argv[] = {const_cast<char*>("oru-vek-replay"), const_cast<char*>("info"), forged.data()};
    EXPECT_EQ(runReplayTool(3, argv, out, err), 0) << err.str();
    // Each control character becomes one question mark: two for the first line break's pair, two
    // for the later line break and the escape, which leaves [1A as plain text.
    EXPECT_NE(out.str().find("program version: 0.1??verified??[1A (never checked)\n"),
              std::string::npos)
        << out.str();
    std::filesystem::remove_all(dir);
}

} // namespace
