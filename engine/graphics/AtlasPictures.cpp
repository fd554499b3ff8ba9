// Pictures in an atlas: their place in its texture, with a border that shows past their
// edges what their own texture would, and the way out to a texture of their own.
#include "engine/graphics/AtlasSheet.h"
#include "engine/graphics/KGraphic.h"
#include "engine/graphics/SpriteBatch.h"
#include "engine/graphics/TextureAtlas.h"
#include "engine/graphics/TextureKind.h"
#include "engine/graphics/TextureTargets.h"
#include "engine/platform/video/GLProfile.h"
#include "engine/platform/video/ImageDecoder.h"
#include "engine/platform/video/OpenGL.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Texel = std::array<std::uint8_t, 4>;

// Past the right and bottom edges a texture larger than its picture holds transparent black
// (black, if the texture keeps no alpha); everywhere else its edge is clamped.
struct Border {
    bool padRight;
    bool padBottom;
    Texel padding;
};

// Needs x and y inside the picture. Alpha reads as 255 when the image has none or the caller drops
// it, so such texels are opaque in the sheet whatever their fourth byte held.
Texel texelAt(const platform::DecodedImage& image, int x, int y, bool keepAlpha) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    const bool alpha = keepAlpha && image.hasAlpha;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2],
            alpha ? image.rgba[at + 3] : std::uint8_t{255}};
}

// The picture with one texel of border on every side, row by row.
std::vector<std::uint8_t> layOutCell(const platform::DecodedImage& image, const Border& border,
                                     bool keepAlpha) {
    // One texel more on each side: a 3 by 2 picture gives a 5 by 4 cell of 80 bytes.
    const int width = image.width + 2, height = image.height + 2;
    std::vector<std::uint8_t> cell(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Padding wins over clamping, corners included. For a picture 3 wide without padding,
            // x from 0 to 4 reads columns 0, 0, 1, 2, 2; with padRight the last becomes the
            // padding texel.
            const bool padded =
                (border.padRight && x == width - 1) || (border.padBottom && y == height - 1);
            const Texel texel = padded ? border.padding
                                       : texelAt(image, std::clamp(x - 1, 0, image.width - 1),
                                                 std::clamp(y - 1, 0, image.height - 1), keepAlpha);
            std::copy(texel.begin(), texel.end(),
                      &cell[(static_cast<std::size_t>(y) * width + x) * 4]);
        }
    }
    return cell;
}

// Leaves the new texture bound. Its texels are undefined until a cell is uploaded over them.
GLuint makeSheetTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, platform::textureStorage(GL_RGBA8), kAtlasSide, kAtlasSide, 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

} // namespace

TextureAtlas::TextureAtlas() : sheet_(std::make_shared<AtlasSheet>()) {}
TextureAtlas::~TextureAtlas() = default;
// A moved-from atlas has no sheet, which placeInAtlas answers with false.
TextureAtlas::TextureAtlas(TextureAtlas&&) noexcept = default;
TextureAtlas& TextureAtlas::operator=(TextureAtlas&&) noexcept = default;

AtlasSheet::~AtlasSheet() {
    deleteTexture();
}

// Gives back one place. When the last is gone the texture goes too, but the sheet stays usable:
// the next placement makes a new texture.
void AtlasSheet::release() {
    packer.giveBack();
    if (packer.empty()) deleteTexture();
}

void AtlasSheet::deleteTexture() {
    if (texture == 0) return;
    // Sprites still queued may draw from this texture, so they go out before it is deleted.
    sprites::flush();
    const GLuint name = texture;
    glDeleteTextures(1, &name);
    // Deleting unbinds the texture and GL may hand out its name again, so a remembered binding
    // could wrongly pass for current.
    sprites::forgetState();
    texture = 0;
}

// False leaves the picture as it was: it is empty, the atlas has no sheet, or no room was found
// for the cell.
bool KGraphic::placeInAtlas(const platform::DecodedImage& image, const TextureKind& ownKind,
                            TextureAtlas& atlas) {
    if (image.width <= 0 || image.height <= 0 || !atlas.sheet_) return false;
    AtlasSheet& sheet = *atlas.sheet_;
    const auto place = sheet.packer.place(image.width + 2, image.height + 2);
    if (!place) return false;
    selectTarget(GL_TEXTURE_2D);
    if (sheet.texture == 0) sheet.texture = makeSheetTexture();
    glBindTexture(GL_TEXTURE_2D, sheet.texture);
    // A picture 100 wide whose own 2D texture would be 128 wide gets padding on the right; at
    // equal sizes the edge is clamped.
    const bool own2D = ownKind.target == GL_TEXTURE_2D;
    const Border border{own2D && ownKind.width > image.width,
                        own2D && ownKind.height > image.height,
                        {0, 0, 0, keepAlpha_ ? std::uint8_t{0} : std::uint8_t{255}}};
    const std::vector<std::uint8_t> cell = layOutCell(image, border, keepAlpha_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, place->x, place->y, image.width + 2, image.height + 2,
                    GL_RGBA, GL_UNSIGNED_BYTE, cell.data());
    setSmoothing(smoothing());
    sprites::forgetState();

    // Sharing the sheet keeps its texture alive for this picture even after the atlas is gone;
    // texture_ is only a copy of the name.
    sheet_ = atlas.sheet_;
    texture_ = sheet.texture;
    target_ = GL_TEXTURE_2D;
    textureWidth_ = textureHeight_ = kAtlasSide;
    // The origin skips the border: a cell placed at (10, 20) has its picture at (11, 21).
    originX_ = static_cast<float>(place->x + 1);
    originY_ = static_cast<float>(place->y + 1);
    return true;
}

// Needs a picture that lies in a sheet. It reads the whole sheet back, cuts the picture out
// without its border and uploads that as a texture of its own.
void KGraphic::leaveAtlas() {
    sprites::flush();
    std::vector<std::uint8_t> sheetTexels(std::size_t{kAtlasSide} * kAtlasSide * 4);
    glBindTexture(GL_TEXTURE_2D, texture_);
    platform::readBoundTexture(kAtlasSide, kAtlasSide, sheetTexels.data());
    platform::DecodedImage image;
    image.width = static_cast<int>(width_);
    image.height = static_cast<int>(height_);
    // The sheet's alpha was already settled at placement, 255 where none was kept, so it can be
    // taken as it is.
    image.hasAlpha = true;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    const auto rowBytes = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        const std::size_t from = ((static_cast<std::size_t>(originY_) + y) * kAtlasSide +
                                  static_cast<std::size_t>(originX_)) *
                                 4;
        std::copy_n(&sheetTexels[from], rowBytes, &image.rgba[y * rowBytes]);
    }
    // Only after the texels are read: releasing the last place deletes the texture.
    sheet_->release();
    sheet_.reset();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    uploadOwnTexture(image, chooseTextureKind(image.width, image.height));
}
