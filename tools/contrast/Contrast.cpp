/*
 * Measures how far a sprite stands out from a tiled ground, as a ratio of luminances.
 * measureContrast steps the sprite over a grid of positions; at each, placementContrast blends it,
 * averages the luminance of its opaque pixels and of the ground round them, and contrastRatio
 * compares the two means. loadImage, crop and layered prepare the pictures beforehand, as floats
 * with straight alpha.
 */
#include "tools/contrast/Contrast.h"

#include "engine/graphics/PictureDecoding.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct Extension {
    const char* suffix;
    platform::ImageType type;
};

// Suffixes are compared exactly, case included; a path that matches no row counts as unreadable.
constexpr Extension kExtensions[] = {
    {".tga", platform::ImageType::targa}, {".bmp", platform::ImageType::bitmap},
    {".png", platform::ImageType::png},   {".jpg", platform::ImageType::jpeg},
    {".pcx", platform::ImageType::pcx},   {".tif", platform::ImageType::tiff},
};

constexpr int kLinearSteps = 4096;

// sRGB to linear light, in steps fine enough for a mean over many pixels.
const std::array<double, kLinearSteps + 1>& linearTable() {
    // Built once, on the first call; the language makes this initialisation safe across threads.
    static const std::array<double, kLinearSteps + 1> table = [] {
        std::array<double, kLinearSteps + 1> values{};
        for (int i = 0; i <= kLinearSteps; ++i) {
            const double c = static_cast<double>(i) / kLinearSteps;
            values[static_cast<std::size_t>(i)] =
                c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return values;
    }();
    return table;
}

// The clamp keeps the index within 0 to 4096, which is why the table has one entry more than its
// steps; 0.5 reads entry 2048.
double linear(float c) {
    const float clamped = std::clamp(c, 0.0f, 1.0f);
    return linearTable()[static_cast<std::size_t>(std::lround(clamped * kLinearSteps))];
}

Rgba blended(const Rgba& ground, const Rgba& sprite, const Sprite& how) {
    const float weight = sprite.a * how.opacity;
    if (how.blend == Blend::additive)
        return {std::min(1.0f, ground.r + sprite.r * weight),
                std::min(1.0f, ground.g + sprite.g * weight),
                std::min(1.0f, ground.b + sprite.b * weight), 1};
    return {ground.r + (sprite.r - ground.r) * weight, ground.g + (sprite.g - ground.g) * weight,
            ground.b + (sprite.b - ground.b) * weight, 1};
}

// Returns 0 for an empty or fully clear picture, which callers treat as having nothing to measure.
float highestAlpha(const Image& picture) {
    float highest = 0;
    for (const Rgba& pixel : picture.pixels) highest = std::max(highest, pixel.a);
    return highest;
}

// Below this share of the highest alpha a pixel counts as clear ground.
constexpr float kClearShare = 0.1f;
constexpr float kOpaqueShare = 0.5f;
constexpr int kGridStep = 16;

} // namespace

Image::Image(int w, int h, Rgba fill)
    : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}

// % keeps the sign of a negative x, hence the second step: at width 64, -3 gives -3 + 64 = 61. The
// image must not be empty, or this divides by zero.
const Rgba& Image::wrapped(int x, int y) const {
    return at(((x % width) + width) % width, ((y % height) + height) % height);
}

bool loadImage(const std::string& path, Image& image) {
    for (const Extension& extension : kExtensions) {
        if (!path.ends_with(extension.suffix)) continue;
        platform::DecodedImage decoded;
        if (!decodePicture(path.c_str(), extension.type, decoded)) return false;
        image = Image(decoded.width, decoded.height);
        for (std::size_t i = 0; i < image.pixels.size(); ++i) {
            const std::uint8_t* p = &decoded.rgba[i * 4];
            image.pixels[i] = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
        }
        // An empty picture counts as a failure.
        return image.width > 0 && image.height > 0;
    }
    return false;
}

