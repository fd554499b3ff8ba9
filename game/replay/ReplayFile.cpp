/*
 * Turns a replay into bytes and back: header, level seeds, state hashes, final hash, packed input
 * and, last, a CRC-32 of all that precedes it. encodeHeader and decodeHeader must walk the same
 * fields in the same order, since only the flags byte tells which optional parts follow. A full
 * read goes through readBounded, decodeHeader, the counted lists and the checksum before any input
 * is unpacked, while a header read stops after decodeHeader. The first refusal ends the reading
 * and leaves its reason in `error`.
 */
#include "game/replay/ReplayFile.h"

#include "engine/platform/system/FileSync.h"
#include "game/replay/BindingsBlock.h"
#include "game/replay/ByteReader.h"
#include "game/replay/Fnv1a.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::uint8_t, 8> kMagic = {'O', 'R', 'U', 'V', 'E', 'K', 'R', 'P'};
// Format 1 had no rules version of its own: its rules were rules 1.
constexpr std::uint16_t kFirstFormat = 1;
// The longest header: magic, format, rules, a version text of 255, the fields, the branch,
// the practice and the challenge fields, and the key bindings.
constexpr std::size_t kMaxHeaderBytes =
    8 + 2 + 2 + 1 + 255 + 4 + 8 + 8 + 1 + 4 + 4 + 4 + 12 + 2 + 4 + kMaxBindingsBytes;
// Caps the count before the loop that reads the seeds is entered.
constexpr std::uint32_t kMaxSeeds = 1'000'000;
// The coded input of some thirteen hours of the densest play (a pad's stick moving every
// frame); the most deflate makes of one byte; the longest coding of one moment (a tag, every
// key, both mouse forms' larger, the joystick).
constexpr std::uint32_t kMaxCodedBytes = 32u << 20;
constexpr std::uint64_t kMaxInflation = 1032;
constexpr std::uint64_t kMaxMomentBytes = 1 + 1 + InputFrame::kKeyCount + 4 + 9;

// One bit each in the header's flags byte. A new one must also join kKnownFlags, or decodeHeader
// refuses the files that carry it.
constexpr std::uint8_t kGamepad = 0x01;
constexpr std::uint8_t kTestKeys = 0x02;
constexpr std::uint8_t kTakenOver = 0x04;
constexpr std::uint8_t kPractice = 0x08;
constexpr std::uint8_t kChallenge = 0x10;
constexpr std::uint8_t kBindings = 0x20;
// Together 0x3F, so a file with 0x40 or 0x80 set is refused: such a bit could announce a part this
// reader would take for something else.
constexpr std::uint8_t kKnownFlags =
    kGamepad | kTestKeys | kTakenOver | kPractice | kChallenge | kBindings;

// Lets a unique_ptr own the file, so each early return in readBounded closes it.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::uint8_t flagsOf(const ReplayHeader& h) {
    return static_cast<std::uint8_t>((h.gamepad ? kGamepad : 0) | (h.testKeys ? kTestKeys : 0) |
                                     (h.takenOver ? kTakenOver : 0) | (h.practice ? kPractice : 0) |
                                     (h.challenge ? kChallenge : 0) | (h.bindings ? kBindings : 0));
}

// The moment count comes in from outside because encodeReplay takes it from the input itself, not
// from the header's own `moments` field.
void encodeHeader(ByteWriter& w, const ReplayHeader& h, std::uint32_t moments) {
    for (const std::uint8_t b : kMagic) w.byte(b);
    w.number(ReplayHeader::kFormatVersion);
    w.number(h.rulesVersion);
    // The length goes into a single byte, so a longer text is cut to 255 characters.
    const std::string version = h.programVersion.substr(0, 255);
    w.byte(static_cast<std::uint8_t>(version.size()));
    w.bytes({reinterpret_cast<const std::uint8_t*>(version.data()), version.size()});
    w.byte(h.scene);
    w.byte(h.difficulty);
    w.byte(h.skill);
    w.byte(flagsOf(h));
    w.number(h.content);
    w.number(h.recordedAt);
    w.byte(static_cast<std::uint8_t>(h.end));
    w.number(h.finalScore);
    w.number(h.frames);
    w.number(moments);
    // Optional parts follow in a fixed order: branch, practice, challenge, bindings. decodeHeader
    // reads them in the same order, and a new part also has to be counted in kMaxHeaderBytes.
    if (h.hasBranch()) {
        w.number(h.sourceReplay);
        w.number(h.branchFrame);
    }
    if (h.practice) {
        w.byte(h.practiceLevel);
        w.byte(h.speedPercent);
    }
    if (h.challenge) w.number(h.challengeSeed);
    if (h.bindings) encodeBindings(w, *h.bindings);
}

