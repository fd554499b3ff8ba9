#include "game/replay/BindingsBlock.h"

#include "engine/input/KeyTable.h"

void encodeBindings(ByteWriter& w, const PlayBindings& bindings) {
    for (const KeyChoice& choice : bindings.keys) {
        w.byte(static_cast<std::uint8_t>(choice.count));
        for (std::size_t i = 0; i < choice.count; ++i) w.byte(choice.keys[i]);
    }
    w.number(bindings.padFireButtons);
    w.number(bindings.padShieldButtons);
}

bool decodeBindings(ByteReader& r, PlayBindings& bindings, std::string& error) {
    // A read past the end reads nothing from then on, so a block cut short ends the loops
    // with zeros and fails at the buttons.
    bool inRange = true;
    for (KeyChoice& choice : bindings.keys) {
        std::uint8_t count = 0;
        r.byte(count);
        inRange = inRange && count <= kKeysPerAction;
        choice = KeyChoice{};
        for (; inRange && choice.count < count; ++choice.count) {
            r.byte(choice.keys[choice.count]);
            inRange = choice.keys[choice.count] < kKeyCount;
        }
    }
    if (!inRange) {
        error = "key bindings out of range";
        return false;
    }
    if (!r.number(bindings.padFireButtons) || !r.number(bindings.padShieldButtons)) {
        error = "cut short";
        return false;
    }
    return true;
}
