// Pictures: file decoding, texture upload and screen capture.
#include "engine/graphics/KGraphic.h"

#include "engine/graphics/AtlasSheet.h"
#include "engine/graphics/PictureDecoding.h"
#include "engine/graphics/ScreenSize.h"
#include "engine/graphics/SpriteBatch.h"
#include "engine/graphics/TextureKind.h"
#include "engine/graphics/TextureTargets.h"
#include "engine/platform/Backend.h"
#include "engine/platform/video/GLProfile.h"
#include "engine/platform/video/OpenGL.h"
#include "engine/system/FileBytes.h"
#include "engine/system/MessageBox.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace {

struct TypeByName {
    const char* text;
    platform::ImageType type;
};

// Tested in this order; a later match wins.
constexpr std::array<TypeByName, 6> kTypesByName = {{
    {".tga", platform::ImageType::targa},
    {".jpg", platform::ImageType::jpeg},
    {".bmp", platform::ImageType::bitmap},
    {".png", platform::ImageType::png},
    {".pcx", platform::ImageType::pcx},
    {".tif", platform::ImageType::tiff},
}};

// The extension is looked for anywhere in the lower-cased path, not just at its end, so
// "a.tga.png" matches twice and ends as PNG. No match gives no type, and loadPicture then refuses
// the path.
std::optional<platform::ImageType> typeFromPath(const char* path) {
    std::string lower(path);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::optional<platform::ImageType> type;
    for (const auto& candidate : kTypesByName) {
        if (lower.find(candidate.text) != std::string::npos) type = candidate.type;
    }
    return type;
}

GLint internalFormat(bool sizedFormat, bool keepAlpha) {
    if (keepAlpha) return platform::textureStorage(sizedFormat ? GL_RGBA8 : GL_RGBA);
    return platform::textureStorage(sizedFormat ? GL_RGB8 : GL_RGB);
}

// The texture's bytes: the picture in its top-left corner, column by column, with alpha 255
// where the file has none, and transparent black around it.
std::vector<std::uint8_t> layOutTexels(const platform::DecodedImage& image,
                                       const TextureKind& kind) {
    const std::size_t rowTexels = static_cast<std::size_t>(kind.width);
    std::vector<std::uint8_t> texels(rowTexels * static_cast<std::size_t>(kind.height) * 4, 0);
    for (int x = 0; x < image.width; ++x) {
        for (int y = 0; y < image.height; ++y) {
            // The two rows have different lengths. With a picture 100 wide in a texture 128 wide,
            // pixel (2, 1) is read from byte (100 + 2) * 4 = 408 and written to byte (2 + 128) * 4
            // = 520.
            const std::size_t from = (static_cast<std::size_t>(y) * image.width + x) * 4;
            std::uint8_t* to = &texels[(x + y * rowTexels) * 4];
            std::copy_n(&image.rgba[from], 3, to);
            to[3] = image.hasAlpha ? image.rgba[from + 3] : 255;
        }
    }
    return texels;
}

GLint wrapMode(bool repeat) {
    return repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

} // namespace

// Both targets are turned off first because fixed-function OpenGL prefers the rectangle target
// when both are enabled, which would hide a 2-D texture.
void selectTarget(std::uint32_t target) {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
    glEnable(target);
}

KGraphic::KGraphic() {
    setBlendMode(true);
    target_ = GL_TEXTURE_2D;
    // Only a warning: construction goes on, and the picture starts empty either way.
    if (screenSize().width == 0) {
        showMessageBox("Screen Dimensions not specified, you will not see anything",
                       "KGraphic::SetScreenSize Not Called!");
    }
}

KGraphic::~KGraphic() {
    freePicture();
}

