/*
 * Builds a throwaway program folder under the system's temporary directory and points the game at
 * it. The constructor makes the tree, links the shared assets and registers the root; the write
 * methods then add files below it, and the destructor deletes it. Level and dive sources pass
 * through the level tool's parser and binary writer, while level lists are plain text sent through
 * writeFile. An object can only be made while a test is running, because the folder takes its name
 * from that test.
 */
#include "tests/support/ScenarioFolder.h"

#include "engine/system/Paths.h"
#include "game/app/LevelLists.h"
#include "tools/leveltool/LevelFiles.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void compileInto(const std::string& source, const fs::path& path) {
    LevelContent content;
    std::string error;
    // A failed ASSERT returns from this helper alone: the calling method carries on, so writeLevel
    // still returns its name.
    ASSERT_TRUE(parseLevelSource(source, content, error)) << error;
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(writeBinaryFile(path.string(), content, error)) << error;
}

} // namespace

ScenarioFolder::ScenarioFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() / ("oruvek-scenario-" + std::string(test->test_suite_name()) +
                                         "-" + test->name() + "-" + std::to_string(getpid()));
    // A folder left by an earlier process with the same id would make the symlink creation below
    // throw.
    fs::remove_all(root_);
    fs::create_directories(root_ / "data" / "levels");
    const fs::path generated(ORUVEK_DATA_DIR);
    for (const char* shared : {"gfx", "audio", "sprites"}) {
        fs::create_directory_symlink(generated / shared, root_ / "data" / shared);
    }
    setProgramFolder(root_.c_str());
}

ScenarioFolder::~ScenarioFolder() {
    // Removes the links themselves without following them, so the generated data folder survives.
    fs::remove_all(root_);
}

std::string ScenarioFolder::writeLevel(const std::string& name, const std::string& source) const {
    compileInto(source, root_ / "data" / "levels" / name);
    return "data\\levels\\" + name;
}

void ScenarioFolder::writeLevelList(int scene, int difficulty, const std::string& lines) const {
    std::string text = "[DATA]\r\n";
    for (char c : lines) {
        if (c == '\n') {
            text += "\r\n";
        } else {
            text += c;
        }
    }
    // "L1=a" gains its line end here, "L1=a\n" already has one, and empty input leaves just the
    // section header.
    if (!lines.empty() && lines.back() != '\n') text += "\r\n";
    writeFile("data/levels/scene" + std::to_string(scene) + "/" + levelListFolder(difficulty) +
                  "/levels.ini",
              text);
}

void ScenarioFolder::writeKamikaze(int n, const std::string& source) const {
    compileInto(source, root_ / "data" / "kamikaze" / ("kami" + std::to_string(n) + ".spl"));
}

void ScenarioFolder::writeFile(const std::string& relative, const std::string& bytes) const {
    const fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    // Binary mode keeps the CR LF pairs as given, and the temporary stream closes at the end of
    // the statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
