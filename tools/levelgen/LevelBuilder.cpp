/*
 * Turns a level plan into a level record and a list of plans into the text of its level list.
 * buildLevel checks the plan's limits, clears the record and passes the waves in order to
 * buildLayer, which copies a wave's path into segments and fills its slots with aliens and gaps.
 * One FormationLayout serves the whole level, so a wave's places depend on the waves before it.
 * Failures come back as false with a reason, to which buildLevel adds the wave's number.
 */
#include "tools/levelgen/LevelBuilder.h"

#include "tools/levelgen/Entries.h"
#include "tools/levelgen/Formation.h"
#include "tools/leveltool/AlienDefaults.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int kGiant = 22;
// Where the largest alien is shown in a preview: the middle of its sweep along the top (its
// own behaviour starts it at (300, -300) and stops it with its top edge at 20).
constexpr Point kGiantPlace{400, 115};
// In a level with the largest alien the formation keeps below its sweep.
constexpr double kTop = 30;
// The largest alien is 190 high, so with its top edge at 20 it reaches down to 210; 215 leaves 5
// pixels before the first formation place.
constexpr double kTopBelowGiant = 215;

// Indexed by the value of Background, so the order here has to follow that enum.
constexpr const char* kMusicNames[] = {"jungle", "sea", "volcano"};

bool holdsGiant(const Wave& wave) {
    for (const int kind : wave.kinds)
        if (kind == kGiant) return true;
    return false;
}

// Hundredths of a pixel are plenty, and keep the laid-out sources readable.
double rounded(double v) {
    return std::round(v * 100) / 100;
}

PathSegment segmentOf(const Curve& c) {
    PathSegment s{};
    s.p0x = rounded(c.start.x);
    s.p0y = rounded(c.start.y);
    s.p1x = rounded(c.leave.x);
    s.p1y = rounded(c.leave.y);
    s.p2x = rounded(c.arrive.x);
    s.p2y = rounded(c.arrive.y);
    s.p3x = rounded(c.end.x);
    s.p3y = rounded(c.end.y);
    return s;
}

// Has to run before buildLayer uses the wave: that takes a remainder by kinds.size(), and its slot
// counter has no bound of its own.
bool checkWave(const Wave& wave, std::string& error) {
    if (wave.kinds.empty() || wave.count < 1) {
        error = "a wave without aliens";
        return false;
    }
    // An alien takes its own slot plus its gaps, the last one's gaps included: 8 aliens with 3
    // gaps fill 8 * 4 = 32 slots and pass, 9 would need 36.
    if (wave.count * (1 + wave.gaps) > kAliensPerLayer) {
        error = "more than 32 slots in a wave";
        return false;
    }
    // The largest alien ignores the path, so its layer draws the way it really comes in.
    if (holdsGiant(wave) != (wave.entry == Entry::descent) ||
        (holdsGiant(wave) && wave.count != 1)) {
        error = "kind 22 flies alone, and only it, in a descent wave";
        return false;
    }
    for (const int kind : wave.kinds) {
        if (kind < 2 || kind > kGiant) {
            error = "kind " + std::to_string(kind) + " is not an alien kind";
            return false;
        }
    }
    return true;
}

bool buildLayer(const Wave& wave, FormationLayout& formation, LevelLayer& layer,
                std::string& error) {
    if (!checkWave(wave, error)) return false;
    const Path path = entryPath(wave.entry, wave.side);
    if (path.size() > static_cast<std::size_t>(kMaxSegments)) {
        error = "an entry path of more than 10 curves";
        return false;
    }
    layer.segmentCount = static_cast<std::int32_t>(path.size());
    for (std::size_t k = 0; k < path.size(); ++k) layer.segments[k] = segmentOf(path[k]);

    std::vector<AlienRecord> aliens;
    std::vector<AlienSize> sizes;
    for (int n = 0; n < wave.count; ++n) {
        aliens.push_back(defaultAlien(wave.kinds[n % wave.kinds.size()]));
        if (aliens.back().kind != kGiant)
            sizes.push_back({aliens.back().width, aliens.back().height});
    }
    std::vector<Point> places;
    if (!formation.place(sizes, wave.side, places)) {
        error = "the formation area is full";
        return false;
    }
    // slot counts aliens and gaps, placed only the aliens that took a formation place. With one
    // gap each, the third alien goes to slot 4 but takes places[2].
    int slot = 0;
    std::size_t placed = 0;
    for (AlienRecord& alien : aliens) {
        const Point home = alien.kind == kGiant ? kGiantPlace : places[placed++];
        alien.homeX = static_cast<float>(home.x);
        alien.homeY = static_cast<float>(home.y);
        layer.aliens[slot++] = alien;
        for (int g = 0; g < wave.gaps; ++g) layer.aliens[slot++] = defaultGap();
    }
    return true;
}

} // namespace