// A replay that is no practice game has no level or speed in its file, so the defaults of
// ReplayHeader are what is tested here and they must pass. Moments may not be fewer than frames,
// because the recorder adds a moment for each frame and further ones between flips.
bool headerInRange(const ReplayHeader& h) {
    const bool speed = std::find(std::begin(kPracticeSpeeds), std::end(kPracticeSpeeds),
                                 h.speedPercent) != std::end(kPracticeSpeeds);
    return h.scene >= 1 && h.scene <= 2 && h.difficulty >= 1 && h.difficulty <= 3 && h.skill >= 1 &&
           h.skill <= 3 && h.end >= ReplayEnd::ending && h.end <= ReplayEnd::quit &&
           h.moments >= h.frames && h.moments <= ReplayHeader::kMaxMoments && speed &&
           h.practiceLevel >= 1;
}

// Magic, format and header; false with `error` set.
bool decodeHeader(std::span<const std::uint8_t> bytes, ByteReader& r, ReplayHeader& h,
                  std::string& error) {
    // As much of the magic as there is tells a foreign file from one cut short.
    const std::size_t present = std::min(bytes.size(), kMagic.size());
    if (!std::equal(bytes.begin(), bytes.begin() + present, kMagic.begin())) {
        error = "not an Oru-Vek replay";
        return false;
    }
    // A file of just "ORU" matched as far as it went and is refused here as cut short, where "ORX"
    // was already foreign. An empty file also gets this far and is called empty. The bytes
    // themselves were compared above; this read moves the reader past them.
    std::span<const std::uint8_t> magic;
    if (!r.bytes(kMagic.size(), magic)) {
        error = bytes.empty() ? "empty" : "cut short";
        return false;
    }
    std::uint16_t format = 0;
    // Another format is refused before any further field is read, since its layout may differ.
    // When the number itself is missing, nothing is decided here and the reads below report the
    // file as cut short.
    if (r.number(format) && format != ReplayHeader::kFormatVersion) {
        error = format == kFirstFormat
                    ? "made with rules 1, this program plays rules " + std::to_string(kRulesVersion)
                    : "replay format " + std::to_string(format) + ", this program reads format " +
                          std::to_string(ReplayHeader::kFormatVersion);
        return false;
    }
    std::uint8_t versionLength = 0, flags = 0, end = 0;
    std::span<const std::uint8_t> version;
    // The chain stops at the first field that is not there, so the order of the operands is the
    // order in the file.
    bool ok = r.number(h.rulesVersion) && r.byte(versionLength) &&
              r.bytes(versionLength, version) && r.byte(h.scene) && r.byte(h.difficulty) &&
              r.byte(h.skill) && r.byte(flags) && r.number(h.content) && r.number(h.recordedAt) &&
              r.byte(end) && r.number(h.finalScore) && r.number(h.frames) && r.number(h.moments);
    // The flags are unpacked before hasBranch is asked, as it is a question to the header being
    // filled. If the flags byte was never reached they are all zero, and `ok` keeps the optional
    // reads from running.
    h.gamepad = (flags & kGamepad) != 0;
    h.testKeys = (flags & kTestKeys) != 0;
    h.takenOver = (flags & kTakenOver) != 0;
    h.practice = (flags & kPractice) != 0;
    h.challenge = (flags & kChallenge) != 0;
    if (ok && h.hasBranch()) ok = r.number(h.sourceReplay) && r.number(h.branchFrame);
    if (ok && h.practice) ok = r.byte(h.practiceLevel) && r.byte(h.speedPercent);
    if (ok && h.challenge) ok = r.number(h.challengeSeed);
    if (!ok) {
        error = "cut short";
        return false;
    }
    if ((flags & kBindings) != 0 && !decodeBindings(r, h.bindings.emplace(), error)) return false;
    h.programVersion.assign(version.begin(), version.end());
    // Only headerInRange, called next, establishes that this byte names one of the endings.
    h.end = static_cast<ReplayEnd>(end);
    if ((flags & ~kKnownFlags) != 0 || !headerInRange(h)) {
        error = "fields out of range";
        return false;
    }
    return true;
}

