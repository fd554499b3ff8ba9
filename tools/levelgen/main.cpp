// levelgen SOURCE_FOLDER: lays out the level lists of content/levels as level-tool sources,
// SOURCE_FOLDER/scene<S>/<difficulty>/level<N>.txt, each list with its levels.ini beside them.
#include "content/levels/Scenes.h"
#include "tools/levelgen/LevelBuilder.h"
#include "tools/leveltool/LevelFiles.h"
#include "tools/leveltool/LevelSource.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

constexpr const char* kHeader =
    "# Laid out by levelgen from content/levels: change the lists there.\n";

// Writes one list's levels and then its levels.ini, stopping at the first failure with the files
// written so far left in place.
bool writeList(const ListPlan& list, const fs::path& root) {
    const fs::path folder = root / ("scene" + std::to_string(list.scene)) / list.difficulty;
    fs::create_directories(folder);
    std::string error;
    auto level = std::make_unique<LevelFileRecord>();
    for (std::size_t i = 0; i < list.levels.size(); ++i) {
        const std::string name = "level" + std::to_string(i + 1);
        const fs::path source = folder / (name + ".txt");
        // A plan that cannot be built is not written; error holds the reason of whichever step
        // failed.
        if (!buildLevel(list.levels[i], *level, error) ||
            !writeTextFile(source.string(), kHeader + writeLevelSource(*level), error)) {
            std::fprintf(stderr, "levelgen: %s: %s\n", source.c_str(), error.c_str());
            return false;
        }
    }
    if (!writeTextFile((folder / "levels.ini").string(), levelListText(list), error)) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return false;
    }
    return true;
}

} // namespace

// Returns 2 for wrong usage, 1 when a list failed and 0 otherwise. SOURCE_FOLDER is deleted with
// all it holds before writing starts, so it must not contain anything kept by hand.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: levelgen SOURCE_FOLDER\n");
        return 2;
    }
    const fs::path root(argv[1]);
    // Whatever a list no longer holds goes with the rest.
    fs::remove_all(root);
    bool ok = true;
    for (const auto& lists : {sceneOneLists(), sceneTwoLists()}) {
        // writeList stands first so that a list that failed earlier does not keep the later ones
        // from being written.
        for (const ListPlan& list : lists) ok = writeList(list, root) && ok;
    }
    return ok ? 0 : 1;
}