Image crop(const Image& image, const Rect& rect) {
    // x2 is clamped from x1 upwards, so a rectangle outside the image gives an empty part and not
    // a negative size.
    const int x1 = std::clamp(rect.x1, 0, image.width), x2 = std::clamp(rect.x2, x1, image.width);
    const int y1 = std::clamp(rect.y1, 0, image.height), y2 = std::clamp(rect.y2, y1, image.height);
    Image part(x2 - x1, y2 - y1);
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) part.at(x - x1, y - y1) = image.at(x, y);
    return part;
}

Image layered(const Image& base, float baseBrightness, const Image& layer) {
    Image result(base.width, base.height);
    // Needs no picture: blended reads only the blend and the opacity from it.
    const Sprite cover{{}, Blend::normal, 1};
    for (int y = 0; y < base.height; ++y) {
        for (int x = 0; x < base.width; ++x) {
            const Rgba& b = base.at(x, y);
            const Rgba under{b.r * baseBrightness, b.g * baseBrightness, b.b * baseBrightness, 1};
            result.at(x, y) = layer.width > 0 ? blended(under, layer.wrapped(x, y), cover) : under;
        }
    }
    return result;
}

double relativeLuminance(const Rgba& colour) {
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

// The order of the arguments does not matter. The 0.05 keeps black from dividing by zero; white on
// black gives 1.05 / 0.05 = 21.
double contrastRatio(double luminance1, double luminance2) {
    const double lighter = std::max(luminance1, luminance2);
    const double darker = std::min(luminance1, luminance2);
    return (lighter + 0.05) / (darker + 0.05);
}

Extent opaqueExtent(const Image& picture) {
    const float highest = highestAlpha(picture);
    int x1 = picture.width, y1 = picture.height, x2 = -1, y2 = -1;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Without the first test every pixel of a fully clear picture would pass, as 0 is not
            // below 0.
            if (highest <= 0 || picture.at(x, y).a < kOpaqueShare * highest) continue;
            x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
        }
    }
    // Both ends are included, hence the + 1: columns 3 to 7 are 5 wide. x2 is still -1 when no
    // pixel counted.
    return x2 < 0 ? Extent{} : Extent{x2 - x1 + 1, y2 - y1 + 1};
}

double placementContrast(const Image& ground, const Sprite& sprite, int x, int y) {
    const Image& picture = sprite.picture;
    const float highest = highestAlpha(picture);
    // A ratio of 1 means no difference.
    if (highest <= 0 || ground.width <= 0) return 1;
    double spriteSum = 0, aroundSum = 0;
    int spriteCount = 0, aroundCount = 0;
    for (int py = -kAroundWidth; py < picture.height + kAroundWidth; ++py) {
        for (int px = -kAroundWidth; px < picture.width + kAroundWidth; ++px) {
            const bool inside = px >= 0 && py >= 0 && px < picture.width && py < picture.height;
            const Rgba& under = ground.wrapped(x + px, y + py);
            // Alpha 0 puts the band outside the box into the clear branch below.
            const float alpha = inside ? picture.at(px, py).a : 0;
            if (alpha >= kOpaqueShare * highest) {
                spriteSum += relativeLuminance(blended(under, picture.at(px, py), sprite));
                ++spriteCount;
            } else if (alpha < kClearShare * highest) {
                aroundSum += relativeLuminance(under);
                ++aroundCount;
            }
        }
    }
    // Neither count is zero: the pixel with the highest alpha is opaque, and the band outside the
    // box is clear.
    return contrastRatio(spriteSum / spriteCount, aroundSum / aroundCount);
}

ContrastFigure measureContrast(const Image& ground, const Sprite& sprite) {
    std::vector<double> ratios;
    for (int y = 0; y < ground.height; y += kGridStep)
        for (int x = 0; x < ground.width; x += kGridStep)
            ratios.push_back(placementContrast(ground, sprite, x, y));
    if (ratios.empty()) return {};
    std::sort(ratios.begin(), ratios.end());
    // Of 256 sorted ratios, entry 25 is the low figure, with 231 at or above it, and entry 128 the
    // median.
    return {ratios[ratios.size() / 10], ratios[ratios.size() / 2]};
}
