/*
 * Turns a picture file in memory into tightly packed RGBA rows. The bytes are wrapped as an SDL
 * stream, decoded by the loader of the given type, checked for size and converted to one pixel
 * format before being copied out. Every step that can return false comes before the image is
 * filled, so a refused file leaves it empty.
 */
#include "engine/platform/video/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstring>
#include <memory>

namespace platform {
namespace {

// Each format through its own loader: a sniffing loader would let a file of one format
// reach the decoder of another, past the header check made for the first.
SDL_Surface* loadAs(SDL_RWops* source, ImageType type) {
    switch (type) {
    case ImageType::targa:
        return IMG_LoadTGA_RW(source);
    case ImageType::jpeg:
        return IMG_LoadJPG_RW(source);
    case ImageType::bitmap:
        return IMG_LoadBMP_RW(source);
    case ImageType::png:
        return IMG_LoadPNG_RW(source);
    case ImageType::pcx:
        return IMG_LoadPCX_RW(source);
    case ImageType::tiff:
        return IMG_LoadTIF_RW(source);
    }
    return nullptr;
}

struct SourceCloser {
    void operator()(SDL_RWops* source) const { SDL_RWclose(source); }
};
using Source = std::unique_ptr<SDL_RWops, SourceCloser>;

bool sizeAcceptable(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Asked of the surface as decoded, since the RGBA conversion gives every picture an alpha channel.
// A colour key or a single palette entry that is not opaque is enough.
bool reportsAlpha(const SDL_Surface& surface) {
    if (SDL_ISPIXELFORMAT_ALPHA(surface.format->format)) return true;
    if (SDL_HasColorKey(const_cast<SDL_Surface*>(&surface))) return true;
    const SDL_Palette* palette = surface.format->palette;
    if (!palette) return false;
    for (int i = 0; i < palette->ncolors; ++i) {
        if (palette->colors[i].a != SDL_ALPHA_OPAQUE) return true;
    }
    return false;
}

// SDL_image reads TIFF through libtiff's RGBA interface, which premultiplies by alpha; every
// other format, and the textures, keep straight colours.
void unpremultiply(std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned alpha = rgba[i + 3];
        // Zero would divide by zero and has no colour to recover; 255 changes nothing.
        if (alpha == 0 || alpha == 255) continue;
        for (std::size_t c = i; c < i + 3; ++c) {
            // Adding half of alpha rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64)
            // / 128 = 128. The cap holds colours above their alpha, such as 120 at alpha 100,
            // which would give 306.
            rgba[c] =
                static_cast<std::uint8_t>(std::min(255u, (rgba[c] * 255u + alpha / 2) / alpha));
        }
    }
}

} // namespace

bool decodeImageAs(std::span<const std::uint8_t> file, ImageType type, DecodedImage& image) {
    image = {};
    // The stream takes its size as an int, so a longer file is refused before the cast.
    if (file.empty() || file.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) return false;
    const Source source(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())));
    if (!source) return false;
    const Surface decoded(loadAs(source.get(), type));
    if (!decoded || !sizeAcceptable(decoded->w, decoded->h)) return false;
    // RGBA32 names the byte order in memory, so red comes first on any processor.
    const Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) return false;
    image.width = rgba->w;
    image.height = rgba->h;
    image.hasAlpha = reportsAlpha(*decoded);
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    const auto* rows = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one by one because the pitch may include padding that the result leaves
        // out.
        std::memcpy(image.rgba.data() + rowBytes * static_cast<std::size_t>(y),
                    rows + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rowBytes);
    }
    SDL_UnlockSurface(rgba.get());
    if (type == ImageType::tiff && image.hasAlpha) unpremultiply(image.rgba);
    return true;
}

} // namespace platform