// The old picture goes first, so a null path or an unknown type returns false and leaves the
// object empty. Otherwise the file is decoded, its size and format are noted, and the texels go
// into the atlas or, failing that, into a texture of their own.
bool KGraphic::loadPicture(const char* path, bool sizedFormat, bool keepAlpha,
                           TextureAtlas* atlas) {
    freePicture();
    const auto type = path ? typeFromPath(path) : std::nullopt;
    if (!type) return false;
    const std::vector<std::uint8_t> file = readFileBytes(path);
    // Without a display a picture is only its size, which its header gives.
    if (platform::headless()) {
        const auto extent = readPictureExtent(file, *type);
        width_ = extent ? static_cast<float>(extent->width) : 0;
        height_ = extent ? static_cast<float>(extent->height) : 0;
        return true;
    }
    platform::DecodedImage image;
    decodePicture(file, *type, image); // a failure leaves a 0 x 0 image
    width_ = static_cast<float>(static_cast<std::uint16_t>(image.width));
    height_ = static_cast<float>(static_cast<std::uint16_t>(image.height));
    format_ = internalFormat(sizedFormat, keepAlpha);
    keepAlpha_ = keepAlpha;
    // Only a layer whose alpha is both present and kept can let anything through. For other
    // pictures the list stays empty, as freePicture left it.
    if (layer_ && keepAlpha && image.hasAlpha) {
        showThrough_ = findShowThrough(image.rgba.data(), image.width, image.height);
    }

    // Quads already waiting are drawn before this load changes textures, including an atlas sheet
    // they may still be using.
    sprites::flush();
    glLoadIdentity();
    glFlush();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const TextureKind kind = chooseTextureKind(image.width, image.height);
    // A repeating picture needs its own texture, since wrapping acts on the whole texture and
    // would bring in the neighbours in an atlas.
    if (atlas && !repeat_ && placeInAtlas(image, kind, *atlas)) return true;
    uploadOwnTexture(image, kind);
    return true;
}

