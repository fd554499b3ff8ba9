/*
 * Draws a replay's story as a PNG: a band of coloured level blocks, a grid of minutes, the energy
 * curve beneath and a red mark for each death. One horizontal scale, from frames to pixels, is
 * shared by all of these, so things at the same frame line up. The parts are painted in order onto
 * one cairo image, later ones over earlier ones, and the image is written out at the end.
 */
#include "tools/replay/Timeline.h"

#include <algorithm>
#include <array>
#include <cairo.h>
#include <memory>

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 300;
constexpr double kLeft = 40;
constexpr double kRight = kWidth - 20;
constexpr double kBandTop = 56;
constexpr double kBandHeight = 26;
constexpr double kCurveTop = 100;
constexpr double kCurveBottom = 250;
// At 14 ms a frame, about 4285.7 frames; kept as a fraction so that the minute lines do not drift.
constexpr double kFramesAMinute = 60000.0 / 14;

struct Colour {
    double r, g, b;
};

// The levels take these in turn; the frames after the last level are grey.
constexpr std::array kLevelColours{
    Colour{0.24, 0.52, 0.78}, Colour{0.30, 0.66, 0.42}, Colour{0.80, 0.62, 0.22},
    Colour{0.62, 0.38, 0.74}, Colour{0.20, 0.64, 0.66}, Colour{0.78, 0.42, 0.30},
};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Holds a reference to the story, which has to outlive it. surface_ is declared before cr_ because
// members are built in that order and the context is created on the surface.
class Picture {
public:
    // At least one frame, since x() divides by frames_.
    Picture(const ReplayStory& story)
        : story_(story), frames_(std::max<double>(story.frames, 1)),
          surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight),
                   cairo_surface_destroy),
          cr_(cairo_create(surface_.get()), cairo_destroy) {}

    bool draw(const std::string& caption, const std::string& path) {
        cairo_t* cr = cr_.get();
        cairo_set_source_rgb(cr, 0.08, 0.09, 0.12);
        cairo_paint(cr);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 16);
        text(kLeft, 30, caption, {0.95, 0.95, 0.9});
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 11);
        levels();
        minutes();
        energy();
        deaths();
        // Finishes pending drawing before the pixels are read for the file.
        cairo_surface_flush(surface_.get());
        return cairo_surface_write_to_png(surface_.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
    }

private:
    // Maps 0 to the left edge (40) and the last frame to the right (940): frame 4500 of 9000 lands
    // at 490.
    double x(double frame) const { return kLeft + (kRight - kLeft) * frame / frames_; }

    void text(double atX, double atY, const std::string& s, Colour c) {
        cairo_set_source_rgb(cr_.get(), c.r, c.g, c.b);
        cairo_move_to(cr_.get(), atX, atY);
        cairo_show_text(cr_.get(), s.c_str());
    }

    void levels() {
        cairo_t* cr = cr_.get();
        for (std::size_t i = 0; i < story_.levels.size(); ++i) {
            const LevelFigures& level = story_.levels[i];
            // Frames count from 1 here, so a level with firstFrame 1 and 100 frames spans x(0) to
            // x(100), and one starting at 101 joins it without a gap.
            const double from = x(level.firstFrame - 1);
            const double to = x(level.firstFrame - 1 + static_cast<double>(level.frames));
            const Colour c =
                level.level < 0 ? Colour{0.4, 0.4, 0.4} : kLevelColours[i % kLevelColours.size()];
            cairo_set_source_rgb(cr, c.r, c.g, c.b);
            // At least a pixel wide, so that a very short level still shows.
            cairo_rectangle(cr, from, kBandTop, std::max(to - from, 1.0), kBandHeight);
            cairo_fill(cr);
            const std::string name = level.level < 0 ? "end" : std::to_string(level.level);
            cairo_text_extents_t extents;
            cairo_text_extents(cr, name.c_str(), &extents);
            // The number is left out unless it fits with two pixels to spare on each side; extents
            // are measured in the font draw() has set.
            if (extents.width + 4 < to - from) {
                text((from + to - extents.width) / 2, kBandTop + 17, name, {1, 1, 1});
            }
        }
    }

    void minutes() {
        cairo_t* cr = cr_.get();
        cairo_set_line_width(cr, 1);
        // Minute 0 gets a line too: 9000 frames give lines at 0, 1 and 2 minutes.
        for (int minute = 0; minute * kFramesAMinute <= frames_; ++minute) {
            const double at = x(minute * kFramesAMinute);
            cairo_set_source_rgb(cr, 0.25, 0.27, 0.32);
            cairo_move_to(cr, at + 0.5, kCurveTop);
            cairo_line_to(cr, at + 0.5, kCurveBottom);
            cairo_stroke(cr);
            text(at - 3, kCurveBottom + 16, std::to_string(minute) + "'", {0.6, 0.62, 0.7});
        }
        text(kLeft - 34, kCurveTop + 10, "energy", {0.6, 0.62, 0.7});
    }

    void energy() {
        // The code below reads the largest sample and size() - 1, neither of which exists for an
        // empty list.
        if (story_.energy.empty()) return;
        // The scale reaches at least 100, so a game with little energy is not stretched to full
        // height.
        cairo_t* cr = cr_.get();
        const float most =
            std::max(100.0f, *std::max_element(story_.energy.begin(), story_.energy.end()));
        // With a top of 100, energy 50 lies at 250 - 150 * 0.5 = 175; negative energy is drawn on
        // the baseline.
        auto y = [&](float e) {
            return kCurveBottom - (kCurveBottom - kCurveTop) * std::max(e, 0.0f) / most;
        };
        // Starts and ends on the baseline, so that the closed path encloses the area under the
        // curve.
        cairo_move_to(cr, x(0), kCurveBottom);
        for (std::size_t i = 0; i < story_.energy.size(); ++i) {
            cairo_line_to(cr, x(static_cast<double>(i * ReplayStory::kEnergyEvery)),
                          y(story_.energy[i]));
        }
        cairo_line_to(
            cr, x(static_cast<double>((story_.energy.size() - 1) * ReplayStory::kEnergyEvery)),
            kCurveBottom);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.35, 0.85, 0.55, 0.35);
        // Keeps the path, which the stroke below needs for the outline.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.45, 0.95, 0.6);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }

    void deaths() {
        cairo_t* cr = cr_.get();
        for (const std::uint32_t frame : story_.deathFrames) {
            const double at = x(frame);
            cairo_set_source_rgb(cr, 0.95, 0.3, 0.25);
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, at, kBandTop - 4);
            cairo_line_to(cr, at, kCurveBottom);
            cairo_stroke(cr);
            // The stroke has cleared the path, so the arc starts afresh; its dot spans 44 to 52
            // and sits on the top end of the line.
            cairo_arc(cr, at, kBandTop - 8, 4, 0, 6.2832);
            cairo_fill(cr);
        }
    }

    const ReplayStory& story_;
    double frames_;
    Surface surface_;
    Context cr_;
};

} // namespace

bool drawTimeline(const ReplayStory& story, const std::string& caption, const std::string& path,
                  std::string& error) {
    Picture picture(story);
    if (picture.draw(caption, path)) return true;
    // error is written on failure alone; after a success it keeps what it held.
    error = path + ": cannot be written";
    return false;
}
