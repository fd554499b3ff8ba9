/*
 * Collects the sprites of a data folder, measures each over three prepared grounds and formats the
 * results. loadContentPictures fills the grounds and then the subjects, shots before aliens;
 * measureContent makes one row per subject in that order, and contrastTable prints the rows. The
 * order comes from the fixed tables here and not from the folder, which is what lets the rows of
 * two folders be paired by position.
 */
#include "tools/contrast/ContentContrast.h"

#include "engine/system/KIniFile.h"

#include <cstdio>

namespace {

// The hit box is kept apart from the source rectangle because the two can differ: the missile's
// picture is 9 by 28 but its box is 9 by 20.
struct ShotLook {
    const char* name;
    Rect source; // in the effects sheet
    Blend blend;
    float opacity;
    Extent hitBox; // empty for the harmless ones
};

// How the game draws each enemy shot type: its sheet rectangle, blending and opacity (the
// fireball at the flame's opacity, the wreck half faded, the shock ring as faint as drawn),
// and the size of the box it hits with.
constexpr ShotLook kShots[] = {
    {"shot 1", {142, 363, 153, 374}, Blend::additive, 1, {11, 11}},
    {"shot 2 (worm spit)", {72, 376, 78, 383}, Blend::additive, 1, {6, 7}},
    {"shot 3 (spins)", {183, 300, 205, 322}, Blend::additive, 1, {22, 22}},
    {"shot 4", {162, 283, 177, 297}, Blend::additive, 1, {15, 14}},
    {"shot 5 (spins)", {134, 418, 148, 434}, Blend::additive, 1, {14, 16}},
    {"shot 6 (missile)", {158, 382, 167, 410}, Blend::additive, 1, {9, 20}},
    {"shot 7", {163, 362, 169, 369}, Blend::additive, 1, {6, 7}},
    {"shot 8 (egg)", {119, 211, 134, 235}, Blend::normal, 1, {15, 24}},
    {"shot 9 (seeker spore)", {59, 313, 72, 326}, Blend::additive, 1, {13, 13}},
    {"shot 10 (mortar)", {42, 97, 57, 112}, Blend::additive, 1, {15, 15}},
    {"shot 11 (shock ring, harmless)", {21, 304, 42, 328}, Blend::additive, 0.2f, {}},
    {"shot 12 (fireball)", {118, 76, 157, 117}, Blend::additive, 0.75f, {35, 37}},
    {"shot 13 (wreck, harmless)", {229, 192, 337, 321}, Blend::normal, 0.5f, {}},
    {"shot 14", {63, 259, 80, 276}, Blend::normal, 1, {15, 18}},
};

// The two numbers lead to different ini keys: kind 2 takes its description from SP2 and its file
// name from A10.
struct AlienLook {
    int kind;
    int picture; // its first picture number in the sprite list
    float opacity;
};

// The phased-out phaser (kind 19) pulses between 5 % and 25 % opacity: measured at its
// brightest.
constexpr AlienLook kAliens[] = {
    {2, 10, 1},  {3, 11, 1},  {4, 12, 1},  {5, 13, 1},      {6, 7, 1},   {7, 3, 1},   {8, 15, 1},
    {9, 16, 1},  {10, 14, 1}, {11, 1, 1},  {12, 17, 1},     {13, 20, 1}, {14, 18, 1}, {15, 19, 1},
    {16, 22, 1}, {17, 27, 1}, {18, 25, 1}, {19, 26, 0.25f}, {20, 29, 1}, {21, 32, 1}, {22, 33, 1},
};
// Must match the faded row in kAliens: the loader compares with it to clear mustRead.
constexpr int kPhasedKind = 19;

// The volcano's lava pulses between 70 % and 90 % brightness under the rock.
constexpr float kLavaBrightness = 0.8f;

// Sets the error only on failure, so a chain of calls joined with || stops at the first unreadable
// file and reports that one.
bool load(const std::string& path, Image& image, std::string& error) {
    if (loadImage(path, image)) return true;
    error = "cannot read " + path;
    return false;
}

// A false result from getString becomes an empty string, which the callers test for.
std::string iniString(const KIniFile& ini, const char* section, const std::string& key) {
    char value[KIniFile::kPathSize];
    return ini.getString(section, key.c_str(), value, sizeof value) ? value : "";
}

// One decimal place: 4.56 becomes "4.6".
std::string cell(double ratio) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", ratio);
    return text;
}

} // namespace

