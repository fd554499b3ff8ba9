/*
 * Turns records into source text for the parser to read back. Stored counts are printed only where
 * they differ from what the parser would count itself, and alien fields only where they differ
 * from the defaults it starts from. The array scans look past the stored counts, so data lying
 * beyond them still reaches the text.
 */
#include "tools/leveltool/AlienDefaults.h"
#include "tools/leveltool/FieldText.h"
#include "tools/leveltool/LevelSource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

bool isZeroSegment(const PathSegment& s) {
    for (const double v : {s.p0x, s.p0y, s.p1x, s.p1y, s.p3x, s.p3y, s.p2x, s.p2y}) {
        // Compares bits because -0.0 == 0 holds: a segment whose only content is a negative zero
        // still counts as used.
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        if (bits != 0) return false;
    }
    return true;
}

int segmentsToWrite(const LevelLayer& layer) {
    int count = std::clamp(layer.segmentCount, 0, kMaxSegments);
    // With segmentCount 2 and data in segments[4], count becomes 5; a segmentCount of -3 or 50
    // starts from 0 or 10.
    for (int k = count; k < kMaxSegments; ++k) {
        if (!isZeroSegment(layer.segments[k])) count = k + 1;
    }
    return count;
}

int slotsToWrite(const LevelLayer& layer) {
    int count = 0;
    for (int j = 0; j < kAliensPerLayer; ++j) {
        if (!isEmptyAlien(layer.aliens[j])) count = j + 1;
    }
    return count;
}

bool isEmptyLayer(const LevelLayer& layer) {
    // segmentCount needs its own test, since segmentsToWrite also gives 0 for a count of -1.
    return layer.trigger == 0 && layer.praiseMarker == 0 && layer.segmentCount == 0 &&
           segmentsToWrite(layer) == 0 && slotsToWrite(layer) == 0;
}

std::string quoted(const char* text, std::size_t size) {
    std::string out = "\"";
    for (std::size_t i = 0; i < size && text[i] != '\0'; ++i) {
        // As a signed char, a byte from 0x80 up would be negative and %02x would print more than
        // two digits.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            out += escape;
        }
    }
    return out + '"';
}

void writePath(std::string& out, const LevelLayer& layer, const char* indent) {
    const int count = segmentsToWrite(layer);
    // For segmentCount 12 this prints 12 above ten segment lines; for a plain 3 it prints nothing,
    // as the parser gets 3 by counting.
    if (layer.segmentCount != count) {
        out += indent + std::string("segmentCount ") + std::to_string(layer.segmentCount) + '\n';
    }
    for (int k = 0; k < count; ++k) {
        const PathSegment& s = layer.segments[k];
        out += indent + std::string("segment");
        // Start, first control, second control, end.
        for (const double v : {s.p0x, s.p0y, s.p1x, s.p1y, s.p2x, s.p2y, s.p3x, s.p3y}) {
            out += ' ' + formatDouble(v);
        }
        out += '\n';
    }
}

void writeSlot(std::string& out, const AlienRecord& alien) {
    if (isEmptyAlien(alien)) {
        out += "    empty\n";
        return;
    }
    const bool gap = alien.kind == 1;
    const AlienRecord base = gap ? defaultGap() : defaultAlien(alien.kind);
    out += gap ? "    gap"
               : "    alien " + std::to_string(alien.kind) + ' ' + formatFloat(alien.homeX) + ' ' +
                     formatFloat(alien.homeY);
    for (const RecordField& field : kAlienFields) {
        // A gap line has no fixed place for x and y, so for a gap these two are compared with the
        // defaults and named like the rest.
        const bool positional = field.offset == offsetof(AlienRecord, kind) ||
                                (!gap && (field.offset == offsetof(AlienRecord, homeX) ||
                                          field.offset == offsetof(AlienRecord, homeY)));
        if (positional || sameField(alien, base, field)) continue;
        out += ' ' + std::string(field.name) + ' ' + formatField(alien, field);
    }
    out += '\n';
}

} // namespace

std::string writeLevelSource(const LevelFileRecord& level) {
    int layers = std::clamp<int>(level.layerCount, 0, kMaxLayers);
    // Writing goes on to the last layer that is not empty: layerCount 3 with data in layers[5]
    // gives six layer blocks and a layerCount line.
    for (int i = layers; i < kMaxLayers; ++i) {
        if (!isEmptyLayer(level.layers[i])) layers = i + 1;
    }
    std::string out = "level\n";
    out += "title " + quoted(level.title, sizeof level.title - 1) + '\n';
    out += "levelLength " + std::to_string(level.levelLength) + '\n';
    if (level.layerCount != layers) out += "layerCount " + std::to_string(level.layerCount) + '\n';
    for (int i = 0; i < layers; ++i) {
        const LevelLayer& layer = level.layers[i];
        out += "\nlayer # " + std::to_string(i) + '\n';
        out += "    trigger " + std::to_string(layer.trigger) + '\n';
        out += "    praiseMarker " + std::to_string(layer.praiseMarker) + '\n';
        writePath(out, layer, "    ");
        const int slots = slotsToWrite(layer);
        for (int j = 0; j < slots; ++j) writeSlot(out, layer.aliens[j]);
    }
    return out;
}

std::string writePathSource(const LevelLayer& path) {
    // Trigger, praise marker and aliens of the record are left out, since the parser accepts no
    // such lines in a path.
    std::string out = "kamikaze\n";
    writePath(out, path, "");
    return out;
}
