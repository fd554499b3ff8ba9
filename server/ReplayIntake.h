#pragma once
// What the server checks of an uploaded replay before it queues it: its size and its header,
// never its input (the verifier's child process decodes that, within its limits).
#include "server/Submission.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// An hour of play is about 80 kB: this holds a dozen hours.
inline constexpr std::size_t kMaxUploadBytes = 1 << 20;

// What the header claims, or nullopt with `error` saying why the replay is refused.
std::optional<ReplayClaim> readReplayClaim(std::span<const std::uint8_t> bytes,
                                           std::string& error);
