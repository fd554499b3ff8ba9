/*
 * Paints onto an in-memory Cairo image and saves it as a PNG. Both entry points open a canvas
 * whose origin is shifted to the playfield's top left corner, so record coordinates serve directly
 * for drawing and small negative ones fall in the margin. A level is drawn from a mended copy,
 * layer by layer in file order, and its legend follows in starting order with matching colours; a
 * dive path is drawn alone from a fixed start.
 */
#include "tools/leveltool/LevelPreview.h"

#include "game/level/LayerPath.h"
#include "game/level/LevelLimits.h"

#include <algorithm>
#include <array>
#include <cairo.h>
#include <cmath>
#include <memory>
#include <numbers>
#include <numeric>
#include <vector>

namespace {

constexpr int kLegendWidth = 380;
constexpr int kArrowSpacing = 40; // path points between two direction arrows
constexpr double kDiveStartX = 400;
constexpr double kDiveStartY = 100;

struct Colour {
    double r, g, b;
};

// Indexed by layer number modulo the array size, eight here, so layer 8 shares the colour of layer
// 0 in both the drawing and the legend.
constexpr std::array kLayerColours{
    Colour{1.0, 0.35, 0.35}, Colour{0.35, 0.8, 1.0},  Colour{1.0, 0.85, 0.3},
    Colour{0.6, 1.0, 0.45},  Colour{0.95, 0.5, 1.0},  Colour{1.0, 0.6, 0.2},
    Colour{0.4, 1.0, 0.85},  Colour{0.75, 0.75, 1.0},
};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

struct Canvas {
    Surface surface{nullptr, cairo_surface_destroy};
    Context cr{nullptr, cairo_destroy};
};

Canvas openCanvas() {
    Canvas canvas;
    canvas.surface.reset(cairo_image_surface_create(
        CAIRO_FORMAT_RGB24, kPlayfieldWidth + 2 * kPreviewMargin + kLegendWidth,
        kPlayfieldHeight + 2 * kPreviewMargin));
    canvas.cr.reset(cairo_create(canvas.surface.get()));
    cairo_t* cr = canvas.cr.get();
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.12);
    cairo_paint(cr);
    cairo_translate(cr, kPreviewMargin, kPreviewMargin);
    cairo_rectangle(cr, 0, 0, kPlayfieldWidth, kPlayfieldHeight);
    cairo_set_source_rgb(cr, 0.2, 0.26, 0.2);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);
    return canvas;
}

bool savePng(const Canvas& canvas, const std::string& pngPath, std::string& error) {
    cairo_surface_flush(canvas.surface.get());
    if (cairo_surface_write_to_png(canvas.surface.get(), pngPath.c_str()) == CAIRO_STATUS_SUCCESS) {
        return true;
    }
    error = pngPath + ": cannot be written";
    return false;
}