// Fills a new texture with the picture and records what drawQuad needs to turn picture pixels into
// texture coordinates: the target, the texture's full size, which may exceed the picture's, and an
// origin of zero. Reads format_ and repeat_, so both must be set before the call.
void KGraphic::uploadOwnTexture(const platform::DecodedImage& image, const TextureKind& kind) {
    target_ = kind.target;
    textureWidth_ = static_cast<float>(kind.width);
    textureHeight_ = static_cast<float>(kind.height);
    originX_ = originY_ = 0;
    const std::vector<std::uint8_t> pixels = layOutTexels(image, kind);

    GLuint name = 0;
    glGenTextures(1, &name);
    texture_ = name;
    selectTarget(target_);
    glBindTexture(target_, texture_);
    glTexImage2D(target_, 0, format_, kind.width, kind.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    // Applies the current filter to the bound textures, so it has to follow glBindTexture. A new
    // 2-D texture otherwise expects mipmaps, which are not uploaded here, and would not be sampled
    // properly.
    setSmoothing(smoothing());
    glTexParameteri(target_, GL_TEXTURE_WRAP_S, wrapMode(repeat_));
    glTexParameteri(target_, GL_TEXTURE_WRAP_T, wrapMode(repeat_));
    // The target and binding were changed directly, past the sprite batch, so what it remembers of
    // them no longer holds.
    sprites::forgetState();
}

// Leaves the object empty and may be called again on an empty one. Blend mode, repeat and layer
// settings survive for the next picture.
void KGraphic::freePicture() {
    // In an atlas, texture_ names the sheet's shared texture, so it must not be deleted here. The
    // sheet is told before the pointer to it is dropped.
    if (sheet_) {
        // Its texture stays; a picture loaded into its place draws what waits first.
        sheet_->release();
        sheet_.reset();
        texture_ = 0;
    } else if (texture_ != 0) {
        // Quads of it may still wait to be drawn; a deleted texture that was bound is not.
        sprites::flush();
        const GLuint name = texture_;
        glDeleteTextures(1, &name);
        sprites::forgetState();
        texture_ = 0;
    }
    width_ = 0;
    height_ = 0;
    showThrough_.clear();
}

// Copies the screen through two buffers: one as read from OpenGL, one flipped and laid out at the
// texture's size. Without a display it succeeds with an empty picture. A bad screen size or a
// failed allocation returns false before freePicture, so the picture held until then is kept.
bool KGraphic::grabScreen() {
    const auto& screen = screenSize();
    if (platform::headless()) {
        freePicture(); // nothing was drawn, so nothing can be read back
        return true;
    }
    if (screen.width <= 0 || screen.height <= 0) return false;
    const TextureKind kind = screenTextureKind(screen.width, screen.height);
    const std::size_t screenWidth = static_cast<std::size_t>(screen.width);
    const std::size_t screenHeight = static_cast<std::size_t>(screen.height);
    const std::size_t textureTexels = static_cast<std::size_t>(kind.width) * kind.height;
    const std::unique_ptr<std::uint8_t[]> readBack(
        new (std::nothrow) std::uint8_t[screenWidth * screenHeight * 4]);
    // The trailing () zeroes the buffer, so texels outside the screen's area are transparent
    // black.
    const std::unique_ptr<std::uint8_t[]> pixels(new (std::nothrow)
                                                     std::uint8_t[textureTexels * 4]());
    if (!readBack || !pixels) return false;
    // A texture held before would be lost otherwise.
    freePicture();
    // Puts the waiting quads into the back buffer; read before this, the copy would lack them.
    sprites::flush();

    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screen.width, screen.height, GL_RGBA, GL_UNSIGNED_BYTE, readBack.get());
    // glReadPixels delivers the bottom row first, while pictures start at the top. On a screen 600
    // high, row 0 goes to row 599 and row 599 to row 0.
    for (std::size_t row = 0; row < screenHeight; ++row) {
        const std::uint8_t* from = &readBack[row * screenWidth * 4];
        std::uint8_t* to =
            &pixels[(screenHeight - 1 - row) * static_cast<std::size_t>(kind.width) * 4];
        // Opaque, also where the texture keeps an alpha channel (a browser's WebGL).
        for (std::size_t x = 0; x < screenWidth; ++x) {
            std::copy_n(from + x * 4, 3, to + x * 4);
            to[x * 4 + 3] = 255;
        }
    }

    target_ = kind.target;
    textureWidth_ = static_cast<float>(kind.width);
    textureHeight_ = static_cast<float>(kind.height);
    originX_ = originY_ = 0;
    selectTarget(target_);
    glLoadIdentity();
    GLuint name = 0;
    glGenTextures(1, &name);
    texture_ = name;
    glBindTexture(target_, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(target_, 0, platform::textureStorage(GL_RGB), kind.width, kind.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.get());
    // A captured screen is sampled nearest whatever smoothing() says, and clamped even when
    // repeat_ is set, unlike a loaded picture.
    glTexParameteri(target_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(target_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(target_, GL_TEXTURE_WRAP_S, wrapMode(false));
    glTexParameteri(target_, GL_TEXTURE_WRAP_T, wrapMode(false));
    sprites::forgetState();
    width_ = screen.width;
    height_ = screen.height;
    return true;
}

// Only stores the factors. drawQuad copies them into each blended quad as it is added, so quads
// already waiting keep the mode they were given.
void KGraphic::setBlendMode(bool normal) {
    blendSource_ = GL_SRC_ALPHA;
    blendDest_ = normal ? GL_ONE_MINUS_SRC_ALPHA : GL_DST_ALPHA;
}

// With no texture yet, only the flag is kept; the next load reads it to stay out of the atlas and
// to choose the wrap mode.
void KGraphic::setRepeat(bool on) {
    repeat_ = on;
    if (on && sheet_) leaveAtlas();
    if (texture_ == 0) return;
    // The wrap mode belongs to the texture, not to a quad, so quads waiting with the old mode must
    // be drawn before it changes.
    sprites::flush();
    glBindTexture(target_, texture_);
    glTexParameteri(target_, GL_TEXTURE_WRAP_S, wrapMode(on));
    glTexParameteri(target_, GL_TEXTURE_WRAP_T, wrapMode(on));
    sprites::forgetState();
}
