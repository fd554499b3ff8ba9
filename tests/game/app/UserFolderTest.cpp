// Where the game writes its preferences and settings: beside a writable program, and in the
// user's data folder when the program's folder is read-only (an installed game).
#include "game/app/Preferences.h"
#include "game/app/Settings.h"
#include "tests/game/app/ProgramFolder.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

// The user's data home of the test's own, open to the unprivileged user below.
class DataHome {
public:
    DataHome() : root_(fs::temp_directory_path() / ("oruvek-xdg-" + std::to_string(getpid()))) {
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::permissions(root_, fs::perms::all);
        setenv("XDG_DATA_HOME", root_.c_str(), 1);
    }
    ~DataHome() {
        unsetenv("XDG_DATA_HOME");
        fs::remove_all(root_);
    }
    fs::path game() const { return root_ / "oru-vek"; }

private:
    fs::path root_;
};

// Runs `body` in a child process that may not write to the program folder: the folder loses
// its write permission, and a test run as root (who may write anywhere) becomes nobody first.
// True when the child ended with 0.
bool inReadOnlyProgramFolder(const ProgramFolder& folder, const std::function<bool()>& body) {
    fs::permissions(folder.path(""), fs::perms::owner_read | fs::perms::owner_exec |
                                         fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
    const pid_t child = fork();
    if (child == 0) {
        if (getuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
        _exit(body() ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    fs::permissions(folder.path(""), fs::perms::owner_all, fs::perm_options::add);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void changeEveryField() {
    theApp.preferences = defaultPreferences();
    theApp.preferences.skill = 3;
    theApp.preferences.musicVolume = 40;
    theApp.preferences.bestScores[7] = 123456;
    theApp.preferences.scene = 2;
}

TEST(UserFolder, AWritableProgramFolderKeepsEverythingBesideTheProgram) {
    ProgramFolder folder;
    DataHome home;
    changeEveryField();
    ASSERT_TRUE(savePreferences());
    writeSettingsFiles({0, 1});
    EXPECT_TRUE(folder.exists("preferences.raw"));
    EXPECT_TRUE(folder.exists("data/fullscreen.stt"));
    EXPECT_TRUE(folder.exists("data/gamepad.stt"));
    EXPECT_FALSE(fs::exists(home.game()));
}

TEST(UserFolder, AReadOnlyProgramFolderSendsTheSameBytesToTheUsersDataFolder) {
    ProgramFolder folder;
    DataHome home;
    changeEveryField();
    ASSERT_TRUE(savePreferences());
    writeSettingsFiles({0, 1});
    const auto preferences = folder.read("preferences.raw");
    const auto windowed = folder.read("data/fullscreen.stt");
    const auto gamepad = folder.read("data/gamepad.stt");
    for (const char* name : {"preferences.raw", "data/fullscreen.stt", "data/gamepad.stt"}) {
        fs::remove(folder.path(name));
    }

    ASSERT_TRUE(inReadOnlyProgramFolder(folder, [] {
        if (!savePreferences()) return false;
        writeSettingsFiles({0, 1});
        // And they are read back from there.
        theApp = AppState{};
        loadPreferences();
        StartupSettings settings;
        readSettingsFiles(settings);
        return theApp.preferences.bestScores[7] == 123456 && settings.gamepad == 1 &&
               settings.windowed == 0;
    }));
    const auto read = [&](const char* name) {
        std::ifstream in(home.game() / name, std::ios::binary);
        return std::vector<unsigned char>{std::istreambuf_iterator<char>(in), {}};
    };
    EXPECT_EQ(read("preferences.raw"), preferences);
    EXPECT_EQ(read("data/fullscreen.stt"), windowed);
    EXPECT_EQ(read("data/gamepad.stt"), gamepad);
    EXPECT_FALSE(fs::exists(home.game() / "preferences.raw.tmp"));
    EXPECT_FALSE(folder.exists("preferences.raw"));
}

} // namespace
