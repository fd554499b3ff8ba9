#include "game/level/LevelLimits.h"

#include "game/level/AlienFields.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

void mendFloat(AlienRecord& alien, std::size_t offset) {
    auto* bytes = reinterpret_cast<unsigned char*>(&alien) + offset;
    float value;
    std::memcpy(&value, bytes, sizeof value);
    value = std::isfinite(value) ? std::clamp(value, -kMaxAlienValue, kMaxAlienValue) : 0.0f;
    std::memcpy(bytes, &value, sizeof value);
}

// Outside the bank's tables a number names nothing; 0 is the number that never has an entry.
void mendBankIndex(std::int32_t& value) {
    if (value < 0 || value >= kSpriteBankSize) value = 0;
}

} // namespace

void mendAlienRecord(AlienRecord& alien) {
    for (const RecordField& field : kAlienFields) {
        if (field.type == FieldType::float32) mendFloat(alien, field.offset);
    }
    alien.width = std::clamp(alien.width, 0.0f, kMaxAlienWidth);
    mendBankIndex(alien.kind);
    mendBankIndex(alien.frame);
    mendBankIndex(alien.firstFrame);
    mendBankIndex(alien.lastFrame);
    // Every test of an alive alien asks for a non-zero byte, the count of present ones for 1:
    // a slot must be both or neither, or it escapes level start's preparation.
    alien.active = alien.active != 0 ? 1 : 0;
    alien.kamikazePath = 0;
    alien.reserved196 = 0;
}

void mendLevelRecord(LevelFileRecord& level) {
    level.title[sizeof level.title - 1] = '\0';
    level.layerCount = std::clamp<std::int16_t>(level.layerCount, 0, kMaxLayers);
    level.levelLength = std::clamp(level.levelLength, 0, kMaxLevelLength);
    for (LevelLayer& layer : level.layers) {
        // Below the scroll counter's resting value a layer would wait for ever.
        layer.trigger = std::clamp(layer.trigger, kScrollEnd, kMaxTrigger);
        layer.pointListHandle = 0;
        layer.pointCount = 0;
        for (AlienRecord& alien : layer.aliens) mendAlienRecord(alien);
    }
}
