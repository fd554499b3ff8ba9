/*
 * Compares the preferences file left on disk with a snapshot taken earlier and with the record
 * still in memory. Take one snapshot with readSavedPreferences before the run and one after it,
 * then pass both to checkSavedPreferences while the game's record is still loaded. A missing or
 * wrongly sized file ends the check with that single finding; otherwise the findings add up.
 */
#include "tools/monkey/PreferencesCheck.h"

#include "engine/system/FileBytes.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/Preferences.h"

#include <cstdint>
#include <cstdio>
#include <fstream>

namespace {

// Joins four bytes, lowest first, into score i: 2C 01 00 00 gives 300. The index is unchecked, so
// callers must first make sure the size is sizeof(Preferences).
std::int32_t bestScore(const std::vector<unsigned char>& bytes, std::size_t i) {
    std::uint32_t value = 0;
    for (std::size_t b = 0; b < 4; ++b) {
        value |= std::uint32_t{bytes[offsetof(Preferences, bestScores) + 4 * i + b]} << (8 * b);
    }
    return static_cast<std::int32_t>(value);
}

// The bytes the game's own save writes for the record it holds now.
std::vector<unsigned char> recordBytes() {
    // A name of its own keeps the draft from overwriting the file being checked.
    const std::string draft = makeUserPath(kPreferencesFile) + ".monkey";
    // An empty result never equals a full-sized file, so a failed draft shows up as a difference.
    if (!writePreferencesDraft(draft.c_str())) return {};
    std::vector<unsigned char> bytes = readFileBytes(draft.c_str());
    std::remove(draft.c_str());
    return bytes;
}

} // namespace

SavedPreferences readSavedPreferences() {
    const std::string path = makeUserPath(kPreferencesFile);
    SavedPreferences saved;
    saved.exists = std::ifstream(path).good();
    if (saved.exists) saved.bytes = readFileBytes(path.c_str());
    return saved;
}

std::vector<std::string> checkSavedPreferences(const SavedPreferences& before,
                                               const SavedPreferences& after) {
    if (!after.exists) return {"no preferences file"};
    if (after.bytes.size() != sizeof(Preferences)) {
        return {"preferences file of " + std::to_string(after.bytes.size()) + " bytes"};
    }
    std::vector<std::string> findings;
    if (after.bytes != recordBytes())
        findings.push_back("preferences file differs from the record");
    const Preferences defaults = defaultPreferences();
    // Without a usable earlier file the defaults are the floor.
    const bool hadFile = before.exists && before.bytes.size() == sizeof(Preferences);
    for (std::size_t i = 0; i < std::size(defaults.bestScores); ++i) {
        const std::int32_t old = hadFile ? bestScore(before.bytes, i) : defaults.bestScores[i];
        const std::int32_t now = bestScore(after.bytes, i);
        // An equal score passes; 500 before and 300 now is a finding.
        if (now < old) {
            findings.push_back("best score " + std::to_string(i) + " fell from " +
                               std::to_string(old) + " to " + std::to_string(now));
        }
    }
    return findings;
}