std::uint32_t checksum(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

// The coded input from its zlib form, exactly `codedSize` bytes long.
std::optional<std::vector<std::uint8_t>> unpack(std::span<const std::uint8_t> packed,
                                                std::uint32_t codedSize) {
    // Allocates the whole claimed size at once, so the caller must have bounded `codedSize` first,
    // as decodeReplay does.
    std::vector<std::uint8_t> coded(codedSize);
    uLongf length = codedSize;
    // `length` goes in as the room available and comes back as the bytes made. Input that unpacks
    // to more fails in zlib, and input that unpacks to less succeeds with a smaller length, which
    // is why both are tested.
    const int result =
        uncompress(coded.data(), &length, packed.data(), static_cast<uLong>(packed.size()));
    if (result != Z_OK || length != codedSize) return std::nullopt;
    return coded;
}

// The file's first `limit` bytes (all of them when `whole`); a file that is not a regular one
// or is larger than any replay is refused before anything is read.
std::optional<std::vector<std::uint8_t>> readBounded(const std::string& path, bool whole,
                                                     std::size_t limit, std::string& error) {
    std::error_code failure;
    const fs::file_status status = fs::status(path, failure);
    // The kind of file is settled before fopen, because opening a pipe for reading can wait
    // without end for a writer. A path that does not exist passes both tests and is refused when
    // its size is asked for.
    if (fs::is_directory(status)) {
        error = "a folder, not a replay";
        return std::nullopt;
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        error = "not a regular file (a pipe, a device or a socket)";
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(path, failure);
    if (failure) {
        error = "cannot be read";
        return std::nullopt;
    }
    // Only a full read minds the size. A header read takes at most `limit` bytes, however large
    // the file is.
    if (whole && size > kMaxReplayFileBytes) {
        error = "larger than any replay (" + std::to_string(size) + " bytes; the limit is " +
                std::to_string(kMaxReplayFileBytes >> 20) + " MiB)";
        return std::nullopt;
    }
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = "cannot be read";
        return std::nullopt;
    }
    // One byte more than the limit tells a file that grew past it since.
    // At most `limit`, so the count fits a size_t of any width.
    const auto kept = static_cast<std::size_t>(std::min<std::uintmax_t>(size, limit));
    std::vector<std::uint8_t> bytes(kept + (whole ? 1 : 0));
    // The file may have shrunk since its size was taken. Cutting the vector to what fread
    // delivered keeps its zero filling from passing as file contents.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    if (std::ferror(file.get())) {
        error = "cannot be read";
        return std::nullopt;
    }
    if (whole && bytes.size() > kMaxReplayFileBytes) {
        error = "larger than any replay";
        return std::nullopt;
    }
    return bytes;
}

} // namespace

const char* programVersionText() {
    return ORUVEK_VERSION;
}

