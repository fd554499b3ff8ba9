/*
 * Turns a Replay into the bytes of a file and back. The header, seeds and hashes are stored
 * plainly, the input moments as differences packed with zlib, and a checksum over everything
 * before it closes the file. Writer and Reader share one byte order, and encodeReplay and
 * decodeReplay must go through the fields in the same sequence. Reading checks the checksum first,
 * then the sizes, then unpacks the moments and tests the ranges. Files are written under a draft
 * name and renamed once complete.
 */
#include "game/replay/ReplayFile.h"

#include "engine/platform/system/FileSync.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <zlib.h>

namespace {

constexpr std::array<std::uint8_t, 8> kMagic = {'O', 'R', 'U', 'V', 'E', 'K', 'R', 'P'};
// Far beyond any game (some 39 hours of frames), small enough to hold in memory.
constexpr std::uint32_t kMaxMoments = 10'000'000;
// The most deflate makes of one byte, and the most moments one coded byte stands for.
constexpr std::uint64_t kMaxInflation = 1032;
constexpr std::uint64_t kMaxRun = 128;
constexpr std::uint32_t kMaxSeeds = 1'000'000;
// The longest coding of one moment: a tag, every key, both mouse forms' larger, the joystick.
constexpr std::uint32_t kMaxMomentBytes = 1 + 1 + InputFrame::kKeyCount + 4 + 9;

// Moment coding tags: a run of repeats, or a mask of what changed.
constexpr std::uint8_t kRun = 0x80;
constexpr std::uint8_t kKeys = 0x01;
constexpr std::uint8_t kMouseStep = 0x02;
constexpr std::uint8_t kMouseJump = 0x04;
constexpr std::uint8_t kButton = 0x08;
constexpr std::uint8_t kJoystick = 0x10;
constexpr std::uint8_t kKnownChanges = kKeys | kMouseStep | kMouseJump | kButton | kJoystick;

// Appends to a growing buffer that stays readable in out, so the checksum can be taken over what
// has been written so far.
class Writer {
public:
    void byte(std::uint8_t v) { out.push_back(v); }
    // Low byte first, whatever the machine: 0x01020304 becomes 04 03 02 01. A negative value is
    // widened with its sign and cut to its own size, so an int8_t of -2 is the single byte FE.
    template <typename T> void number(T v) {
        auto u = static_cast<std::uint64_t>(v);
        for (std::size_t i = 0; i < sizeof(T); ++i) byte(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void bytes(std::span<const std::uint8_t> b) { out.insert(out.end(), b.begin(), b.end()); }
    std::vector<std::uint8_t> out;
};

// Reads in the order Writer wrote. A failed read moves to the end, so later reads of at least one
// byte fail too and callers may check once after several. The position never passes the end, which
// keeps the subtractions in the length tests from wrapping.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}
    bool byte(std::uint8_t& v) {
        if (at_ >= in_.size()) return fail();
        v = in_[at_++];
        return true;
    }
    template <typename T> bool number(T& v) {
        if (in_.size() - at_ < sizeof(T)) return fail();
        std::uint64_t u = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) u |= std::uint64_t{in_[at_ + i]} << (8 * i);
        at_ += sizeof(T);
        v = static_cast<T>(u);
        return true;
    }
    // Gives a view into the input, not a copy; it is valid only as long as the bytes handed to the
    // constructor.
    bool bytes(std::size_t n, std::span<const std::uint8_t>& b) {
        if (in_.size() - at_ < n) return fail();
        b = in_.subspan(at_, n);
        at_ += n;
        return true;
    }
    std::size_t at() const { return at_; }
    bool done() const { return at_ == in_.size(); }

private:
    bool fail() {
        at_ = in_.size();
        return false;
    }
    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
};

// Writes a mask and then only the parts that changed, in the order decodeChange reads them. A
// mouse move from (100, 100) to (103, 98) alone takes three bytes: 02 03 FE. The top bit of the
// mask stays clear, which tells it apart from a run.
void encodeChange(Writer& w, const InputFrame& from, const InputFrame& to) {
    std::vector<std::uint8_t> toggled;
    for (int i = 0; i < InputFrame::kKeyCount; ++i) {
        // Keys are stored as the indexes that flipped, not as states, so decoding needs the same
        // previous frame.
        if (from.key(i) != to.key(i)) toggled.push_back(static_cast<std::uint8_t>(i));
    }
    const int dx = to.mouseX - from.mouseX, dy = to.mouseY - from.mouseY;
    const bool moved = dx != 0 || dy != 0;
    // A step must fit a signed byte on both axes; a move of 128 on either one sends the full
    // position instead.
    const bool step = moved && dx >= -128 && dx <= 127 && dy >= -128 && dy <= 127;
    const bool joystick = from.joystick != to.joystick || from.joystickX != to.joystickX ||
                          from.joystickY != to.joystickY ||
                          from.joystickButtons != to.joystickButtons;
    std::uint8_t mask = 0;
    if (!toggled.empty()) mask |= kKeys;
    if (step) mask |= kMouseStep;
    if (moved && !step) mask |= kMouseJump;
    // The button has no bytes of its own: the mask bit alone tells the decoder to flip it.
    if (from.mouseButton != to.mouseButton) mask |= kButton;
    if (joystick) mask |= kJoystick;
    w.byte(mask);
    if (mask & kKeys) {
        w.byte(static_cast<std::uint8_t>(toggled.size()));
        w.bytes(toggled);
    }
    if (mask & kMouseStep) {
        w.number(static_cast<std::int8_t>(dx));
        w.number(static_cast<std::int8_t>(dy));
    }
    if (mask & kMouseJump) {
        w.number(to.mouseX);
        w.number(to.mouseY);
    }
    if (mask & kJoystick) {
        w.byte(to.joystick ? 1 : 0);
        w.number(to.joystickX);
        w.number(to.joystickY);
        w.number(to.joystickButtons);
    }
}

// Each moment is compared with the one before, the first with a default InputFrame, where
// decodeMoments starts as well. 200 moments equal to the last become two bytes: FF for 128 of them
// and C7 for the other 72.
std::vector<std::uint8_t> encodeMoments(const std::vector<InputFrame>& moments) {
    Writer w;
    InputFrame last;
    std::size_t i = 0;
    while (i < moments.size()) {
        std::size_t run = 0;
        while (i + run < moments.size() && run < 128 && moments[i + run] == last) ++run;
        // Repeats are used up here, so encodeChange gets only a moment that differs from last. The
        // length is stored less one, which lets seven bits reach 128.
        if (run > 0) {
            w.byte(static_cast<std::uint8_t>(kRun | (run - 1)));
            i += run;
            continue;
        }
        encodeChange(w, last, moments[i]);
        last = moments[i++];
    }
    return w.out;
}

// Applies one coded change to frame, which must still hold the previous moment. Unknown bits, an
// empty mask and both mouse forms at once are refused. On failure the frame may be half changed,
// and decodeMoments gives up.
bool decodeChange(Reader& r, std::uint8_t mask, InputFrame& frame) {
    if ((mask & ~kKnownChanges) != 0 || mask == 0 || (mask & kMouseStep && mask & kMouseJump)) {
        return false;
    }
    if (mask & kKeys) {
        std::uint8_t count = 0;
        if (!r.byte(count) || count == 0 || count > InputFrame::kKeyCount) return false;
        for (int k = 0; k < count; ++k) {
            std::uint8_t key = 0;
            if (!r.byte(key) || key >= InputFrame::kKeyCount) return false;
            frame.setKey(key, !frame.key(key));
        }
    }
    if (mask & kMouseStep) {
        std::int8_t dx = 0, dy = 0;
        if (!r.number(dx) || !r.number(dy)) return false;
        // The sum is made in int and cut back to 16 bits.
        frame.mouseX = static_cast<std::int16_t>(frame.mouseX + dx);
        frame.mouseY = static_cast<std::int16_t>(frame.mouseY + dy);
    }
    if (mask & kMouseJump && (!r.number(frame.mouseX) || !r.number(frame.mouseY))) return false;
    if (mask & kButton) frame.mouseButton = !frame.mouseButton;
    if (mask & kJoystick) {
        std::uint8_t present = 0;
        if (!r.byte(present) || present > 1 || !r.number(frame.joystickX) ||
            !r.number(frame.joystickY) || !r.number(frame.joystickButtons)) {
            return false;
        }
        frame.joystick = present == 1;
    }
    return true;
}

// Rebuilds exactly count moments from the coded bytes, or fails. On failure the vector may hold
// the moments decoded up to then.
bool decodeMoments(std::span<const std::uint8_t> coded, std::uint32_t count,
                   std::vector<InputFrame>& moments) {
    Reader r(coded);
    InputFrame frame;
    moments.clear();
    // The count comes from the file, so at most 1,048,576 moments are reserved ahead; beyond that
    // the vector grows as moments are decoded.
    moments.reserve(std::min<std::uint32_t>(count, 1u << 20));
    while (moments.size() < count) {
        std::uint8_t tag = 0;
        if (!r.byte(tag)) return false;
        if (tag & kRun) {
            const std::size_t run = (tag & 0x7F) + 1u;
            // A run may not go past the promised count: with 10 moments left, a run of 11 is
            // refused.
            if (run > count - moments.size()) return false;
            moments.insert(moments.end(), run, frame);
            continue;
        }
        if (!decodeChange(r, tag, frame)) return false;
        moments.push_back(frame);
    }
    // Bytes left over after the last moment count as damage.
    return r.done();
}

// Ties the counts to each other as well as checking the choices: 150 frames need exactly 2 hashes,
// and at least 150 moments, since every frame is a moment and waits add more.
bool inRange(const Replay& p) {
    const bool header = p.scene >= 1 && p.scene <= 2 && p.difficulty >= 1 && p.difficulty <= 3 &&
                        p.skill >= 1 && p.skill <= 3 && p.end >= ReplayEnd::ending &&
                        p.end <= ReplayEnd::quit;
    return header && p.hashes.size() == p.frames / Replay::kHashEvery &&
           p.moments.size() >= p.frames;
}

// The CRC-32 of zlib, started from 0.
std::uint32_t checksum(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

} // namespace

const char* gameVersionText() {
    return ORUVEK_VERSION;
}

std::vector<std::uint8_t> encodeReplay(const Replay& replay) {
    Writer w;
    w.bytes(kMagic);
    w.number(Replay::kFormatVersion);
    // The length is stored in one byte, so a longer version text is cut to 255 characters.
    const std::string version = replay.gameVersion.substr(0, 255);
    w.byte(static_cast<std::uint8_t>(version.size()));
    w.bytes({reinterpret_cast<const std::uint8_t*>(version.data()), version.size()});
    w.byte(replay.scene);
    w.byte(replay.difficulty);
    w.byte(replay.skill);
    // Two flags share this byte: 1 for the gamepad and 2 for sound.
    w.byte(static_cast<std::uint8_t>((replay.gamepad ? 1 : 0) | (replay.sound ? 2 : 0)));
    w.number(replay.levelList);
    w.number(replay.recordedAt);
    w.byte(static_cast<std::uint8_t>(replay.end));
    w.number(replay.finalScore);
    w.number(replay.frames);
    w.number(static_cast<std::uint32_t>(replay.moments.size()));
    w.number(static_cast<std::uint32_t>(replay.seeds.size()));
    for (const std::uint32_t seed : replay.seeds) w.number(seed);
    w.number(static_cast<std::uint32_t>(replay.hashes.size()));
    for (const std::uint64_t hash : replay.hashes) w.number(hash);
    const std::vector<std::uint8_t> coded = encodeMoments(replay.moments);
    // The bound is large enough for whatever deflate makes of this input; the vector is then cut
    // to the size really used.
    std::vector<std::uint8_t> packed(compressBound(static_cast<uLong>(coded.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress2(packed.data(), &packedSize, coded.data(), static_cast<uLong>(coded.size()), 9);
    packed.resize(packedSize);
    w.number(static_cast<std::uint32_t>(coded.size()));
    w.number(static_cast<std::uint32_t>(packed.size()));
    w.bytes(packed);
    // Must be the last field, as it covers every byte written before it.
    w.number(checksum(w.out));
    return w.out;
}

// Checks from the outside in, so that the error names the first thing wrong: the magic, the
// format, the length, the checksum, and only then the packed input and the field ranges.
std::optional<Replay> decodeReplay(std::span<const std::uint8_t> bytes, std::string& error) {
    Reader r(bytes);
    std::span<const std::uint8_t> magic;
    if (!r.bytes(kMagic.size(), magic)) {
        error = bytes.empty() ? "empty" : "cut short";
        return std::nullopt;
    }
    if (!std::equal(magic.begin(), magic.end(), kMagic.begin())) {
        error = "not an Oru-Vek replay";
        return std::nullopt;
    }
    Replay p;
    std::uint16_t format = 0;
    // If the format itself cannot be read, the reader is at its end and the reads below report the
    // file as cut short.
    if (r.number(format) && format != Replay::kFormatVersion) {
        error = "replay format " + std::to_string(format) + ", this program reads format " +
                std::to_string(Replay::kFormatVersion);
        return std::nullopt;
    }
    std::uint8_t versionLength = 0, gamepad = 0, end = 0;
    std::span<const std::uint8_t> version;
    std::uint32_t momentCount = 0, seedCount = 0, hashCount = 0, codedSize = 0, packedSize = 0;
    // The chain stops at the first field that fails, and the loops below do not run once ok is
    // false.
    bool ok = r.byte(versionLength) && r.bytes(versionLength, version) && r.byte(p.scene) &&
              r.byte(p.difficulty) && r.byte(p.skill) && r.byte(gamepad) && r.number(p.levelList) &&
              r.number(p.recordedAt) && r.byte(end) && r.number(p.finalScore) &&
              r.number(p.frames) && r.number(momentCount) && r.number(seedCount) &&
              seedCount <= kMaxSeeds;
    // The vector grows one seed at a time, so a large count in a short file runs out of bytes
    // before it takes much memory.
    for (std::uint32_t i = 0; ok && i < seedCount; ++i) ok = r.number(p.seeds.emplace_back());
    ok = ok && r.number(hashCount) && hashCount <= kMaxMoments / Replay::kHashEvery;
    for (std::uint32_t i = 0; ok && i < hashCount; ++i) ok = r.number(p.hashes.emplace_back());
    std::span<const std::uint8_t> packed;
    ok = ok && r.number(codedSize) && r.number(packedSize) && r.bytes(packedSize, packed);
    // Where the checksum begins, and so how many bytes it covers.
    const std::size_t checked = r.at();
    std::uint32_t sum = 0;
    if (!ok || !r.number(sum)) {
        error = seedCount > kMaxSeeds ? "more level seeds than any game has" : "cut short";
        return std::nullopt;
    }
    if (!r.done()) {
        error = "has bytes after its end";
        return std::nullopt;
    }
    if (sum != checksum(bytes.first(checked))) {
        error = "damaged (its checksum does not match)";
        return std::nullopt;
    }
    p.gameVersion.assign(version.begin(), version.end());
    p.gamepad = (gamepad & 1) != 0;
    p.sound = (gamepad & 2) != 0;
    p.end = static_cast<ReplayEnd>(end);
    std::vector<std::uint8_t> coded;
    // The sizes are held against each other before anything is allocated for them. One coded byte
    // stands for at most 128 moments, so 1000 moments need at least 8 coded bytes; 7 could give
    // only 896.
    if (momentCount > kMaxMoments || codedSize > std::uint64_t{momentCount} * kMaxMomentBytes ||
        codedSize > packed.size() * kMaxInflation + 64 || momentCount > codedSize * kMaxRun) {
        error = "input out of range";
        return std::nullopt;
    }
    coded.resize(codedSize);
    uLongf codedLength = codedSize;
    // Unpacking to fewer bytes than promised is refused too, not just an error from zlib.
    const bool unpacked = uncompress(coded.data(), &codedLength, packed.data(),
                                     static_cast<uLong>(packed.size())) == Z_OK &&
                          codedLength == codedSize;
    if (!unpacked || !decodeMoments(coded, momentCount, p.moments)) {
        error = "input damaged";
        return std::nullopt;
    }
    // The flag byte is tested raw, so bits beyond the two known ones are refused.
    if (gamepad > 3 || !inRange(p)) {
        error = "fields out of range";
        return std::nullopt;
    }
    return p;
}

// The bytes go to a draft beside the target, are flushed to disk, and take the final name only
// after a clean close. A failure before the rename leaves an earlier file of that name as it was.
bool writeReplayFile(const std::string& path, const Replay& replay) {
    const std::vector<std::uint8_t> bytes = encodeReplay(replay);
    const std::string draft = path + ".part";
    std::FILE* file = std::fopen(draft.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The sync and the close come first in their conditions, so both run even when the write has
    // already failed and the file is not left open.
    written = platform::syncFile(file) && written;
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(draft.c_str(), path.c_str()) != 0) {
        std::remove(draft.c_str());
        return false;
    }
    return true;
}

// An empty file opens normally and is reported as "empty" by decodeReplay.
std::optional<Replay> readReplayFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    return decodeReplay(bytes, error);
}