void setColour(cairo_t* cr, const Colour& c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

void text(cairo_t* cr, double x, double y, const std::string& s) {
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
}

// The path as a line with an arrow head every few points, a dot at its start and a bar at
// its end.
void drawPath(cairo_t* cr, const std::vector<PathPoint>& points, double dx, double dy) {
    if (points.empty()) return;
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, points[0].x + dx, points[0].y + dy);
    for (const PathPoint& p : points) cairo_line_to(cr, p.x + dx, p.y + dy);
    cairo_stroke(cr);
    // The direction comes from the point four steps back, which exists because n starts at 40: the
    // first head sits at points[40] and is aimed along the line from points[36]. Paths of 40
    // points or fewer get no head.
    for (std::size_t n = kArrowSpacing; n < points.size(); n += kArrowSpacing) {
        const PathPoint& from = points[n - 4];
        const PathPoint& to = points[n];
        const double angle = std::atan2(to.y - from.y, to.x - from.x);
        const double x = to.x + dx;
        const double y = to.y + dy;
        cairo_move_to(cr, x, y);
        // The back corners lie 10 units from the tip; for a path going right they sit about 9
        // behind it and 4 above and below.
        cairo_line_to(cr, x - 10 * std::cos(angle - 0.45), y - 10 * std::sin(angle - 0.45));
        cairo_line_to(cr, x - 10 * std::cos(angle + 0.45), y - 10 * std::sin(angle + 0.45));
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // The strokes and fills before this have emptied the current path, so the arc starts fresh and
    // no line joins it to the path's end.
    cairo_arc(cr, points.front().x + dx, points.front().y + dy, 5, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_rectangle(cr, points.back().x + dx - 4, points.back().y + dy - 4, 8, 8);
    cairo_stroke(cr);
}

void drawFormation(cairo_t* cr, const LevelLayer& layer) {
    cairo_set_line_width(cr, 1);
    cairo_set_font_size(cr, 10);
    for (const AlienRecord& a : layer.aliens) {
        // The same test as in the legend's count, so the boxes drawn and the number printed agree.
        if (a.kind <= 1 || a.active != 1) continue;
        cairo_rectangle(cr, a.homeX - a.width / 2, a.homeY - a.height / 2, a.width, a.height);
        cairo_stroke(cr);
        text(cr, a.homeX - a.width / 2 + 2, a.homeY + 4, std::to_string(a.kind));
    }
    cairo_set_font_size(cr, 13);
}

// Cairo takes UTF-8; a title may hold any bytes.
std::string printable(const char* title) {
    std::string out;
    // Invalid UTF-8 would put the context into an error state, and Cairo would then ignore all
    // later drawing. Bytes from 0x80 up turn into '?' whether char is signed or not.
    for (const char* c = title; *c; ++c) out += *c >= 0x20 && *c < 0x7f ? *c : '?';
    return out;
}

std::string startText(int trigger, int start) {
    // With start 520, a trigger of 500 gives frame 20; a trigger of 600 lies beyond the start and
    // gives 0 rather than -80.
    return "starts at frame " + std::to_string(std::max(0, start - trigger));
}

} // namespace

bool drawLevelPreview(const LevelFileRecord& stored, const std::string& pngPath,
                      std::string& error) {
    // The copy lives on the heap because a record takes over 200 KB, too much to put on the stack
    // lightly.
    auto level = std::make_unique<LevelFileRecord>(stored);
    mendLevelRecord(*level);
    const Canvas canvas = openCanvas();
    cairo_t* cr = canvas.cr.get();
    std::vector<int> order(static_cast<std::size_t>(level->layerCount));
    std::iota(order.begin(), order.end(), 0);
    for (const int i : order) {
        const LevelLayer& layer = level->layers[i];
        setColour(cr, kLayerColours[i % kLayerColours.size()]);
        const std::vector<PathPoint> points = derivePathPoints(layer);
        drawPath(cr, points, 0, 0);
        if (!points.empty())
            text(cr, points.front().x + 8, points.front().y - 6, std::to_string(i));
        drawFormation(cr, layer);
    }
    // Larger triggers start earlier.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        // The sort is stable, so layers with equal triggers keep their file order: triggers 100,
        // 300, 300 are listed as layers 1, 2, 0.
        return level->layers[a].trigger > level->layers[b].trigger;
    });
    // Past the right margin, where the extra width for the legend begins. Rows 18 apart from -65
    // on put a 32nd layer at 493.
    const double legendX = kPlayfieldWidth + kPreviewMargin;
    setColour(cr, {0.9, 0.9, 0.9});
    text(cr, legendX, -110, printable(level->title));
    text(cr, legendX, -90, "length " + std::to_string(level->levelLength) + ", layers by start:");
    double y = -65;
    for (const int i : order) {
        const LevelLayer& layer = level->layers[i];
        const int present = static_cast<int>(
            std::count_if(std::begin(layer.aliens), std::end(layer.aliens),
                          [](const AlienRecord& a) { return a.kind > 1 && a.active == 1; }));
        setColour(cr, kLayerColours[i % kLayerColours.size()]);
        text(cr, legendX, y,
             "layer " + std::to_string(i) + ": trigger " + std::to_string(layer.trigger) + ", " +
                 startText(layer.trigger, level->levelLength + kScrollStartLead) + ", " +
                 std::to_string(present) + " aliens");
        y += 18;
    }
    return savePng(canvas, pngPath, error);
}

bool drawPathPreview(const LevelLayer& path, const std::string& pngPath, std::string& error) {
    const Canvas canvas = openCanvas();
    cairo_t* cr = canvas.cr.get();
    const std::vector<PathPoint> points = derivePathPoints(path);
    setColour(cr, kLayerColours[0]);
    drawPath(cr, points, kDiveStartX, kDiveStartY);
    setColour(cr, {0.9, 0.9, 0.9});
    // The caption repeats the start as text, so it has to change together with kDiveStartX and
    // kDiveStartY.
    text(cr, kPlayfieldWidth + kPreviewMargin, -90,
         "dive from (400, 100): " + std::to_string(points.size()) + " points");
    return savePng(canvas, pngPath, error);
}
