/*
 * Collects, as readable sentences, what would go wrong when the game plays a level or an alien
 * dives along a path. checkLevel compares the stored record with a copy put through
 * mendLevelRecord, then judges the layers by the mended values, as these are what the game reads.
 * The helpers append to one shared list and leave the records unchanged; an empty list means that
 * no check found anything.
 */
#include "tools/leveltool/LevelCheck.h"

#include "game/level/AlienFields.h"
#include "game/level/LayerPath.h"
#include "game/level/LevelLimits.h"
#include "tools/leveltool/FieldText.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int kLastKind = 22;
constexpr int kLargestKind = 22; // starts in its own behaviour, never on the path

bool onPlayfield(float x, float y) {
    return x >= 0 && x <= static_cast<float>(kPlayfieldWidth) && y >= 0 &&
           y <= static_cast<float>(kPlayfieldHeight);
}

std::string misread(const std::string& what, const std::string& stored, const std::string& read) {
    return what + " " + stored + " is out of range; the game reads " + read;
}

// Layers and slots count from 0 here, so layer 0 is what the level builder's errors call wave 1.
std::string where(int layer, int slot) {
    return "layer " + std::to_string(layer) + " slot " + std::to_string(slot);
}

void checkMending(const AlienRecord& stored, const AlienRecord& read, const std::string& place,
                  std::vector<std::string>& findings) {
    for (const RecordField& field : kAlienFields) {
        // Compared by bits, so a non-number that mending leaves alone is not reported as a change.
        if (sameField(stored, read, field)) continue;
        findings.push_back(
            place + ": " +
            misread(field.name, formatField(stored, field), formatField(read, field)));
    }
}

void checkSegmentCount(const LevelLayer& layer, const std::string& place,
                       std::vector<std::string>& findings) {
    if (layer.segmentCount > kMaxSegments) {
        findings.push_back(place + "segmentCount " + std::to_string(layer.segmentCount) +
                           ": only the first 10 segments are used");
    } else if (layer.segmentCount < 0) {
        findings.push_back(place + "segmentCount " + std::to_string(layer.segmentCount) +
                           " is negative: there is no path");
    }
}

void checkAliens(const LevelLayer& layer, int i, std::vector<std::string>& findings) {
    for (int j = 0; j < kAliensPerLayer; ++j) {
        const AlienRecord& a = layer.aliens[j];
        if (a.kind <= 0 || a.active != 1) continue;
        if (a.kind > kLastKind) {
            findings.push_back(where(i, j) + ": unknown kind " + std::to_string(a.kind));
        }
        // Neither a gap nor the largest alien joins the formation from the path, so their places
        // are not checked.
        if (a.kind == 1 || a.kind == kLargestKind) continue;
        // The top left corner is tested, not the centre: an alien 40 wide at homeX 15 has its left
        // edge at -5 and is reported.
        if (!onPlayfield(a.homeX - a.width / 2, a.homeY - a.height / 2)) {
            findings.push_back(where(i, j) + ": formation place (" + formatFloat(a.homeX) + ", " +
                               formatFloat(a.homeY) +
                               ") lies outside the playfield: the alien is switched off at the "
                               "end of its path");
        }
    }
}

void checkLayer(const LevelFileRecord& level, int i, std::vector<std::string>& findings) {
    const LevelLayer& layer = level.layers[i];
    const std::string place = "layer " + std::to_string(i) + ": ";
    checkSegmentCount(layer, place, findings);
    const int start = level.levelLength + kScrollStartLead;
    // A trigger equal to start is in order; buildLevel gives its first layer just that value.
    if (layer.trigger > start) {
        findings.push_back(place + "trigger " + std::to_string(layer.trigger) +
                           " lies beyond the level's start (" + std::to_string(start) +
                           "): the layer runs from the first frame");
    }
    // present counts gaps and the largest alien too, onPath only the aliens that fly the path to
    // its end. A layer holding just the largest alien thus still needs a path, but that path may
    // end off screen.
    int present = 0;
    int onPath = 0;
    for (const AlienRecord& a : layer.aliens) {
        if (a.kind <= 0 || a.active != 1) continue;
        ++present;
        if (a.kind > 1 && a.kind != kLargestKind) ++onPath;
    }
    const std::vector<PathPoint> points = derivePathPoints(layer);
    if (present > 0 && points.empty()) {
        findings.push_back(place + "aliens but no path: they never appear");
    }
    if (onPath > 0 && !points.empty() &&
        !onPlayfield(static_cast<float>(points.back().x), static_cast<float>(points.back().y))) {
        findings.push_back(place + "the path ends off screen at (" +
                           std::to_string(points.back().x) + ", " +
                           std::to_string(points.back().y) +
                           "): its aliens are switched off instead of joining the formation");
    }
    checkAliens(layer, i, findings);
}

} // namespace

std::vector<std::string> checkLevel(const LevelFileRecord& stored) {
    std::vector<std::string> findings;
    auto level = std::make_unique<LevelFileRecord>(stored);
    mendLevelRecord(*level);
    if (stored.layerCount != level->layerCount) {
        findings.push_back(misread("layerCount", std::to_string(stored.layerCount),
                                   std::to_string(level->layerCount)));
    }
    if (stored.levelLength != level->levelLength) {
        findings.push_back(misread("levelLength", std::to_string(stored.levelLength),
                                   std::to_string(level->levelLength)));
    }
    // The search stops at the size of the field, so a title that fills it without a closing zero
    // is noticed rather than read past.
    if (!std::memchr(stored.title, '\0', sizeof stored.title)) {
        findings.push_back("the title has no end; the game reads its first 255 characters");
    } else if (stored.title[0] == '\0') {
        findings.push_back("the level has no title");
    }
    if (level->layerCount == 0) {
        findings.push_back("the level has no layers: the game refuses to open it");
    }
    // Every layer of the record is visited, not just those in use, so that waves stored beyond
    // layerCount are found.
    for (int i = 0; i < kMaxLayers; ++i) {
        const LevelLayer& layer = level->layers[i];
        if (i >= level->layerCount) {
            const bool holdsWave = layer.segmentCount != 0 ||
                                   std::any_of(std::begin(layer.aliens), std::end(layer.aliens),
                                               [](const AlienRecord& a) { return a.kind > 0; });
            if (holdsWave) {
                findings.push_back("layer " + std::to_string(i) + " lies beyond layerCount " +
                                   std::to_string(level->layerCount) + " and is never played");
            }
            continue;
        }
        // Stored and mended values are compared here, while checkLayer sees only the mended ones.
        // One bad field can therefore bring two findings: what the game reads instead, and what
        // that value leads to.
        if (stored.layers[i].trigger != layer.trigger) {
            findings.push_back("layer " + std::to_string(i) + ": " +
                               misread("trigger", std::to_string(stored.layers[i].trigger),
                                       std::to_string(layer.trigger)));
        }
        for (int j = 0; j < kAliensPerLayer; ++j) {
            checkMending(stored.layers[i].aliens[j], layer.aliens[j], where(i, j), findings);
        }
        checkLayer(*level, i, findings);
    }
    return findings;
}

// Works on a path alone: aliens and trigger are not looked at, and the finding about the segment
// count names no layer.
std::vector<std::string> checkPath(const LevelLayer& path) {
    std::vector<std::string> findings;
    checkSegmentCount(path, "", findings);
    const std::size_t points = derivePathPoints(path).size();
    // A path without points falls under the same finding as one with 1 or 2.
    if (points < 3) {
        findings.push_back("the path has " + std::to_string(points) +
                           " point(s): a dive on it ends at once and the alien does not move");
    }
    return findings;
}
