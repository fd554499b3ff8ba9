#pragma once
// The texture of an atlas and the room left in it.
#include "engine/graphics/ShelfPacker.h"

#include <cstdint>

// Large enough for every alien picture the game ships, with room to spare for a modder's.
inline constexpr int kAtlasSide = 1024;

struct AtlasSheet {
    AtlasSheet() = default;
    AtlasSheet(const AtlasSheet&) = delete;
    AtlasSheet& operator=(const AtlasSheet&) = delete;
    ~AtlasSheet();

    // One picture fewer; the texture goes with the last, so that the next picture makes a new
    // one, in whatever display is open by then.
    void release();

    ShelfPacker packer{kAtlasSide};
    std::uint32_t texture = 0; // made when the first picture arrives

private:
    void deleteTexture();
};
