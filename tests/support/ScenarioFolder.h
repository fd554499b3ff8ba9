#pragma once
// A program folder of the test's own for game scenarios: the generated pictures, sounds and
// sprite list are linked in from the build's data folder, and levels, level lists and dive
// paths are made in the test from level-tool sources.
#include <filesystem>
#include <string>

class ScenarioFolder {
public:
    ScenarioFolder();
    ~ScenarioFolder();
    ScenarioFolder(const ScenarioFolder&) = delete;
    ScenarioFolder& operator=(const ScenarioFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // Compiles a level source into data/levels/<name>; returns the name as a level list's
    // L key gives it ("data\levels\<name>"). Fails the test on a source error.
    std::string writeLevel(const std::string& name, const std::string& source) const;
    // Writes data\levels\scene<scene>\<eagle|tiger|dragon>\levels.ini, section DATA, from
    // lines such as "L1=data\levels\one.lvl", with CR LF line ends.
    void writeLevelList(int scene, int difficulty, const std::string& lines) const;
    // Compiles a kamikaze source into data\kamikaze\kami<n>.spl.
    void writeKamikaze(int n, const std::string& source) const;
    // Any file below the program folder.
    void writeFile(const std::string& relative, const std::string& bytes) const;

private:
    std::filesystem::path root_;
};
