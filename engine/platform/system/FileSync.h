#pragma once
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace platform {

// Pushes a file's written data through to the disk (stdio's buffer first), so that a rename
// that follows cannot outrun it after a power loss. False when the system could not.
bool syncFile(std::FILE* file);

// Puts `bytes` under `path` so that a crash or a power loss leaves either what was there or
// the whole new file: written to `path` + ".part", flushed and synced, renamed over `path`,
// then the folder synced so that the rename lasts. False with `error` in the system's words
// (a read-only folder, a full disk); the ".part" is removed then.
bool replaceFileDurably(const std::string& path, std::span<const std::uint8_t> bytes,
                        std::string& error);

} // namespace platform
