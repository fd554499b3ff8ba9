#pragma once
// A replay's key bindings: for each play action in order (up, down, left, right, fire,
// shield, pause) a count of keys (0 to 3) and that many key indices (0 to 92), then the pad's
// fire buttons and its shield buttons (32 bits each, button 1 is bit 0).
#include "game/app/SettingsFile.h"
#include "game/replay/ByteReader.h"

#include <string>

// The longest block: every action with its three keys, and both buttons' words.
inline constexpr std::size_t kMaxBindingsBytes = kPlayActionCount * (1 + kKeysPerAction) + 4 + 4;

void encodeBindings(ByteWriter& w, const PlayBindings& bindings);
// False with `error` saying why: "cut short", or "key bindings out of range" for a count or a
// key index beyond what any settings file gives.
bool decodeBindings(ByteReader& r, PlayBindings& bindings, std::string& error);
