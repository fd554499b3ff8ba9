#include "server/GameNames.h"

#include "game/app/LevelLists.h"

namespace {

constexpr const char* kSkills[] = {"easy", "normal", "hard"};

} // namespace

const char* skillName(int skill) {
    return skill >= 1 && skill <= 3 ? kSkills[skill - 1] : "?";
}

std::string boardTitle(const BoardKey& key) {
    return "scene " + std::to_string(key.scene) + ", " + levelListFolder(key.difficulty) + ", " +
           skillName(key.skill);
}

std::string boardPath(const BoardKey& key) {
    return std::to_string(key.scene) + "/" + levelListFolder(key.difficulty) + "/" +
           skillName(key.skill);
}

std::optional<BoardKey> boardFromPath(const std::string& scene, const std::string& list,
                                      const std::string& skill) {
    BoardKey key;
    if (scene != "1" && scene != "2") return std::nullopt;
    key.scene = scene[0] - '0';
    key.difficulty = 0;
    key.skill = 0;
    for (int d = 1; d <= 3; ++d) {
        if (list == levelListFolder(d)) key.difficulty = d;
        if (skill == kSkills[d - 1]) key.skill = d;
    }
    if (key.difficulty == 0 || key.skill == 0) return std::nullopt;
    return key;
}
