#pragma once
// Pictures side by side in one shared texture, so that quads of different pictures are drawn
// in one batch. Each picture has a border of one texel that repeats its edge as its own
// texture would show past it, so smooth filtering at the edges gives the same colours.
// Pictures drawn past their own edge or set to repeat move to a texture of their own, as do
// pictures that find no room.
#include <memory>

struct AtlasSheet;

class TextureAtlas {
public:
    TextureAtlas();
    ~TextureAtlas();
    TextureAtlas(TextureAtlas&&) noexcept;
    TextureAtlas& operator=(TextureAtlas&&) noexcept;

private:
    friend class KGraphic;
    // Shared with the pictures in it: the texture lives until the atlas and they are gone.
    std::shared_ptr<AtlasSheet> sheet_;
};
