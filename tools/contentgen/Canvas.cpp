/*
 * Gives pixel access to a cairo image surface, converting between straight colours and the
 * premultiplied 32-bit words that cairo stores. Drawing through cr() and direct access to the
 * pixels share one surface, so direct access is bracketed by cairo's flush and mark-dirty calls.
 */
#include "tools/contentgen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace {

std::uint8_t toByte(double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

} // namespace

// cr_ is made from surface_, so surface_ must stay declared before it in the class. A failed
// creation shows up in valid(), not here.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool Canvas::valid() const {
    return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS &&
           cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
}

// x and y must lie inside the picture; they are not checked.
Pixel Canvas::pixel(int x, int y) const {
    cairo_surface_flush(surface_);
    const unsigned char* row =
        cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    // Cairo keeps each pixel as a native-endian word, so copying it whole puts alpha in the top
    // byte on any host.
    std::uint32_t argb = 0;
    std::copy_n(row + x * 4, 4, reinterpret_cast<unsigned char*>(&argb));
    const unsigned a = argb >> 24;
    if (a == 0) return {0, 0, 0, 0};
    // Divides with rounding: c = 64 at a = 128 gives (16320 + 64) / 128 = 128. The cap covers a
    // stored channel larger than its alpha, and the return above keeps a from being zero.
    auto unpremultiply = [a](unsigned c) {
        return static_cast<std::uint8_t>(std::min(255u, (c * 255 + a / 2) / a));
    };
    return {unpremultiply((argb >> 16) & 0xff), unpremultiply((argb >> 8) & 0xff),
            unpremultiply(argb & 0xff), static_cast<std::uint8_t>(a)};
}

void Canvas::paintPixels(const std::function<Color(int x, int y)>& colorAt) {
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Color color = colorAt(x, y);
            const double a = std::clamp(color.a, 0.0, 1.0);
            // Colours are multiplied by alpha before rounding: full red at alpha 0.5 is stored as
            // 128 in both the alpha and red bytes.
            const std::uint32_t argb = static_cast<std::uint32_t>(toByte(a)) << 24 |
                                       static_cast<std::uint32_t>(toByte(color.r * a)) << 16 |
                                       static_cast<std::uint32_t>(toByte(color.g * a)) << 8 |
                                       toByte(color.b * a);
            std::copy_n(reinterpret_cast<const unsigned char*>(&argb), 4,
                        data + y * stride + x * 4);
        }
    }
    cairo_surface_mark_dirty(surface_);
}
