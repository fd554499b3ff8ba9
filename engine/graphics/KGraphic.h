#pragma once
#include <cstdint>

// One picture as one OpenGL texture, and the engine's 2-D view.
class KGraphic {
public:
    // Stores the logical screen size, turns smoothing off, enables 2-D texturing and
    // selects flat shading.
    static void SetScreenSize(std::int16_t width, std::int16_t height, std::int16_t depth);
    // Linear (on) or nearest (off) filtering for new textures and the two bound ones.
    static void setSmoothing(bool on);
    static bool smoothing();

    // Orthographic screen-pixel view; offset, angle (degrees) and zoom act about the centre.
    static void setView(float offsetX, float offsetY, float angle, float zoom, bool clear);
    static void resetView();
    static void setClearColor(float r, float g, float b, float a);
};