bool buildLevel(const LevelPlan& plan, LevelFileRecord& level, std::string& error) {
    const auto waves = static_cast<int>(plan.waves.size());
    if (waves < 1 || waves > kMaxLayers || plan.tempo < 0 ||
        plan.title.size() >= sizeof level.title) {
        error = "a level needs 1 to 32 waves, a tempo and a title below 256 characters";
        return false;
    }
    level = {};
    // The record was just zeroed and the title is shorter than its field, so a closing zero
    // remains after the copied characters.
    std::memcpy(level.title, plan.title.c_str(), plan.title.size());
    level.levelLength = (waves - 1) * plan.tempo;
    level.layerCount = static_cast<std::int16_t>(waves);
    bool giant = false;
    // The whole plan is searched first because the top is fixed when the layout is made: waves
    // ahead of the largest alien's have to keep below its sweep too.
    for (const Wave& wave : plan.waves) giant = giant || holdsGiant(wave);
    FormationLayout formation(giant ? kTopBelowGiant : kTop);
    for (int i = 0; i < waves; ++i) {
        LevelLayer& layer = level.layers[i];
        // Triggers fall by one tempo a wave. With 4 waves at tempo 300, levelLength is 900 and the
        // triggers lie 900, 600, 300 and 0 above kScrollStartLead.
        layer.trigger = level.levelLength + kScrollStartLead - i * plan.tempo;
        if (!buildLayer(plan.waves[i], formation, layer, error)) {
            error = "wave " + std::to_string(i + 1) + ": " + error;
            return false;
        }
    }
    return true;
}

std::string levelFileName(const ListPlan& list, int number) {
    return "data\\levels\\scene" + std::to_string(list.scene) + "\\" + list.difficulty + "\\level" +
           std::to_string(number) + ".lvl";
}

std::vector<std::string> listMusic(const ListPlan& list) {
    std::vector<std::string> music;
    // Starting at -1 makes the first visit to a background count as 0: piece 1 in scene 1, piece 2
    // in scene 2. Levels in a row on one background keep their piece, so jungle, jungle, sea,
    // jungle in scene 1 gives jungle1, jungle1, sea1, jungle2.
    int returns[3] = {-1, -1, -1};
    int previous = -1;
    for (const LevelPlan& level : list.levels) {
        const int background = static_cast<int>(level.background);
        if (background != previous) ++returns[background];
        previous = background;
        const int piece = (returns[background] + list.scene - 1) % 2 + 1;
        music.push_back(std::string("data\\audio\\") + kMusicNames[background] +
                        std::to_string(piece) + ".ogg");
    }
    return music;
}

std::string levelListText(const ListPlan& list) {
    const std::vector<std::string> music = listMusic(list);
    // CR LF: the game's reader ends a value at the first carriage return.
    std::string text = "[DATA]\r\n";
    for (std::size_t i = 0; i < list.levels.size(); ++i) {
        const LevelPlan& level = list.levels[i];
        const std::string n = std::to_string(i + 1);
        text += "L" + n + "=" + levelFileName(list, static_cast<int>(i + 1)) + "\r\n";
        text += "D" + n + "=" + std::to_string(level.fireDivisor) + "\r\n";
        text += "K" + n + "=" + std::to_string(level.kamikazeLimit) + "\r\n";
        text += "B" + n + "=" + std::to_string(static_cast<int>(level.background)) + "\r\n";
        text += "S" + n + "=" + std::to_string(static_cast<int>(level.scroll)) + "\r\n";
        text += "M" + n + "=" + music[i] + "\r\n";
    }
    return text;
}
