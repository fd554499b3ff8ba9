/*
 * Draws a set of pictures onto one sheet, each over a checkerboard with its name and size beneath,
 * and saves it as a PNG. A first pass places the cells in rows and finds the sheet's height, which
 * must be known before the canvas can be made; a second pass draws each cell from back to front.
 */
#include "tools/contentgen/ContactSheet.h"

#include "tools/contentgen/ImageFiles.h"
#include "tools/contentgen/Paint.h"

#include <algorithm>

namespace {

constexpr int kSheetWidth = 1700;
constexpr int kMargin = 16;
// Holds the two caption lines, whose baselines are 13 and 26 below the picture.
constexpr int kCaption = 30;
const Font kCaptionFont{kFontFamily, false, 11};

// Points into the caller's entries, which must outlive the cells. w can be wider than the scaled
// picture.
struct Cell {
    const SheetEntry* entry;
    double scale;
    int x, y, w, h;
};

// The order matters: a labelled picture is doubled even if it is 640 wide or more, which leaves
// room to read its labels.
double scaleFor(const SheetEntry& entry) {
    const int w = cairo_image_surface_get_width(entry.image);
    const int h = cairo_image_surface_get_height(entry.image);
    if (!entry.labels.empty()) return 2;
    if (std::max(w, h) <= 80) return 2;
    if (w >= 640) return 0.5;
    return 1;
}

// Fills rows from left to right. Cells of the minimum width 120 advance x by 136, so twelve fit on
// a row before the next would pass 1700. With no entries the height is still 62, from the margins
// and one caption.
std::vector<Cell> layOut(const std::vector<SheetEntry>& entries, int& sheetHeight) {
    Canvas scratch(1, 1);
    std::vector<Cell> cells;
    int x = kMargin, y = kMargin, rowHeight = 0;
    for (const SheetEntry& entry : entries) {
        const double scale = scaleFor(entry);
        const int w =
            std::max(120, static_cast<int>(cairo_image_surface_get_width(entry.image) * scale));
        const int h = static_cast<int>(cairo_image_surface_get_height(entry.image) * scale);
        // The second condition lets a picture too wide for the sheet stay on a row of its own
        // instead of leaving an empty row above it.
        if (x + w + kMargin > kSheetWidth && x > kMargin) {
            x = kMargin;
            y += rowHeight + kCaption + kMargin;
            rowHeight = 0;
        }
        cells.push_back({&entry, scale, x, y, w, h});
        x += w + kMargin;
        rowHeight = std::max(rowHeight, h);
    }
    sheetHeight = y + rowHeight + kCaption + kMargin;
    return cells;
}

void drawChecker(cairo_t* cr, const Cell& cell) {
    // Measured again because cell.w may have been widened for the caption; the checks belong only
    // behind the picture, where they show its transparency.
    const int iw = static_cast<int>(cairo_image_surface_get_width(cell.entry->image) * cell.scale);
    for (int cy = 0; cy < cell.h; cy += 8) {
        for (int cx = 0; cx < iw; cx += 8) {
            setColor(cr, ((cx + cy) / 8) % 2 ? rgb(0x3a3f47) : rgb(0x2c3038));
            // Tiles at the right and bottom edges are cut to the picture's size.
            cairo_rectangle(cr, cell.x + cx, cell.y + cy, std::min(8, iw - cx),
                            std::min(8, cell.h - cy));
            cairo_fill(cr);
        }
    }
}

void drawLabels(cairo_t* cr, const Cell& cell) {
    const Font font{kFontFamily, false, 8};
    for (const SheetLabel& label : cell.entry->labels) {
        // Box corners are in picture pixels and are scaled by hand, since the sheet's transform is
        // back in place by now. That keeps lines and text the same size at any scale.
        const double x = cell.x + label.box.x1 * cell.scale;
        const double y = cell.y + label.box.y1 * cell.scale;
        // The half-pixel shift puts a line of width 1 squarely on one row or column of pixels, and
        // the 1 taken off keeps it inside the box.
        cairo_rectangle(cr, x + 0.5, y + 0.5, label.box.width() * cell.scale - 1,
                        label.box.height() * cell.scale - 1);
        setColor(cr, rgb(0x40ff70, 0.9));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_new_path(cr);
        textPath(cr, label.text.c_str(), font, x + 1, y - 2);
        setColor(cr, rgb(0x000000, 0.8));
        cairo_set_line_width(cr, 2.5);
        // Keeps the text's path, so that the light fill below lands on top of this dark outline.
        cairo_stroke_preserve(cr);
        setColor(cr, rgb(0xffff80));
        cairo_fill(cr);
    }
}

} // namespace

bool writeContactSheet(const std::vector<SheetEntry>& entries, const std::string& path) {
    int height = 0;
    const std::vector<Cell> cells = layOut(entries, height);
    Canvas sheet(kSheetWidth, height);
    cairo_t* cr = sheet.cr();
    setColor(cr, rgb(0x1b1e23));
    cairo_paint(cr);
    for (const Cell& cell : cells) {
        drawChecker(cr, cell);
        // Limits the shift, scale and picture source to this one cell; the labels and caption are
        // drawn in sheet coordinates.
        cairo_save(cr);
        cairo_translate(cr, cell.x, cell.y);
        cairo_scale(cr, cell.scale, cell.scale);
        cairo_set_source_surface(cr, cell.entry->image, 0, 0);
        // The filter belongs to the current source, so it has to be set after the source is.
        // Nearest keeps enlarged pixels sharp, while reduced pictures are smoothed.
        cairo_pattern_set_filter(cairo_get_source(cr),
                                 cell.scale > 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        drawLabels(cr, cell);
        const int iw = cairo_image_surface_get_width(cell.entry->image);
        const int ih = cairo_image_surface_get_height(cell.entry->image);
        const std::string size = std::to_string(iw) + " x " + std::to_string(ih);
        // Both lines gather in one path, which the single fill below paints.
        textPath(cr, cell.entry->name.c_str(), kCaptionFont, cell.x, cell.y + cell.h + 13);
        textPath(cr, size.c_str(), kCaptionFont, cell.x, cell.y + cell.h + 26);
        setColor(cr, rgb(0xe8e8e8));
        cairo_fill(cr);
    }
    return writePng(sheet, path);
}
