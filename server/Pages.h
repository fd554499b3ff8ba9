#pragma once
// The server's web pages, filled in from the templates of server/pages.
#include "server/Submission.h"

#include <string>
#include <vector>

struct BoardPage {
    std::string title;
    BoardKey key;
    // "/boards/" or "/challenge/": where the scene, list and skill choices lead.
    std::string choicesPrefix;
    std::string note;
    std::vector<BoardRow> rows;
    std::vector<SubmissionStatus> recent;
};

std::string boardPage(const BoardPage& page);
std::string submissionPage(const SubmissionStatus& status);
// A short page saying what went wrong.
std::string errorPage(const std::string& message);
// "12:34": a game's length at the game's 14 ms a frame.
std::string gameLength(std::uint32_t frames);
