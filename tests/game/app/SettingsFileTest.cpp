/*
 * Writes small settings files, loads them with loadSettingsFile() and checks both the values and
 * the text reported about them. The loader writes its report to a stream, which the fixture turns
 * into a string; the tests search it for messages and count its newlines to show that a line is
 * reported once. A refused entry leaves its default in place while the good lines around it still
 * count. The last test looks at where the file is kept, which depends on the environment.
 */
#include "game/app/SettingsFile.h"

#include "engine/input/KeyNames.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    SettingsFileTest() {
        // The process id keeps test programs that run side by side out of each other's folder.
        // Whatever an earlier process with the same id left there is removed first.
        root_ = std::filesystem::temp_directory_path() /
                ("oruvek-settings-" + std::to_string(getpid()));
        std::filesystem::remove_all(root_);
    }
    ~SettingsFileTest() override { std::filesystem::remove_all(root_); }

    // Only names the file. The folder is made by write(), or by the loader when a test loads
    // without writing first.
    std::string path() const { return (root_ / "oru-vek" / "settings.ini").string(); }
    void write(const std::string& text) const {
        std::filesystem::create_directories(root_ / "oru-vek");
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before a test loads it.
        std::ofstream(path()) << text;
    }
    // A file that cannot be opened gives an empty string, so a search in it fails rather than the
    // reading.
    static std::string read(const std::string& name) {
        std::ifstream in(name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Loads the file and gives what was reported.
    PlayerSettings load(std::string& report) const {
        std::FILE* sink = std::tmpfile();
        PlayerSettings settings = loadSettingsFile(path(), sink);
        // The stream was written to and is now read, and C asks for a repositioning between the
        // two; it also brings reading back to the first message.
        std::rewind(sink);
        report.clear();
        // c is an int so that EOF stays distinct from every byte value.
        for (int c; (c = std::fgetc(sink)) != EOF;) report += static_cast<char>(c);
        std::fclose(sink);
        return settings;
    }

    std::filesystem::path root_;
};

// The name must be one that keyIndexByName() knows, as the result is dereferenced at once.
std::uint8_t key(std::string_view name) {
    return *keyIndexByName(name);
}

// Fills the slots from the front in the order given, so count ends as the number of names. Pass at
// most three, the most a settings line may name.
KeyChoice keysOf(std::initializer_list<std::string_view> names) {
    KeyChoice choice;
    for (const std::string_view name : names) choice.keys[choice.count++] = key(name);
    return choice;
}

TEST_F(SettingsFileTest, AMissingFileIsWrittenWithTheDefaultsAndReadsBackAsThem) {
    std::string report;
    const PlayerSettings loaded = load(report);
    EXPECT_EQ(report, "");
    const std::string text = read(path());
    for (const char* line : {"[display]\n", "fullscreen=mode\n", "scale=0\n", "vsync=yes\n",
                             "[keys]\n", "fire=Space Z Ctrl\n", "shield=Shift X B\n", "pause=P\n",
                             "[gamepad]\n", "fire-buttons=A B\n", "shield-buttons=X Y\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    // Every entry has a note above it or shares its section's.
    EXPECT_GE(std::count(text.begin(), text.end(), '#'), 10);

    const PlayerSettings defaults = defaultPlayerSettings();
    EXPECT_EQ(loaded.keys[static_cast<std::size_t>(PlayAction::fire)],
              keysOf({"Space", "Z", "Ctrl"}));
    // Each pad button is one bit: A and B are bits 0 and 1, X and Y bits 2 and 3, which makes 3
    // for fire and 12 for shield.
    EXPECT_EQ(loaded.padFireButtons, 1u | 2u);
    EXPECT_EQ(loaded.padShieldButtons, 4u | 8u);
    EXPECT_TRUE(loaded.display.vsync);
    EXPECT_FALSE(loaded.display.desktop);
    EXPECT_EQ(loaded.keys[0], defaults.keys[0]);
    // This second load reads the file that the first one wrote. With no report either, the written
    // defaults pass the loader's own checks.
    EXPECT_EQ(load(report).keys[static_cast<std::size_t>(PlayAction::shield)],
              keysOf({"Shift", "X", "B"}));
    EXPECT_EQ(report, "");
}

TEST_F(SettingsFileTest, ChosenValuesAreRead) {
    // Names are matched whatever their case: `w`, `y` and `leftstick` are taken like W, Y and
    // LeftStick.
    write("[display]\nfullscreen=desktop\nscale=3\ninteger=yes\nsmooth=yes\nvsync=no\n"
          "[keys]\nup=w Up\ndown=S\nleft=A\nright=D\nfire=Keypad0 RightCtrl\nshield=E\n"
          "pause=Escape\n[gamepad]\nfire-buttons=RightShoulder\nshield-buttons=y leftstick\n");
    std::string report;
    const PlayerSettings s = load(report);
    EXPECT_EQ(report, "");
    EXPECT_TRUE(s.display.desktop);
    EXPECT_EQ(s.display.scale, 3);
    EXPECT_TRUE(s.display.integer);
    EXPECT_TRUE(s.display.smooth);
    EXPECT_FALSE(s.display.vsync);
    EXPECT_EQ(s.keys[static_cast<std::size_t>(PlayAction::up)], keysOf({"W", "Up"}));
    EXPECT_EQ(s.keys[static_cast<std::size_t>(PlayAction::fire)], keysOf({"Keypad0", "RightCtrl"}));
    EXPECT_EQ(s.keys[static_cast<std::size_t>(PlayAction::pause)], keysOf({"Escape"}));
    EXPECT_EQ(s.padFireButtons, 1u << 5);
    // Y is bit 3 and the left stick's button bit 8, so the mask is 8 + 256 = 264.
    EXPECT_EQ(s.padShieldButtons, (1u << 3) | (1u << 8));
}

TEST_F(SettingsFileTest, TheScoreServerAndTheNameAreReadAndABadOneIsNot) {
    // The bytes c3 ab are one letter in UTF-8. They must come back unchanged, as must the `<`.
    write("[scores]\nserver=http://scores.example:8035\nname=Zo\xc3\xab <3\n");
    std::string report;
    PlayerSettings s = load(report);
    EXPECT_EQ(report, "");
    EXPECT_EQ(s.scoreServer, "http://scores.example:8035");
    EXPECT_EQ(s.playerName, "Zo\xc3\xab <3");
    write("[scores]\nserver=scores.example\nname=" + std::string(33, 'n') + "\n");
    s = load(report);
    EXPECT_EQ(s.scoreServer, "");
    EXPECT_EQ(s.playerName, "");
    EXPECT_NE(report.find("server=scores.example is not a server's address"), std::string::npos)
        << report;
    EXPECT_NE(report.find(" is longer than 32 bytes"), std::string::npos) << report;
}

TEST_F(SettingsFileTest, ABadLineIsReportedOnceAndKeepsItsDefaultAlone) {
    struct Case {
        const char* line;
        const char* reason;
    };
    for (const Case& c :
         {Case{"fire=Spacebar", "names a key that does not exist"}, Case{"fire=", "names no key"},
          Case{"fire=A B C D", "names more than three keys"}}) {
        write(std::string("# mine\n[keys]\nup=W\n") + c.line + "\n[display]\nscale=9\n");
        std::string report;
        const PlayerSettings s = load(report);
        EXPECT_EQ(s.keys[static_cast<std::size_t>(PlayAction::up)], keysOf({"W"})) << c.line;
        EXPECT_EQ(s.keys[static_cast<std::size_t>(PlayAction::fire)],
                  keysOf({"Space", "Z", "Ctrl"}));
        EXPECT_EQ(s.display.scale, 0);
        const std::string fireLine = path() + ", line 4: [keys] " + c.line;
        EXPECT_NE(report.find(fireLine + " " + c.reason + "; using Space Z Ctrl\n"),
                  std::string::npos)
            << report;
        EXPECT_NE(report.find("line 6: [display] scale=9 takes a whole number from 0 to 8"),
                  std::string::npos)
            << report;
        // One newline for each of the two bad lines: neither is reported twice and no other line
        // is mentioned.
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 2) << report;
    }
    write("[display]\nvsync=maybe\nfullscreen=wide\n[gamepad]\nfire-buttons=Z\n");
    std::string report;
    const PlayerSettings s = load(report);
    EXPECT_TRUE(s.display.vsync);
    // Z is a key but no pad button, so fire keeps A and B, 1 + 2 = 3.
    EXPECT_EQ(s.padFireButtons, 3u);
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 3) << report;
}

TEST_F(SettingsFileTest, EveryLineItDoesNotUseIsNamedOnceWithItsNumberAndWhy) {
    write("# mine\n"
          "[keys]\n"
          "fire = A\n" // 3
          "turbo=T\n"  // 4
          "up=W\n"
          "up=E\n"       // 6
          "scale=2\n"    // 7
          "just words\n" // 8
          "\n"
          "; also a comment\n"
          "[colours]\n" // 11
          "[display]\n"
          "vsync=no\n"
          "pause=Q\n" // 14
          "[gamepad]\n"
          "fire-buttons=Start\n");
    std::string report;
    const PlayerSettings s = load(report);
    EXPECT_EQ(s.keys[static_cast<std::size_t>(PlayAction::up)], keysOf({"W"}));
    EXPECT_EQ(s.keys[static_cast<std::size_t>(PlayAction::fire)], keysOf({"Space", "Z", "Ctrl"}));
    // scale=2 stands under [keys], so it does not reach the display settings even though the name
    // exists there.
    EXPECT_EQ(s.display.scale, 0);
    EXPECT_FALSE(s.display.vsync);
    const std::string at = path() + ", line ";
    for (const std::string& expected : {
             at + "3: fire = A is not used: blanks round the equals sign\n",
             at + "4: turbo=T is not used: there is no setting of that name\n",
             at + "6: up=E is not used: line 5 sets up\n",
             at + "7: scale=2 is not used: it belongs in [display]\n",
             at + "8: just words is not used: it is not name=value\n",
             at + "11: [colours] is not used: there is no section of that name\n",
             at + "14: pause=Q is not used: it belongs in [keys]\n",
         }) {
        EXPECT_NE(report.find(expected), std::string::npos) << expected << report;
    }
    // Seven unused lines give seven messages; the valid ones, the last line's Start button among
    // them, give none.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 7) << report;
}

TEST_F(SettingsFileTest, AFileTooLargeToBeAnyonesSettingsIsNotRead) {
    // The padding is a comment of 71680 bytes, over the limit of 65536, so size alone is the
    // reason. The valid scale=2 at the top is dropped too, as the file is refused whole.
    write("[display]\nscale=2\n" + std::string(70 * 1024, '#'));
    std::string report;
    EXPECT_EQ(load(report).display.scale, 0);
    EXPECT_NE(report.find("is larger than 64 KiB and is not read"), std::string::npos) << report;
}

TEST_F(SettingsFileTest, TheFileLivesInTheUsersConfigurationFolder) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv() may invalidate the pointer from getenv(). `saved` is afterwards only
    // tested for null, to tell whether the variable was set.
    const std::string keep = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "/somewhere", 1);
    EXPECT_EQ(settingsFilePath(), "/somewhere/oru-vek/settings.ini");
    // A relative folder is ignored and the path falls back to .config under HOME, which must be
    // set for this test.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(settingsFilePath(),
              std::string(std::getenv("HOME")) + "/.config/oru-vek/settings.ini");
    // The environment belongs to the whole process, so later tests would see the change. A
    // variable that was not set is removed again rather than left empty.
    if (saved) {
        setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

} // namespace
