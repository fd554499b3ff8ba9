/*
 * Gives a test a private directory and points the program's paths at it, for as long as the object
 * lives. Tests put files in with write, run the code under test, and look at the outcome with read
 * and exists.
 */
#pragma once
// A fresh program folder of the test's own, with an empty data folder, and the application
// state back at its start values.
#include "engine/system/Paths.h"
#include "game/app/AppState.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

class ProgramFolder {
public:
    ProgramFolder() {
        // GoogleTest gives null here when no test is running, so the object has to be made inside
        // a test body or fixture.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("oruvek-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" +
                 std::to_string(getpid()));
        // Clears whatever an earlier folder of the same name left behind.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "data");
        setProgramFolder(root_.c_str());
        theApp = AppState{};
    }
    ~ProgramFolder() {
        theApp = AppState{};
        std::filesystem::remove_all(root_);
    }
    // A copy would delete the directory while the other object still uses it.
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    std::filesystem::path path(const std::string& name) const { return root_ / name; }
    void write(const std::string& name, const std::vector<unsigned char>& bytes) const {
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // A file that cannot be opened gives an empty vector, the same as an empty file.
    std::vector<unsigned char> read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

private:
    std::filesystem::path root_;
};
