#pragma once
// Replay files: written whole and flushed before they take their name, read back with bounds
// on every size and with every field and the checksum checked. Nothing here throws: every
// refusal comes back as a reason.
#include "game/replay/Replay.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// No replay file is larger: ten hours of play make about 1 MB.
inline constexpr std::uintmax_t kMaxReplayFileBytes = 16u << 20;

std::vector<std::uint8_t> encodeReplay(const Replay& replay);
// The replay, or nullopt with `error` saying why not ("cut short", "not an Oru-Vek replay",
// ...).
std::optional<Replay> decodeReplay(std::span<const std::uint8_t> bytes, std::string& error);
// The header alone, from the file's first bytes (or all of them), checked as decodeReplay
// checks it; the seeds, hashes, input and checksum are not read.
std::optional<ReplayHeader> decodeReplayHeader(std::span<const std::uint8_t> bytes,
                                               std::string& error);

// Durably (engine/platform/system/FileSync.h); false with `error`, when given, saying why.
bool writeReplayFile(const std::string& path, const Replay& replay, std::string* error = nullptr);
// As decodeReplay, from a regular file of at most kMaxReplayFileBytes: a folder, a pipe or a
// device is refused by name, and so is a file too large, before anything is read.
std::optional<Replay> readReplayFile(const std::string& path, std::string& error);
// As decodeReplayHeader, reading only the file's first bytes.
std::optional<ReplayHeader> readReplayHeader(const std::string& path, std::string& error);

// What names a replay as the source of another (a game taken over or a practice game):
// FNV-1a, 64 bits, over the bytes of its file.
std::uint64_t replayIdentity(std::span<const std::uint8_t> fileBytes);
