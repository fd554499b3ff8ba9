#pragma once
// The player's preferences with the best-score table, kept as "preferences.raw" beside the
// program (or in the user's data folder when the program's is not writable): 84 bytes,
// little-endian, in the layout of this struct.
#include <cstddef>
#include <cstdint>

struct Preferences {
    std::int16_t skill;         // 1..3
    std::int16_t musicVolume;   // 0..100
    std::int16_t effectsVolume; // 0..100
    std::int16_t difficulty;    // 1 eagle, 2 tiger, 3 dragon
    // Scene-major, then difficulty, then skill.
    std::int32_t bestScores[18];
    std::int16_t scene; // 1 or 2; clamped where it is used
    std::uint8_t unused[2];
};

static_assert(sizeof(Preferences) == 84);
static_assert(offsetof(Preferences, skill) == 0);
static_assert(offsetof(Preferences, musicVolume) == 2);
static_assert(offsetof(Preferences, effectsVolume) == 4);
static_assert(offsetof(Preferences, difficulty) == 6);
static_assert(offsetof(Preferences, bestScores) == 8);
static_assert(offsetof(Preferences, scene) == 80);
static_assert(offsetof(Preferences, unused) == 82);

inline constexpr const char* kPreferencesFile = "preferences.raw";

// Skill 2, music 100, effects 80, eagle, scene 1, best scores 1000 / 1100 / 1200 by skill.
Preferences defaultPreferences();
// The best-score entry for a scene, difficulty and skill, or null when one is out of range.
std::int32_t* bestScoreEntry(Preferences& preferences, int scene, int difficulty, int skill);

// Reads the file into the program's record (a short file keeps the defaults of the fields it
// does not cover), clamps skill, volumes and difficulty, and applies the master volumes.
// A missing file keeps the record and the master volumes as they are.
void loadPreferences();
// Writes the record to a temporary file beside the old one and then puts it in its place, so
// that a failed or interrupted save leaves the old record whole. False when nothing changed.
bool savePreferences();
// The first half of a save: the new record in the temporary file only.
bool writePreferencesDraft(const char* draftPath);
