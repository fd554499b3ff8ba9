#pragma once
// Where the generated files go: the data folder, plus what the contact sheet will show.
// Jobs on several threads write through one Output.
#include "tools/contentgen/Canvas.h"
#include "tools/contentgen/Sound.h"
#include "tools/contentgen/Text.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

// A rectangle outlined and named on the contact sheet.
struct SheetLabel {
    Box box;
    std::string text;
};

struct SheetEntry {
    std::string name;
    cairo_surface_t* image;
    std::vector<SheetLabel> labels;
};

class Output {
public:
    explicit Output(std::filesystem::path dataFolder);
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Names are relative to the data folder with forward slashes; the extension picks the
    // format (.tga, .bmp, .jpg, .png; .wav, .ogg).
    bool picture(const std::string& name, const Canvas& canvas,
                 std::vector<SheetLabel> labels = {});
    // A copy of a picture for the help page, as PNG; left off the contact sheet.
    bool helpPicture(const std::string& name, const Canvas& canvas);
    bool sound(const std::string& name, const Sound& sound, float oggQuality = 0.4f);
    bool text(const std::string& name, const std::string& text);

    // The pictures written so far, in name order.
    std::vector<SheetEntry> sheetEntries() const;

private:
    std::filesystem::path pathFor(const std::string& name) const;

    std::filesystem::path dataFolder_;
    mutable std::mutex mutex_;
    std::vector<SheetEntry> sheet_;
};
