// Layers: pictures tiled over the whole screen, one under another.
#include "engine/graphics/KGraphic.h"
#include "engine/graphics/LayerCover.h"
#include "engine/graphics/ScreenSize.h"
#include "engine/platform/Backend.h"
#include "engine/platform/video/OpenGL.h"

#include <algorithm>

namespace {

// Where tile() puts a picture's tiles: columns from x = 0, rows from offset - height, to a
// pixel past the screen's right and bottom edges.
struct Tiling {
    int width;
    int height;
    int top;
    int columns;
    int rows;

    Tiling(const KGraphic& picture, float offset)
        : width(static_cast<int>(picture.getWidth())),
          height(static_cast<int>(picture.getHeight())), top(static_cast<int>(offset) - height) {
        const auto& screen = screenSize();
        columns = screen.width / width + 1;
        rows = top <= screen.height ? (screen.height - top) / height + 1 : 0;
    }
    PixelRect area() const { return {0, top, columns * width, top + rows * height}; }
    int tileLeft(int column) const { return column * width; }
    int tileTop(int row) const { return top + row * height; }
};

// The screen's pixels in view coordinates, top-left origin.
PixelRect visibleRect() {
    const auto& screen = screenSize();
    const PixelOffset offset = viewOffset();
    return PixelRect{0, 0, screen.width, screen.height}.shifted(-offset.x, offset.y);
}

// The parts of `whole` outside `hole`: up to four rectangles.
template <typename Draw>
void forEachPartOutside(const PixelRect& whole, const PixelRect& hole, Draw draw) {
    const PixelRect inner = whole.meet(hole);
    if (inner.empty()) {
        draw(whole);
        return;
    }
    const PixelRect parts[] = {{whole.left, whole.top, whole.right, inner.top},
                               {whole.left, inner.bottom, whole.right, whole.bottom},
                               {whole.left, inner.top, inner.left, inner.bottom},
                               {inner.right, inner.top, whole.right, inner.bottom}};
    for (const PixelRect& part : parts) {
        if (!part.empty()) draw(part);
    }
}

} // namespace

void KGraphic::setLayer(bool on) {
    layer_ = on;
}

void KGraphic::tile(float offset, bool opaque) {
    if (width_ < 1 || height_ < 1) return; // an empty picture draws nothing
    const Tiling tiling(*this, offset);
    for (int column = 0; column < tiling.columns; ++column) {
        for (int row = 0; row < tiling.rows; ++row) {
            const int x = tiling.tileLeft(column), y = tiling.tileTop(row);
            if (opaque) {
                blitOpaque(0, 0, width_, height_, x, y);
            } else {
                blit(0, 0, width_, height_, x, y);
            }
        }
    }
}

void KGraphic::tileUnder(const KGraphic& over, float overOffset, float offset) {
    if (width_ < 1 || height_ < 1 || platform::drawsNothing()) return;
    const bool hides = over.layer_ && over.width_ >= 1 && over.height_ >= 1 &&
                       over.blendSource_ == GL_SRC_ALPHA &&
                       over.blendDest_ == GL_ONE_MINUS_SRC_ALPHA;
    // Turned or zoomed, the layers' texels no longer fall on whole pixels.
    if (!hides || !viewKeepsPixels()) {
        tile(offset, true);
        return;
    }
    const Tiling under(*this, offset), cover(over, overOffset);
    const PixelRect visible = visibleRect();
    // The rectangle's pixels of this picture's tiles, each part drawn from its own tile.
    auto drawOver = [&](const PixelRect& rect) {
        const PixelRect wanted = rect.meet(visible).meet(under.area());
        if (wanted.empty()) return;
        const int firstColumn = wanted.left / under.width;
        const int firstRow = (wanted.top - under.top) / under.height;
        for (int column = firstColumn; under.tileLeft(column) < wanted.right; ++column) {
            for (int row = firstRow; under.tileTop(row) < wanted.bottom; ++row) {
                const int x = under.tileLeft(column), y = under.tileTop(row);
                const PixelRect part =
                    wanted.meet({x, y, x + under.width, y + under.height}).shifted(-x, -y);
                blitOpaque(static_cast<float>(part.left), static_cast<float>(part.top),
                           static_cast<float>(part.right), static_cast<float>(part.bottom),
                           x + part.left, y + part.top);
            }
        }
    };
    // Where the layer over it does not reach, all of this one shows.
    forEachPartOutside(under.area(), cover.area(), drawOver);
    for (int column = 0; column < cover.columns; ++column) {
        for (int row = 0; row < cover.rows; ++row) {
            const int x = cover.tileLeft(column), y = cover.tileTop(row);
            if (PixelRect{x, y, x + cover.width, y + cover.height}.meet(visible).empty()) continue;
            for (const PixelRect& through : over.showThrough_) drawOver(through.shifted(x, y));
        }
    }
}
