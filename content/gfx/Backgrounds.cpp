// The scrolling background tiles: 256 x 256, seamless in both directions. Noise repeats with
// the tile, and every drawn shape is drawn again one tile over where it crosses an edge.
#include "content/Content.h"
#include "content/Palette.h"
#include "tools/contentgen/Noise.h"
#include "tools/contentgen/Random.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

// Paints five background tiles, each as a job of its own that builds one canvas and hands it to
// the output. The ground colour of a tile comes pixel by pixel from repeating noise, and the
// jungle and sea floor then add scattered shapes on top. Seeds are fixed and each maker keeps its
// own canvas and random source, so the makers share no state. Anything added must repeat after 256
// pixels, or a seam will show.
constexpr int kTile = 256;
constexpr int kPeriod = 4;

// Noise of `period` lattice cells across the tile.
double noiseAt(int x, int y, int octaves, std::uint32_t seed, int period = kPeriod) {
    // Scales pixels to lattice cells: with period 4, x 256 would land on 4, where the lattice
    // starts again at 0. The same period goes into the scaling and the call; if they differed, the
    // edges would not meet.
    return tileFbm(x * period / double(kTile), y * period / double(kTile), period, octaves, seed);
}

// Gives 0 up to edge0, 1 from edge1 and an S-curve between: with edges 0.3 and 0.75, x 0.525 gives
// 0.5. The edges must differ, or this divides by zero.
double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Draws a shape nine times, shifted by a tile each way, so that it wraps across the edges.
void wrapped(cairo_t* cr, const std::function<void()>& draw) {
    // draw runs nine times and must make the same shape each time. Callers take their random
    // numbers beforehand; drawn inside, they would differ per copy and break the match at the
    // edges.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            cairo_save(cr);
            cairo_translate(cr, dx * kTile, dy * kTile);
            draw();
            cairo_restore(cr);
        }
    }
}

void leaf(cairo_t* cr, double x, double y, double angle, double length, Color light, Color dark) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -length * 0.35, length * 0.7, -length * 0.3, length, 0);
    cairo_curve_to(cr, length * 0.7, length * 0.3, length * 0.3, length * 0.35, 0, 0);
    // The gradient is set in the leaf's own turned frame, so its light side turns with the leaf.
    fillLinear(cr, 0, -length * 0.3, light, 0, length * 0.3, dark);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, length * 0.9, 0);
    setColor(cr, withAlpha(dark, 0.7));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

bool makeJungle(Output& out) {
    Canvas canvas(kTile, kTile);
    canvas.paintPixels([](int x, int y) {
        const double n = noiseAt(x, y, 5, 101);
        return mix(palette::kJungleDark, palette::kJungle, smoothstep(0.3, 0.75, n));
    });
    cairo_t* cr = canvas.cr();
    Random random(5);
    for (int cluster = 0; cluster < 70; ++cluster) {
        const double x = random.range(0, kTile), y = random.range(0, kTile);
        const double size = random.range(10, 22);
        const double turn = random.range(0, 2 * std::numbers::pi);
        const double shade = random.range(0.6, 1.1);
        wrapped(cr, [&] {
            paintGlow(cr, x, y, size * 1.6, rgb(0x000000, 0.35));
            for (int i = 0; i < 6; ++i)
                leaf(cr, x, y, turn + i * std::numbers::pi / 3, size,
                     scaled(palette::kJungleLight, shade), scaled(palette::kJungle, shade * 0.8));
        });
    }
    return out.picture("gfx/jungle.tga", canvas);
}

