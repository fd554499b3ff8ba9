#pragma once
// The contrast of every enemy shot and every alien kind of a data folder over each of the
// three backgrounds, as the game draws them.
#include "tools/contrast/Contrast.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

inline constexpr int kBackgrounds = 3; // jungle, sea, volcano
inline constexpr const char* kBackgroundNames[kBackgrounds] = {"jungle", "sea", "volcano"};

struct Subject {
    std::string name;
    Sprite sprite;
    // Harmless shots (the shock ring, the wreck) and the phaser while phased out are meant to
    // be faint: they are measured, but no floor applies to them.
    bool mustRead = true;
    // The box a shot hits with; none for aliens and harmless shots.
    Extent hitBox;
};

struct ContentPictures {
    std::array<Image, kBackgrounds> grounds;
    std::vector<Subject> subjects;
};

// Reads the backgrounds, the effects sheet and the alien pictures of the folder; on failure
// names the file that could not be read.
bool loadContentPictures(const std::string& dataFolder, ContentPictures& pictures,
                         std::string& error);

struct ContrastRow {
    std::string name;
    bool mustRead = true;
    std::array<ContrastFigure, kBackgrounds> figures;
};

std::vector<ContrastRow> measureContent(const ContentPictures& pictures);

// A Markdown table of the rows' low figures; with earlier rows of the same subjects, each
// cell reads "earlier → now".
std::string contrastTable(const std::vector<ContrastRow>& rows,
                          const std::optional<std::vector<ContrastRow>>& earlier);
