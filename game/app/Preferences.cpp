/*
 * Moves the record in theApp.preferences to and from a fixed 84-byte file image. Loading reads the
 * bytes, decodes the fields they cover, clamps them and passes the volumes to KSample. Saving
 * encodes the whole record into a draft file and then renames the draft to the final name. Both
 * directions take their offsets from the struct, so a new field has to be added to decode and
 * encode alike.
 */
#include "game/app/Preferences.h"

#include "engine/audio/KSample.h"
#include "engine/platform/system/FileSync.h"
#include "engine/system/ByteOrder.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using RecordBytes = unsigned char[sizeof(Preferences)];

// A field is taken from the file only when the file covers all of its bytes.
template <typename T>
void decodeField(const RecordBytes& bytes, std::size_t available, std::size_t offset, T& field) {
    // The field's end decides, not its start. A 50-byte file fills bestScores[9] at bytes 44 to
    // 47, but bestScores[10] would need 52 bytes and keeps its value.
    if (offset + sizeof(T) > available) return;
    std::memcpy(&field, bytes + offset, sizeof(T));
    field = fromLittleEndian(field);
}

template <typename T> void encodeField(RecordBytes& bytes, std::size_t offset, T field) {
    field = fromLittleEndian(field); // the swap is its own inverse
    std::memcpy(bytes + offset, &field, sizeof(T));
}

void decode(const RecordBytes& bytes, std::size_t available, Preferences& record) {
    decodeField(bytes, available, offsetof(Preferences, skill), record.skill);
    decodeField(bytes, available, offsetof(Preferences, musicVolume), record.musicVolume);
    decodeField(bytes, available, offsetof(Preferences, effectsVolume), record.effectsVolume);
    decodeField(bytes, available, offsetof(Preferences, difficulty), record.difficulty);
    for (std::size_t i = 0; i < std::size(record.bestScores); ++i) {
        decodeField(bytes, available, offsetof(Preferences, bestScores) + 4 * i,
                    record.bestScores[i]);
    }
    decodeField(bytes, available, offsetof(Preferences, scene), record.scene);
    const std::size_t unusedAt = offsetof(Preferences, unused);
    if (available >= unusedAt + sizeof record.unused) {
        std::memcpy(record.unused, bytes + unusedAt, sizeof record.unused);
    }
}

void encode(const Preferences& record, RecordBytes& bytes) {
    encodeField(bytes, offsetof(Preferences, skill), record.skill);
    encodeField(bytes, offsetof(Preferences, musicVolume), record.musicVolume);
    encodeField(bytes, offsetof(Preferences, effectsVolume), record.effectsVolume);
    encodeField(bytes, offsetof(Preferences, difficulty), record.difficulty);
    for (std::size_t i = 0; i < std::size(record.bestScores); ++i) {
        encodeField(bytes, offsetof(Preferences, bestScores) + 4 * i, record.bestScores[i]);
    }
    encodeField(bytes, offsetof(Preferences, scene), record.scene);
    std::memcpy(bytes + offsetof(Preferences, unused), record.unused, sizeof record.unused);
}

// Scene is left as read, so bestScoreEntry has to check it again.
void clamp(Preferences& record) {
    record.skill = std::clamp<std::int16_t>(record.skill, 1, 3);
    record.musicVolume = std::clamp<std::int16_t>(record.musicVolume, 0, 100);
    record.effectsVolume = std::clamp<std::int16_t>(record.effectsVolume, 0, 100);
    record.difficulty = std::clamp<std::int16_t>(record.difficulty, 1, 3);
}

} // namespace

Preferences defaultPreferences() {
    // The braces zero the unused bytes too, which encode writes to the file with the rest.
    Preferences record{};
    record.skill = 2;
    record.musicVolume = 100;
    record.effectsVolume = 80;
    record.difficulty = 1;
    for (std::size_t i = 0; i < std::size(record.bestScores); ++i) {
        // Skill is the innermost index of the table, so i % 3 is skill - 1 in each scene and
        // difficulty.
        record.bestScores[i] = 1000 + 100 * static_cast<std::int32_t>(i % 3);
    }
    record.scene = 1;
    return record;
}

std::int32_t* bestScoreEntry(Preferences& preferences, int scene, int difficulty, int skill) {
    if (scene < 1 || scene > 2 || difficulty < 1 || difficulty > 3 || skill < 1 || skill > 3) {
        return nullptr;
    }
    // Scene 2, difficulty 1, skill 2 gives 9 + 0 + 1 = 10; the largest arguments, 2, 3 and 3, give
    // 9 + 6 + 2 = 17, the last entry.
    return &preferences.bestScores[9 * (scene - 1) + 3 * (difficulty - 1) + (skill - 1)];
}

void loadPreferences() {
    std::FILE* file = std::fopen(makeUserPath(kPreferencesFile).c_str(), "rb");
    if (!file) return;
    RecordBytes bytes{};
    // A short read is no error. Even an empty file goes on to the clamping and the volumes, with
    // the record's fields as they were.
    const std::size_t available = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    Preferences& record = theApp.preferences;
    decode(bytes, available, record);
    clamp(record);
    KSample::setMasterVolumes(record.musicVolume, record.effectsVolume);
}

bool writePreferencesDraft(const char* draftPath) {
    RecordBytes bytes{};
    encode(theApp.preferences, bytes);
    std::FILE* file = std::fopen(draftPath, "wb");
    if (!file) return false;
    bool written = std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
    // The call stands left of && so that it runs even after an earlier failure; the file must be
    // closed in every case, and one failure keeps the result false.
    written = std::fflush(file) == 0 && written;
    written = platform::syncFile(file) && written;
    written = std::fclose(file) == 0 && written;
    if (!written) std::remove(draftPath);
    return written;
}

bool savePreferences() {
    const std::string finalPath = makeUserPath(kPreferencesFile);
    // The draft lies in the same folder as the final file, so the rename need not cross file
    // systems.
    const std::string draftPath = finalPath + ".tmp";
    if (!writePreferencesDraft(draftPath.c_str())) return false;
    if (std::rename(draftPath.c_str(), finalPath.c_str()) != 0) {
        std::remove(draftPath.c_str());
        return false;
    }
    return true;
}
