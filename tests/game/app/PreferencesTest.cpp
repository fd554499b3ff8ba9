/*
 * Checks how preferences travel between preferences.raw, theApp and the audio masters. Most tests
 * build an 84-byte record, write it into a temporary program folder, call loadPreferences and
 * compare the fields. The save tests go the other way and also cover the draft file that is
 * written before it replaces the record. ProgramFolder resets theApp for each test, but the audio
 * masters lie outside it.
 */
#include "game/app/Preferences.h"

#include "engine/audio/AudioState.h"
#include "engine/audio/KSample.h"
#include "game/app/AppState.h"
#include "tests/game/app/ProgramFolder.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The file as the layout gives it: little-endian fields at their offsets.
struct RecordFile {
    // Four 16-bit fields fill offsets 0 to 7, eighteen 32-bit scores fill 8 to 79, the scene is at
    // 80, and two unused bytes end the record.
    std::vector<unsigned char> bytes = std::vector<unsigned char>(84, 0);
    // Writes the low byte first, so 250 becomes FA 00 and -4 becomes FC FF. Returning the record
    // lets calls be chained.
    RecordFile& set16(std::size_t offset, std::int16_t value) {
        bytes[offset] = static_cast<unsigned char>(value & 0xFF);
        bytes[offset + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
        return *this;
    }
    RecordFile& set32(std::size_t offset, std::int32_t value) {
        for (std::size_t i = 0; i < 4; ++i) {
            bytes[offset + i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
        }
        return *this;
    }
    // The volumes, the difficulty and the scores differ from the defaults, so a test can tell a
    // loaded value from one that was left alone. Each score also differs from the others: entry 17
    // lies at offset 76 and holds 5017.
    static RecordFile valid() {
        RecordFile file;
        file.set16(0, 2).set16(2, 50).set16(4, 60).set16(6, 2).set16(80, 1);
        for (std::size_t i = 0; i < 18; ++i) file.set32(8 + 4 * i, 5000 + static_cast<int>(i));
        return file;
    }
};

TEST(Preferences, DefaultsStandWithoutAFile) {
    ProgramFolder folder;
    loadPreferences();
    const Preferences& p = theApp.preferences;
    EXPECT_EQ(p.skill, 2);
    EXPECT_EQ(p.musicVolume, 100);
    EXPECT_EQ(p.effectsVolume, 80);
    EXPECT_EQ(p.difficulty, 1);
    EXPECT_EQ(p.scene, 1);
    for (int scene = 1; scene <= 2; ++scene) {
        for (int difficulty = 1; difficulty <= 3; ++difficulty) {
            for (int skill = 1; skill <= 3; ++skill) {
                // The default depends on the skill alone: 1000, 1100 and 1200 for skills 1, 2 and
                // 3.
                EXPECT_EQ(*bestScoreEntry(theApp.preferences, scene, difficulty, skill),
                          900 + 100 * skill);
            }
        }
    }
}

TEST(Preferences, OutOfRangeFieldsAreClampedOnLoad) {
    struct Case {
        std::size_t offset;
        std::int16_t stored;
        std::int16_t Preferences::*field;
        std::int16_t loaded;
    };
    const Case cases[] = {
        {0, 7, &Preferences::skill, 3},           {0, 0, &Preferences::skill, 1},
        {0, -4, &Preferences::skill, 1},          {2, 250, &Preferences::musicVolume, 100},
        {2, -1, &Preferences::musicVolume, 0},    {4, 101, &Preferences::effectsVolume, 100},
        {4, -30, &Preferences::effectsVolume, 0}, {6, -2, &Preferences::difficulty, 1},
        {6, 0, &Preferences::difficulty, 1},      {6, 4, &Preferences::difficulty, 3},
        {80, 7, &Preferences::scene, 7}, // the scene is clamped where it is used
    };
    for (const Case& c : cases) {
        ProgramFolder folder;
        // One field at a time is put out of range in an otherwise valid record.
        folder.write("preferences.raw", RecordFile::valid().set16(c.offset, c.stored).bytes);
        loadPreferences();
        EXPECT_EQ(theApp.preferences.*c.field, c.loaded)
            << "offset " << c.offset << " stored " << c.stored;
    }
}

TEST(Preferences, LoadingAppliesTheVolumesOnlyWhenThereIsAFile) {
    ProgramFolder folder;
    KSample::setMasterVolumes(100, 100);
    loadPreferences();
    EXPECT_EQ(theApp.preferences.effectsVolume, 80);
    // Without a file the preference says 80 while the master keeps the 100 set above.
    EXPECT_EQ(audioState().effectsMasterVolume.load(), 100) << "the effects play at full";
    folder.write("preferences.raw", RecordFile::valid().set16(2, 250).bytes);
    loadPreferences();
    // The stored 250 is clamped before it reaches the master.
    EXPECT_EQ(audioState().musicMasterVolume.load(), 100);
    EXPECT_EQ(audioState().effectsMasterVolume.load(), 60);
    // Puts the masters back to full for later tests, since the folder's destructor does not touch
    // them.
    KSample::setMasterVolumes(100, 100);
}

TEST(Preferences, BestScoresAreReadAtTheirOffsetsUnchanged) {
    ProgramFolder folder;
    // scene 2, tiger, skill 3: offset 8 + 36 + 12 + 8 = 64.
    folder.write("preferences.raw", RecordFile::valid().set32(64, -17).bytes);
    loadPreferences();
    // The score comes back negative, so unlike the other fields it is not clamped.
    EXPECT_EQ(*bestScoreEntry(theApp.preferences, 2, 2, 3), -17);
    EXPECT_EQ(*bestScoreEntry(theApp.preferences, 1, 1, 1), 5000);
    // A scene, difficulty or skill outside its range gives null rather than a neighbouring entry.
    EXPECT_EQ(bestScoreEntry(theApp.preferences, 3, 1, 1), nullptr);
    EXPECT_EQ(bestScoreEntry(theApp.preferences, 1, 0, 1), nullptr);
    EXPECT_EQ(bestScoreEntry(theApp.preferences, 1, 1, 4), nullptr);
}

TEST(Preferences, AShortFileKeepsTheDefaultsOfTheFieldsItDoesNotCover) {
    ProgramFolder folder;
    std::vector<unsigned char> bytes = RecordFile::valid().set16(6, 3).bytes;
    // The cut keeps the low byte of the difficulty, a 3, and drops its high byte. The field must
    // then stay at its default of 1 and not take the half that is there.
    bytes.resize(7); // skill, both volumes and half of the difficulty
    folder.write("preferences.raw", bytes);
    loadPreferences();
    const Preferences& p = theApp.preferences;
    EXPECT_EQ(p.skill, 2);
    EXPECT_EQ(p.musicVolume, 50);
    EXPECT_EQ(p.effectsVolume, 60);
    EXPECT_EQ(p.difficulty, 1);
    EXPECT_EQ(p.bestScores[0], 1000);
    EXPECT_EQ(p.scene, 1);
}

TEST(Preferences, SaveWritesTheRecordByteForByte) {
    ProgramFolder folder;
    RecordFile expected = RecordFile::valid();
    expected.bytes[82] = 0xAB; // the unused bytes travel as read
    expected.bytes[83] = 0xCD;
    folder.write("preferences.raw", expected.bytes);
    loadPreferences();
    // Removes the source, so the bytes compared below can only come from the save.
    std::filesystem::remove(folder.path("preferences.raw"));
    ASSERT_TRUE(savePreferences());
    EXPECT_EQ(folder.read("preferences.raw"), expected.bytes);
    EXPECT_FALSE(folder.exists("preferences.raw.tmp"));
}

TEST(Preferences, ASaveInterruptedBeforeItsRenameLeavesTheOldRecordWhole) {
    ProgramFolder folder;
    const std::vector<unsigned char> old = RecordFile::valid().bytes;
    folder.write("preferences.raw", old);
    loadPreferences();
    theApp.preferences.bestScores[0] = 999999;
    // The program dies once the draft is written: the old file is untouched, and the next
    // start reads it and ignores the draft.
    ASSERT_TRUE(writePreferencesDraft(folder.path("preferences.raw.tmp").c_str()));
    EXPECT_EQ(folder.read("preferences.raw"), old);
    // Wipes the 999999 from memory; the 5000 expected below must come from the file, as the
    // default would be 1000.
    theApp.preferences = defaultPreferences();
    loadPreferences();
    EXPECT_EQ(theApp.preferences.bestScores[0], 5000);
    // A later save replaces the stale draft and the record.
    theApp.preferences.bestScores[0] = 123;
    ASSERT_TRUE(savePreferences());
    EXPECT_FALSE(folder.exists("preferences.raw.tmp"));
    theApp.preferences = defaultPreferences();
    loadPreferences();
    EXPECT_EQ(theApp.preferences.bestScores[0], 123);
}

TEST(Preferences, ASaveThatCannotWriteItsDraftKeepsTheOldRecord) {
    ProgramFolder folder;
    const std::vector<unsigned char> old = RecordFile::valid().bytes;
    folder.write("preferences.raw", old);
    // A directory of the draft's name cannot be opened as a file for writing, which makes the save
    // fail at its first step.
    std::filesystem::create_directory(folder.path("preferences.raw.tmp"));
    theApp.preferences.bestScores[0] = 42;
    EXPECT_FALSE(savePreferences());
    EXPECT_EQ(folder.read("preferences.raw"), old);
}

} // namespace
