#include "server/Pages.h"

#include "game/app/LevelLists.h"
#include "server/GameNames.h"
#include "server/Html.h"
#include "server/PageFiles.h"
#include "server/Week.h"

#include <functional>

namespace {

constexpr int kFrameMilliseconds = 14;

std::string wholePage(const std::string& title, const std::string& body) {
    return fillTemplate(pageFile("page.html"),
                        {{"title", escaped(title)}, {"body", trusted(body)}});
}

// One row of links a part of the board's key: the scenes, the lists or the skills, each with
// the other parts kept.
std::string choiceRow(const BoardPage& page, const char* label, int count,
                      const std::function<BoardKey(int)>& keyOf,
                      const std::function<std::string(const BoardKey&)>& nameOf) {
    std::string links;
    for (int i = 1; i <= count; ++i) {
        const BoardKey key = keyOf(i);
        const bool chosen = nameOf(key) == nameOf(page.key);
        links += fillTemplate("<a href=\"{{href}}\"{{class}}>{{text}}</a>",
                              {{"href", escaped(page.choicesPrefix + boardPath(key))},
                               {"class", trusted(chosen ? " class=\"chosen\"" : "")},
                               {"text", escaped(nameOf(key))}});
    }
    return fillTemplate("<div class=\"choices\"><span>{{label}}</span>{{links}}</div>",
                        {{"label", escaped(label)}, {"links", trusted(links)}});
}

std::string choices(const BoardPage& page) {
    const BoardKey k = page.key;
    return choiceRow(
               page, "Scene", 2,
               [&](int i) {
                   return BoardKey{i, k.difficulty, k.skill, {}};
               },
               [](const BoardKey& key) { return std::to_string(key.scene); }) +
           choiceRow(
               page, "List", 3,
               [&](int i) {
                   return BoardKey{k.scene, i, k.skill, {}};
               },
               [](const BoardKey& key) { return std::string(levelListFolder(key.difficulty)); }) +
           choiceRow(
               page, "Skill", 3,
               [&](int i) {
                   return BoardKey{k.scene, k.difficulty, i, {}};
               },
               [](const BoardKey& key) { return std::string(skillName(key.skill)); });
}

std::string stateText(const SubmissionStatus& s) {
    switch (s.state) {
    case SubmissionState::verified:
        return s.claim.offBoard ? "verified (not for the boards)" : "verified";
    case SubmissionState::departed:
        return "departed at frame " + std::to_string(s.outcome.departedAt);
    case SubmissionState::refused:
        return "refused: " + s.outcome.reason;
    default:
        return stateName(s.state);
    }
}

std::map<std::string, Html> submissionValues(const SubmissionStatus& s) {
    const bool verified = s.state == SubmissionState::verified;
    return {{"id", escaped(std::to_string(s.id))},
            {"name", escaped(s.name)},
            {"game", escaped(boardTitle(s.claim.board) +
                             (s.claim.board.challengeSeed ? ", challenge" : ""))},
            {"score", escaped(verified ? std::to_string(s.outcome.score) : "")},
            {"claimed", escaped(std::to_string(s.claim.score))},
            {"date", escaped(dateText(s.receivedAt))},
            {"state", escaped(stateName(s.state))},
            {"stateText", escaped(stateText(s))}};
}

} // namespace

std::string gameLength(std::uint32_t frames) {
    const std::uint64_t seconds = std::uint64_t{frames} * kFrameMilliseconds / 1000;
    const std::uint64_t rest = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::string boardPage(const BoardPage& page) {
    std::string rows;
    int place = 0;
    for (const BoardRow& r : page.rows) {
        rows +=
            fillTemplate(pageFile("board-row.html"), {{"place", escaped(std::to_string(++place))},
                                                      {"id", escaped(std::to_string(r.id))},
                                                      {"name", escaped(r.name)},
                                                      {"score", escaped(std::to_string(r.score))},
                                                      {"date", escaped(dateText(r.receivedAt))},
                                                      {"length", escaped(gameLength(r.frames))}});
    }
    std::string recent;
    for (const SubmissionStatus& s : page.recent) {
        recent += fillTemplate(pageFile("submission-row.html"), submissionValues(s));
    }
    const std::string body =
        fillTemplate(pageFile("board.html"), {{"choices", trusted(choices(page))},
                                              {"note", escaped(page.note)},
                                              {"rows", trusted(rows)},
                                              {"submissions", trusted(recent)}});
    return wholePage(page.title, body);
}

std::string submissionPage(const SubmissionStatus& status) {
    auto values = submissionValues(status);
    values["download"] = trusted(
        status.state == SubmissionState::verified
            ? fillTemplate(
                  "<p><a href=\"/replays/{{id}}.replay\" download>Download the replay</a></p>",
                  values)
            : "");
    return wholePage("Submission " + std::to_string(status.id),
                     fillTemplate(pageFile("submission.html"), values));
}

std::string errorPage(const std::string& message) {
    return wholePage("Not here", "<p>" + escaped(message).markup + "</p>");
}