std::vector<std::uint8_t> encodeReplay(const Replay& replay) {
    std::vector<std::uint8_t> out;
    ByteWriter w(out);
    // From here the order of the writes is the file format, and decodeReplay mirrors it.
    encodeHeader(w, replay, replay.input.size());
    w.number(static_cast<std::uint32_t>(replay.seeds.size()));
    for (const std::uint32_t seed : replay.seeds) w.number(seed);
    w.number(static_cast<std::uint32_t>(replay.hashes.size()));
    for (const std::uint64_t hash : replay.hashes) w.number(hash);
    w.number(replay.finalHash);
    const std::vector<std::uint8_t> coded = replay.input.coded();
    // compressBound gives the worst case for this input, so compress2 has room even when the data
    // does not shrink. `packedSize` then comes back as the size really used.
    std::vector<std::uint8_t> packed(compressBound(static_cast<uLong>(coded.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress2(packed.data(), &packedSize, coded.data(), static_cast<uLong>(coded.size()), 9);
    packed.resize(packedSize);
    // The unpacked size is stored too, because the zlib data does not give the reader a size to
    // allocate before unpacking.
    w.number(static_cast<std::uint32_t>(coded.size()));
    w.number(static_cast<std::uint32_t>(packed.size()));
    w.bytes(packed);
    // Covers everything written so far, so it has to be the last write.
    w.number(checksum(out));
    return out;
}

std::optional<ReplayHeader> decodeReplayHeader(std::span<const std::uint8_t> bytes,
                                               std::string& error) {
    ByteReader r(bytes);
    ReplayHeader header;
    if (!decodeHeader(bytes, r, header, error)) return std::nullopt;
    return header;
}

// The checks run from structure to contents: missing bytes are reported before surplus ones, those
// before a wrong checksum, and the input is unpacked only after its size has passed its limits.
std::optional<Replay> decodeReplay(std::span<const std::uint8_t> bytes, std::string& error) {
    ByteReader r(bytes);
    Replay p;
    if (!decodeHeader(bytes, r, p, error)) return std::nullopt;
    std::uint32_t seedCount = 0, hashCount = 0, codedSize = 0, packedSize = 0;
    auto refuse = [&](const char* reason) {
        error = reason;
        return std::nullopt;
    };
    // Counts are trusted only as far as their bytes are there.
    if (r.number(seedCount) && seedCount > kMaxSeeds) {
        return refuse("more level seeds than any game has");
    }
    bool ok = true;
    // The vector grows with each seed read instead of being sized from the count. A count of
    // 1,000,000 with 40 bytes left stops at the eleventh seed, since ten of four bytes use those
    // up.
    for (std::uint32_t i = 0; ok && i < seedCount; ++i) ok = r.number(p.seeds.emplace_back());
    // The count can be worked out from the frames, as the recorder adds a hash at each multiple of
    // kHashEvery: one frame more than twice kHashEvery still gives two. Any other count
    // contradicts the header.
    if (ok && r.number(hashCount) && hashCount != p.frames / Replay::kHashEvery) {
        return refuse("fields out of range");
    }
    for (std::uint32_t i = 0; ok && i < hashCount; ++i) ok = r.number(p.hashes.emplace_back());
    std::span<const std::uint8_t> packed;
    ok = ok && r.number(p.finalHash) && r.number(codedSize) && r.number(packedSize) &&
         r.bytes(packedSize, packed);
    // Taken before the checksum is read, so that the sum is compared over the bytes in front of it
    // and not over itself.
    const std::size_t checked = r.at();
    std::uint32_t sum = 0;
    if (!ok || !r.number(sum)) return refuse("cut short");
    if (!r.done()) return refuse("has bytes after its end");
    if (sum != checksum(bytes.first(checked)))
        return refuse("damaged (its checksum does not match)");
    // Three limits, each of which must hold: a fixed one, what deflate can make of the packed
    // bytes, and what the moments can need. 100 packed bytes allow 100 * 1032 + 64 = 103264 coded
    // ones. The factors are 64 bits wide, so the products are not cut to 32.
    if (codedSize > kMaxCodedBytes || codedSize > packed.size() * kMaxInflation + 64 ||
        codedSize > p.moments * kMaxMomentBytes) {
        return refuse("input out of range");
    }
    auto coded = unpack(packed, codedSize);
    // A failed unpacking skips the decoding, and both failures are told as damaged input. The
    // decoder also gets the header's moment count.
    auto input = coded ? MomentList::fromCoded(std::move(*coded), p.moments) : std::nullopt;
    if (!input) return refuse("input damaged");
    p.input = std::move(*input);
    return p;
}

bool writeReplayFile(const std::string& path, const Replay& replay, std::string* error) {
    std::string why;
    const bool written = platform::replaceFileDurably(path, encodeReplay(replay), why);
    // Assigned after a success as well, so the result tells whether the write worked, not the
    // text.
    if (error) *error = why;
    return written;
}

std::optional<Replay> readReplayFile(const std::string& path, std::string& error) {
    const auto bytes = readBounded(path, true, kMaxReplayFileBytes, error);
    if (!bytes) return std::nullopt;
    return decodeReplay(*bytes, error);
}

std::optional<ReplayHeader> readReplayHeader(const std::string& path, std::string& error) {
    // A header that fits kMaxHeaderBytes is read whole. Were the constant too small for a new
    // field, long headers would be refused here as cut short though decodeReplay still took them.
    const auto bytes = readBounded(path, false, kMaxHeaderBytes, error);
    if (!bytes) return std::nullopt;
    if (bytes->empty()) {
        error = "empty";
        return std::nullopt;
    }
    return decodeReplayHeader(*bytes, error);
}

std::uint64_t replayIdentity(std::span<const std::uint8_t> fileBytes) {
    return fnv1a(kFnv1aStart, fileBytes);
}
