/*
 * Checks how file names become full paths and which folders they start from. The program folder is
 * state shared by the whole process: setProgramFolder, noteProgramFolder and findExecutableFolder
 * change it, and makePath and userFolder build on it, so each test that depends on it sets it
 * first. Some cases create real folders or change the environment, and undo this at their end.
 */
#include "engine/system/Paths.h"

#include "engine/platform/system/UserFolders.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

struct PathCase {
    const char* name;
    const char* expected;
};

// The folder, one slash and the name are joined, with backslashes turned into slashes. A single
// leading '\\', '/' or ':' is dropped first, so two backslashes leave one behind and give the
// double slash, while an empty name leaves the folder with its slash.
TEST(MakePath, BuildsUnderTheProgramFolderWithSlashes) {
    setProgramFolder("/opt/oru-vek");
    const PathCase cases[] = {
        {"data\\gfx\\mouse.tga", "/opt/oru-vek/data/gfx/mouse.tga"},
        {"data/gfx/mouse.tga", "/opt/oru-vek/data/gfx/mouse.tga"},
        {"\\data\\page1.jpg", "/opt/oru-vek/data/page1.jpg"},
        {"/data/page1.jpg", "/opt/oru-vek/data/page1.jpg"},
        {":data", "/opt/oru-vek/data"},
        // Only one leading separator is skipped.
        {"\\\\data", "/opt/oru-vek//data"},
        {"", "/opt/oru-vek/"},
    };
    for (const auto& c : cases) EXPECT_STREQ(makePath(c.name), c.expected) << c.name;
}

// The returned pointer stays the same across calls, so a caller that needs a path after the next
// makePath must copy it.
TEST(MakePath, SharesOneBufferAndCutsOverlongNames) {
    setProgramFolder("/opt");
    const char* first = makePath("a");
    const char* second = makePath("b");
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "/opt/b");

    const std::string longName(kMaxPath * 2, 'x');
    // kMaxPath includes the ending zero, which leaves kMaxPath - 1 characters for folder and name
    // together.
    EXPECT_EQ(std::string(makePath(longName.c_str())).size(), kMaxPath - 1);
}

// A path without a usable separator is returned whole, as "oru-vek" is. A trailing separator is
// the last one too, so "a/b/" loses just that slash.
TEST(ProgramFolder, CutsAtTheLastSeparatorAfterTheFirstCharacter) {
    const PathCase cases[] = {
        {"/usr/games/oru-vek", "/usr/games"},
        {"/oru-vek", "/oru-vek"}, // a separator as the very first character is not considered
        {"oru-vek", "oru-vek"},
        {"a/b/", "a/b"},
    };
    for (const auto& c : cases) {
        char folder[kMaxPath];
        folderOfProgramFile(c.name, folder, sizeof folder);
        EXPECT_STREQ(folder, c.expected) << c.name;
    }
}

TEST(ProgramFolder, IsTheFolderOfTheRunningProgram) {
    // This replaces the folder left by earlier tests. The expected value comes from the build, so
    // the test program has to run from the folder it was built in.
    findExecutableFolder();
    EXPECT_STREQ(programFolder(), ORUVEK_TEST_BINARY_DIR);
}

// An installed program (prefix/bin/oru-vek) finds its data in prefix/share/oru-vek/data; a
// program with a data folder beside it keeps its own folder.
TEST(ProgramFolder, IsTheInstallPrefixsSharedFolderWhenTheDataIsThere) {
    // The process id keeps test runs that happen at the same time out of each other's folders.
    const std::filesystem::path prefix =
        std::filesystem::temp_directory_path() / ("oruvek-prefix-" + std::to_string(getpid()));
    std::filesystem::create_directories(prefix / "bin");
    // No file is created under this name; the result depends on the path's text and on which data
    // folders exist.
    const std::string program = (prefix / "bin" / "oru-vek").string();
    noteProgramFolder(program.c_str());
    EXPECT_EQ(std::string(programFolder()), (prefix / "bin").string()) << "no data anywhere";
    std::filesystem::create_directories(prefix / "share" / "oru-vek" / "data");
    // The same path is noted again after each change on disk, because the folder is chosen at the
    // time of the call.
    noteProgramFolder(program.c_str());
    EXPECT_EQ(std::string(programFolder()), (prefix / "share" / "oru-vek").string());
    // The shared data folder is still there, so this shows that data beside the program takes
    // precedence.
    std::filesystem::create_directories(prefix / "bin" / "data");
    noteProgramFolder(program.c_str());
    EXPECT_EQ(std::string(programFolder()), (prefix / "bin").string()) << "a build tree";
    std::filesystem::remove_all(prefix);
}

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedVariable {
public:
    // The old value is copied because the text returned by getenv may be changed by the setenv
    // that follows. A null value removes the variable.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // The pointer is kept, not the text, so the name must outlive the object; string literals do.
    const char* name_;
    // Empty optional means the variable was not set, which differs from being set to an empty
    // string, and the destructor restores either state.
    std::optional<std::string> old_;
};

TEST(UserDataHome, FollowsXdgDataHomeWhenAbsoluteElseHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/x/data", "/home/p", "/x/data"},
        {"relative/data", "/home/p", "/home/p/.local/share"}, // not absolute: ignored
        {"", "/home/p", "/home/p/.local/share"},
        {nullptr, "/home/p", "/home/p/.local/share"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        // Both variables are replaced in each case so that the real environment cannot leak in,
        // and they are restored at the end of each pass. With neither set, the result is an empty
        // string.
        const ScopedVariable xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(platform::userDataHome(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(MakeUserPath, IsBesideTheProgramWhileItsFolderIsWritable) {
    // The system's temporary folder serves as a program folder that can be written to, the
    // condition for user files to stay beside the program.
    const std::string folder = std::filesystem::temp_directory_path().string();
    setProgramFolder(folder.c_str());
    EXPECT_EQ(userFolder(), folder);
    EXPECT_EQ(makeUserPath("data\\fullscreen.stt"), makePath("data\\fullscreen.stt"));
    EXPECT_EQ(makeUserPath("preferences.raw"), folder + "/preferences.raw");
}

} // namespace
