#pragma once
#include "engine/graphics/LayerCover.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
struct DecodedImage;
}
struct AtlasSheet;
class TextureAtlas;
struct TextureKind;

// One picture as an OpenGL texture of its own or a place in an atlas, the drawing operations
// on it, and the engine's 2-D view.
class KGraphic {
public:
    KGraphic();
    ~KGraphic();
    KGraphic(const KGraphic&) = delete;
    KGraphic& operator=(const KGraphic&) = delete;

    // Replaces the picture with the file at path (TGA, JPEG, BMP, PNG, PCX or TIFF). A missing
    // or undecodable file of a known type gives an empty picture and still returns true. With
    // an atlas, the picture goes into it where it finds room.
    bool loadPicture(const char* path, bool sizedFormat, bool keepAlpha,
                     TextureAtlas* atlas = nullptr);
    void freePicture();
    // Makes the picture a copy of the current back buffer.
    bool grabScreen();
    float getWidth() const { return width_; }
    float getHeight() const { return height_; }
    // true: ordinary transparency; false: additive-style (source alpha, destination alpha).
    void setBlendMode(bool normal);
    void setRepeat(bool on);
    // A layer is tiled over the screen, perhaps only in parts: loading it finds where it lets
    // through what lies under it, and its quads that map texels to pixels one to one are
    // sampled nearest whatever their size. Set before loadPicture.
    void setLayer(bool on);

    // Source rectangle (x1, y1)-(x2, y2) in picture pixels, drawn with its top-left corner at
    // screen position (dx, dy).
    void blitOpaque(float x1, float y1, float x2, float y2, int dx, int dy, bool mirrorX = false,
                    bool mirrorY = false);
    void blit(float x1, float y1, float x2, float y2, int dx, int dy, bool mirrorX = false,
              bool mirrorY = false);
    void blitEx(float x1, float y1, float x2, float y2, int dx, int dy, float angle, float zoom,
                float alpha, bool mirrorX = false, bool mirrorY = false);
    // Covers the screen with the picture in columns from x = 0 and rows from offset - height
    // down, to the screen's right and bottom edges and a pixel past them.
    void tile(float offset, bool opaque);
    // The picture of tile(offset, true), left out where the layer `over`, tiled next by
    // tile(overOffset, false) with ordinary blending and a colour of full alpha, hides it.
    void tileUnder(const KGraphic& over, float overOffset, float offset);
    static void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b,
                         float a);
    static void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b,
                         float a);
    // The colour that tints the pictures and text drawn next; operations that set a colour
    // of their own put opaque white back afterwards.
    static void setColor(float r, float g, float b, float a);
    // Width in pixels of the lines drawn next.
    static void setLineWidth(float width);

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

private:
    // Where the corners of a quad go in view coordinates.
    struct Placement;
    // The source rectangle as one quad with its top-left corner at (left, top) (y upward),
    // placed, mirrored and tinted as asked, added to the sprite batch.
    void drawQuad(float x1, float y1, float x2, float y2, int left, int top, bool mirrorX,
                  bool mirrorY, const Placement& placement, bool blended);
    void uploadOwnTexture(const platform::DecodedImage& image, const TextureKind& kind);
    bool placeInAtlas(const platform::DecodedImage& image, const TextureKind& ownKind,
                      TextureAtlas& atlas);
    // The picture's texels copied out of its atlas into a texture of its own.
    void leaveAtlas();

    std::shared_ptr<AtlasSheet> sheet_; // the atlas holding the picture, if one does
    float originX_ = 0;                 // where the picture starts in its texture
    float originY_ = 0;
    std::int32_t format_ = 0; // the internal format asked for
    bool keepAlpha_ = true;
    std::uint32_t texture_ = 0;
    std::uint32_t target_ = 0;
    std::uint16_t blendSource_ = 0;
    std::uint16_t blendDest_ = 0;
    float textureWidth_ = 0;
    float textureHeight_ = 0;
    bool repeat_ = false;
    bool layer_ = false;
    std::vector<PixelRect> showThrough_; // a layer's, found at load
    float width_ = 0;
    float height_ = 0;
};
