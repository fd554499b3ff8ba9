#pragma once
// Replay files: written whole and flushed before they take their name, read back with every
// field and the checksum checked.
#include "game/replay/Replay.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

std::vector<std::uint8_t> encodeReplay(const Replay& replay);
// The replay, or nullopt with `error` saying why not ("cut short", "not a replay", ...).
std::optional<Replay> decodeReplay(std::span<const std::uint8_t> bytes, std::string& error);

bool writeReplayFile(const std::string& path, const Replay& replay);
// As decodeReplay; a file that cannot be read is "cannot be read".
std::optional<Replay> readReplayFile(const std::string& path, std::string& error);