// The pictures are filled step by step, so after a false result they may be partly loaded and
// should not be measured.
bool loadContentPictures(const std::string& dataFolder, ContentPictures& pictures,
                         std::string& error) {
    const std::string gfx = dataFolder + "/gfx/";
    Image marine, water, volcano, lava, sheet;
    if (!load(gfx + "jungle.tga", pictures.grounds[0], error) ||
        !load(gfx + "marine.tga", marine, error) || !load(gfx + "water.tga", water, error) ||
        !load(gfx + "volcano.tga", volcano, error) || !load(gfx + "lava.tga", lava, error) ||
        !load(gfx + "weapons.tga", sheet, error))
        return false;
    // With no layer and full brightness the colours stay as they are, but every pixel becomes
    // opaque like those of the other grounds.
    pictures.grounds[0] = layered(pictures.grounds[0], 1, {});
    pictures.grounds[1] = layered(marine, 1, water);
    // The lava is the base here and the rock the layer, so the lava shows where the rock's alpha
    // is low.
    pictures.grounds[2] = layered(lava, kLavaBrightness, volcano);

    pictures.subjects.clear();
    // An empty hit box is what marks a shot as harmless: shots 11 and 13 get mustRead false
    // through the width test.
    for (const ShotLook& shot : kShots)
        pictures.subjects.push_back({shot.name,
                                     {crop(sheet, shot.source), shot.blend, shot.opacity},
                                     shot.hitBox.width > 0,
                                     shot.hitBox});

    const std::string sprites = dataFolder + "/sprites/";
    KIniFile ini;
    if (!ini.open((sprites + "sprites.ini").c_str())) {
        error = "cannot read " + sprites + "sprites.ini";
        return false;
    }
    for (const AlienLook& alien : kAliens) {
        const std::string file = iniString(ini, "ALIENSGFX", "A" + std::to_string(alien.picture));
        Image picture;
        // load writes its own message, so only an empty file name needs one here. Testing for it
        // first also avoids trying to read the folder itself as a picture.
        if (file.empty() || !load(sprites + file, picture, error)) {
            if (file.empty())
                error = "sprites.ini names no picture A" + std::to_string(alien.picture);
            return false;
        }
        const std::string kind = std::to_string(alien.kind);
        const std::string description = iniString(ini, "SPRITES", "SP" + kind);
        // The picture is moved, since it is not used again. Without a description the name is just
        // "alien 7".
        pictures.subjects.push_back(
            {"alien " + kind + (description.empty() ? "" : " (" + description + ")"),
             {std::move(picture), Blend::normal, alien.opacity},
             alien.kind != kPhasedKind,
             {}});
    }
    return true;
}

std::vector<ContrastRow> measureContent(const ContentPictures& pictures) {
    std::vector<ContrastRow> rows;
    for (const Subject& subject : pictures.subjects) {
        ContrastRow row{subject.name, subject.mustRead, {}};
        for (int b = 0; b < kBackgrounds; ++b)
            row.figures[static_cast<std::size_t>(b)] =
                measureContrast(pictures.grounds[static_cast<std::size_t>(b)], subject.sprite);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string contrastTable(const std::vector<ContrastRow>& rows,
                          const std::optional<std::vector<ContrastRow>>& earlier) {
    std::string table = "| Sprite |";
    for (const char* name : kBackgroundNames) table += std::string(" ") + name + " |";
    // One column for the name and one for each of the three backgrounds; a change to kBackgrounds
    // needs a change here.
    table += "\n|---|---|---|---|\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        table += "| " + rows[i].name + " |";
        for (std::size_t b = 0; b < kBackgrounds; ++b) {
            std::string value = cell(rows[i].figures[b].low);
            // An earlier 2.1 and a new 3.4 read "2.1 → 3.4"; rows past the end of the earlier list
            // show the new figure alone.
            if (earlier && i < earlier->size())
                value = cell((*earlier)[i].figures[b].low) + " → " + value;
            table += " " + value + " |";
        }
        table += "\n";
    }
    return table;
}
