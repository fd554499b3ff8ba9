#include "server/ReplayIntake.h"

#include "game/replay/Replay.h"

#include <cstring>

namespace {

// The header's fixed fields as docs/replays.md lays them out: the magic, the format, the
// program version's length and text, then scene, difficulty, skill, flags, the list's
// identity, the date, the end, the score and the frames.
constexpr std::size_t kMagicBytes = 8;
constexpr std::size_t kAfterVersionText = 33;

std::uint32_t littleEndian(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
    std::uint32_t n = 0;
    for (int i = count - 1; i >= 0; --i) n = n << 8 | bytes[at + static_cast<std::size_t>(i)];
    return n;
}

} // namespace

std::optional<ReplayClaim> readReplayClaim(std::span<const std::uint8_t> bytes,
                                           std::string& error) {
    if (bytes.empty()) {
        error = "empty";
        return std::nullopt;
    }
    if (bytes.size() > kMaxReplayBytes) {
        error = "larger than any replay";
        return std::nullopt;
    }
    if (bytes.size() < kMagicBytes + 3 || std::memcmp(bytes.data(), "ORUVEKRP", kMagicBytes) != 0) {
        error = "not an Oru-Vek replay";
        return std::nullopt;
    }
    if (littleEndian(bytes, kMagicBytes, 2) != Replay::kFormatVersion) {
        error = "replay format " + std::to_string(littleEndian(bytes, kMagicBytes, 2)) +
                ", this server reads format " + std::to_string(Replay::kFormatVersion);
        return std::nullopt;
    }
    const std::size_t fields = kMagicBytes + 3 + bytes[kMagicBytes + 2];
    if (bytes.size() < fields + kAfterVersionText) {
        error = "cut short";
        return std::nullopt;
    }
    ReplayClaim claim;
    claim.board.scene = bytes[fields];
    claim.board.difficulty = bytes[fields + 1];
    claim.board.skill = bytes[fields + 2];
    claim.score = static_cast<std::int32_t>(littleEndian(bytes, fields + 21, 4));
    claim.frames = littleEndian(bytes, fields + 25, 4);
    if (claim.board.scene < 1 || claim.board.scene > 2 || claim.board.difficulty < 1 ||
        claim.board.difficulty > 3 || claim.board.skill < 1 || claim.board.skill > 3) {
        error = "fields out of range";
        return std::nullopt;
    }
    return claim;
}
