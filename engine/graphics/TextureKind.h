#pragma once
// Which texture a picture gets: a rectangle texture of its own size where the display offers
// them, otherwise the smallest power-of-two square that holds it.
#include <cstdint>

struct TextureKind {
    std::uint32_t target = 0; // the OpenGL texture target
    int width = 0;
    int height = 0;
};

// Smallest power of two not below `side`, starting at 2 and doubling at least once.
int powerOfTwoSide(int side);
// Whether textures of any size are available (the display offers them and no test hides them).
bool rectangleTexturesAvailable();
// A square power-of-two picture of side 4 or more always takes the ordinary 2-D target.
TextureKind chooseTextureKind(int width, int height);
// The screen copy takes a rectangle texture whenever one is available.
TextureKind screenTextureKind(int width, int height);
