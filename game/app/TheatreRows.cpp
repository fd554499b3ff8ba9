/*
 * Turns what the listing knows of a replay into the words its row shows. rowText fills a row from
 * the replay's header through small helpers that name the skill and the end, format the date and
 * join the marks. A replay without a header gets only its date and the reason it cannot be played.
 */
#include "game/app/TheatreRows.h"

#include "game/app/LevelLists.h"
#include "game/app/WatchStrip.h"

#include <ctime>

namespace {

// Any skill but 1 and 3 reads as normal, so an unexpected number still gets a word.
const char* skillName(int skill) {
    switch (skill) {
    case 1:
        return "easy";
    case 3:
        return "hard";
    default:
        return "normal";
    }
}

const char* endName(ReplayEnd end) {
    switch (end) {
    case ReplayEnd::ending:
        return "ending";
    case ReplayEnd::gaveUp:
        return "gave up";
    case ReplayEnd::quit:
        return "quit";
    }
    return "";
}

// The text starts as "no date" and stays so when the seconds do not convert to a calendar date.
std::string dateText(std::int64_t seconds) {
    const auto when = static_cast<std::time_t>(seconds);
    std::tm utc{};
    char text[32] = "no date";
    if (gmtime_r(&when, &utc)) std::strftime(text, sizeof text, "%Y-%m-%d %Hh%M", &utc);
    return text;
}

// Test keys and practice together read "test keys, practice".
std::string marksOf(const ReplayHeader& h) {
    std::string marks;
    auto add = [&](bool on, const char* mark) {
        if (!on) return;
        if (!marks.empty()) marks += ", ";
        marks += mark;
    };
    add(h.testKeys, "test keys");
    add(h.takenOver, "taken over");
    add(h.practice, "practice");
    add(h.challenge, "challenge");
    return marks;
}

} // namespace

std::string listName(int scene, int difficulty, int skill) {
    return "scene " + std::to_string(scene) + " " + levelListFolder(difficulty) + ", " +
           skillName(skill);
}

ReplayRowText rowText(const ListedReplay& replay) {
    ReplayRowText row;
    row.date = dateText(replay.time);
    if (!replay.header) {
        row.problem = "not playable, " + replay.problem;
        return row;
    }
    const ReplayHeader& h = *replay.header;
    row.list = "scene " + std::to_string(h.scene) + " " + levelListFolder(h.difficulty);
    row.skill = skillName(h.skill);
    row.score = std::to_string(h.finalScore);
    char length[16];
    formatPlayTime(h.frames, length);
    row.length = length;
    row.end = endName(h.end);
    row.marks = marksOf(h);
    // A replay with a header keeps its other columns filled beside the problem.
    if (!replay.problem.empty()) row.problem = "not playable here, " + replay.problem;
    return row;
}