bool makeSeaFloor(Output& out) {
    Canvas canvas(kTile, kTile);
    canvas.paintPixels([](int x, int y) {
        const double n = noiseAt(x, y, 5, 202);
        // The ripple has a wavelength of 32 pixels, and 256 / 32 is 8 whole waves, so it closes at
        // the tile's edge. The noise bends the lines by up to about 12 pixels.
        const double ripple = 0.5 + 0.5 * std::sin((y + 12 * n) * 2 * std::numbers::pi / 32);
        return mix(palette::kSeaDeep, rgb(0x204c56), n * 0.8 + ripple * 0.2);
    });
    cairo_t* cr = canvas.cr();
    Random random(9);
    for (int i = 0; i < 26; ++i) {
        const double x = random.range(0, kTile), y = random.range(0, kTile);
        const double rx = random.range(6, 20), ry = rx * random.range(0.6, 0.9);
        wrapped(cr, [&] {
            ellipsePath(cr, x + 3, y + 4, rx, ry);
            setColor(cr, rgb(0x000000, 0.3));
            cairo_fill(cr);
            ellipsePath(cr, x, y, rx, ry);
            fillRadial(cr, x - rx / 3, y - ry / 3, rx * 1.4, rgb(0x4a6470), rgb(0x0e2232));
            cairo_new_path(cr);
        });
    }
    for (int i = 0; i < 14; ++i) {
        const double x = random.range(0, kTile), y = random.range(0, kTile);
        wrapped(cr, [&] {
            for (int blade = 0; blade < 4; ++blade) {
                cairo_move_to(cr, x, y);
                cairo_curve_to(cr, x - 6 + blade * 4, y - 8, x + 6 - blade * 3, y - 16,
                               x - 4 + blade * 3, y - 24);
            }
            setColor(cr, rgb(0x2a7048, 0.8));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        });
    }
    return out.picture("gfx/marine.tga", canvas);
}

// Bright lines where the noise crosses its middle.
double causticLine(double n) {
    // Peaks at 1 for n 0.5 and falls off fast: n 0.6 gives 0.8 to the eighth power, about 0.17.
    // The high power keeps the lines thin.
    return std::pow(1 - std::abs(2 * n - 1), 8);
}

// Two webs of caustic lines at unrelated scales, so that the light lies evenly over the tile
// and nothing in it lines up from one tile to the next.
bool makeWater(Output& out) {
    Canvas canvas(kTile, kTile);
    canvas.paintPixels([](int x, int y) {
        // Lattices of 5 and 7 cells have no common divisor, so the two webs fall in step only once
        // per tile. The brighter web wins at each pixel.
        const double caustic = std::max(causticLine(noiseAt(x, y, 3, 313, 5)),
                                        0.8 * causticLine(noiseAt(x, y, 3, 317, 7)));
        const Color color = mix(palette::kSea, palette::kSeaLight, caustic);
        // Opacity runs from 0.14 to 0.44, so the floor shows through and the bright lines cover it
        // most.
        return withAlpha(color, 0.14 + 0.3 * caustic);
    });
    return out.picture("gfx/water.tga", canvas);
}

bool makeVolcano(Output& out) {
    Canvas canvas(kTile, kTile);
    canvas.paintPixels([](int x, int y) {
        const double crack = std::abs(2 * noiseAt(x, y, 4, 404) - 1);
        const double grain = noiseAt(x, y, 6, 405);
        Color rock = mix(palette::kRock, palette::kRockLight, smoothstep(0.35, 0.8, grain));
        // Rock edges scorched by the lava below.
        rock = mix(rgb(0x5a1606), rock, smoothstep(0.03, 0.12, crack));
        // Cracks lie where the noise crosses its middle. Below 0.015 the rock is fully clear, from
        // 0.04 fully solid; the scorched tint reaches on to 0.12, so the solid rim still shows it.
        return withAlpha(rock, smoothstep(0.015, 0.04, crack));
    });
    return out.picture("gfx/volcano.tga", canvas);
}

bool makeLava(Output& out) {
    Canvas canvas(kTile, kTile);
    canvas.paintPixels([](int x, int y) {
        const double n = noiseAt(x, y, 5, 505);
        const double flow = noiseAt(x, y, 3, 506);
        const Color hot = mix(palette::kLava, palette::kLavaHot, std::pow(n, 1.5) * 1.4);
        // A second, coarser noise darkens patches by at most 0.7, so some of the glow remains even
        // in the coolest spots.
        return mix(hot, rgb(0x5a1004), smoothstep(0.55, 0.8, flow) * 0.7);
    });
    return out.picture("gfx/lava.tga", canvas);
}

} // namespace

void addBackgroundJobs(Jobs& jobs) {
    jobs.push_back({"jungle tile", 2, makeJungle});
    jobs.push_back({"sea floor tile", 2, makeSeaFloor});
    jobs.push_back({"water tile", 1, makeWater});
    jobs.push_back({"volcano tile", 1, makeVolcano});
    jobs.push_back({"lava tile", 1, makeLava});
}
