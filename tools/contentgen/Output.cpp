/*
 * Writes generated pictures, sounds and texts under one data folder, choosing the encoder from the
 * file extension and reporting failures on stderr as well as through the return value. Each
 * picture that was written is also copied into a list for the contact sheet. That list is the only
 * state changed after construction and is guarded by the mutex, while encoding runs outside the
 * lock so that jobs can write in parallel. Two jobs must therefore not write the same name at
 * once.
 */
#include "tools/contentgen/Output.h"

#include "tools/contentgen/AudioFiles.h"
#include "tools/contentgen/ImageFiles.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {

bool endsWith(const std::string& text, const char* suffix) {
    const std::string tail(suffix);
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the suffix. Case matters: ".PNG" does not match ".png".
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The caller owns the returned surface; in this class it passes to a SheetEntry and is released by
// the destructor.
cairo_surface_t* copyOf(const Canvas& canvas) {
    cairo_surface_t* copy =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, canvas.width(), canvas.height());
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, canvas.surface(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return copy;
}

} // namespace

Output::Output(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

Output::~Output() {
    for (SheetEntry& entry : sheet_) cairo_surface_destroy(entry.image);
}

std::filesystem::path Output::pathFor(const std::string& name) const {
    const std::filesystem::path path = dataFolder_ / name;
    std::error_code error;
    // A folder that already exists is no error. A real failure is ignored here and shows up when
    // the file cannot be opened.
    std::filesystem::create_directories(path.parent_path(), error);
    return path;
}

bool Output::picture(const std::string& name, const Canvas& canvas,
                     std::vector<SheetLabel> labels) {
    if (!canvas.valid()) {
        std::fprintf(stderr, "contentgen: drawing %s failed\n", name.c_str());
        return false;
    }
    const std::string path = pathFor(name).string();
    // Stays false for an unknown extension, which is then reported like a failed write.
    bool written = false;
    if (endsWith(name, ".tga"))
        written = writeTga(canvas, path);
    else if (endsWith(name, ".bmp"))
        written = writeBmp(canvas, path);
    else if (endsWith(name, ".jpg"))
        written = writeJpeg(canvas, path);
    else if (endsWith(name, ".png"))
        written = writePng(canvas, path);
    if (!written) {
        std::fprintf(stderr, "contentgen: cannot write %s\n", path.c_str());
        return false;
    }
    std::lock_guard lock(mutex_);
    // The entry needs its own image, since it may outlive the canvas.
    sheet_.push_back({name, copyOf(canvas), std::move(labels)});
    return true;
}

bool Output::helpPicture(const std::string& name, const Canvas& canvas) {
    const std::string path = pathFor("help/" + name).string();
    const bool written = writePng(canvas, path);
    if (!written) std::fprintf(stderr, "contentgen: cannot write %s\n", path.c_str());
    return written;
}

bool Output::sound(const std::string& name, const Sound& sound, float oggQuality) {
    const std::string path = pathFor(name).string();
    bool written = false;
    if (endsWith(name, ".wav"))
        written = writeWav(sound, path);
    else if (endsWith(name, ".ogg"))
        written = writeOgg(sound, path, oggQuality);
    if (!written) std::fprintf(stderr, "contentgen: cannot write %s\n", path.c_str());
    return written;
}

bool Output::text(const std::string& name, const std::string& text) {
    std::ofstream file(pathFor(name), std::ios::binary);
    file << text;
    // Closing flushes the buffer, so the test below also catches late write errors, as well as a
    // failed open.
    file.close();
    if (!file) std::fprintf(stderr, "contentgen: cannot write %s\n", name.c_str());
    return static_cast<bool>(file);
}

std::vector<SheetEntry> Output::sheetEntries() const {
    std::lock_guard lock(mutex_);
    // Copies the entries but not their images: the surfaces still belong to this Output, so
    // callers must not destroy them or use them after it is gone.
    std::vector<SheetEntry> entries = sheet_;
    // Jobs finish in varying order; sorting by name makes the sheet the same on each run.
    std::sort(entries.begin(), entries.end(),
              [](const SheetEntry& a, const SheetEntry& b) { return a.name < b.name; });
    return entries;
}
