/*
 * Turns a best game's replay into a list of levels to start from, and plays one of them as a
 * recorded game. practise takes one of two ways: a new game, or the best replay run forward by
 * PracticeStart until the player takes over. Both ways set the display's pace back to 100 and end
 * in the same marking and keeping.
 */
#include "game/app/Practice.h"

#include "engine/display/KDisplay.h"
#include "game/app/AppState.h"
#include "game/app/Game.h"
#include "game/app/ReplayWatch.h"
#include "game/replay/ReplayArchive.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplaySession.h"
#include "game/replay/UnseenFrames.h"

namespace {

// Runs the best game unseen to the level's first frame, then hands it to the player.
class PracticeStart : public ReplayWatcher {
public:
    PracticeStart(std::uint32_t firstFrame, int speedPercent)
        : firstFrame_(firstFrame), speedPercent_(speedPercent) {
        if (firstFrame_ > 1) unseen_.emplace();
    }
    // The pace belongs to the display, not to this object, so it is put back even when the replay
    // ends before the take-over.
    ~PracticeStart() override { theDisplay->setPacePercent(100); }
    PracticeStart(const PracticeStart&) = delete;
    PracticeStart& operator=(const PracticeStart&) = delete;

    // With a first frame of 500, the end of frame 499 turns drawing on again, and the end of 500
    // sets the pace and hands over.
    Choice frameEnded(std::uint32_t frame) override {
        if (unseen_ && frame + 1 == firstFrame_) unseen_->drawAgain();
        if (frame < firstFrame_) return Choice::goOn;
        unseen_.reset();
        theDisplay->setPacePercent(speedPercent_);
        return Choice::takeOver;
    }

private:
    std::uint32_t firstFrame_;
    int speedPercent_;
    std::optional<UnseenFrames> unseen_;
};

// Level 1 from the list's own start: a new game, paced as asked.
Replay practiseFromTheStart(int scene, int difficulty, int skill, int speedPercent) {
    Preferences& p = theApp.preferences;
    // The game reads its settings from the shared record, so the whole record is copied and put
    // back; whatever the game changes in it is undone too.
    const Preferences kept = p;
    p.scene = static_cast<std::int16_t>(scene);
    p.difficulty = static_cast<std::int16_t>(difficulty);
    p.skill = static_cast<std::int16_t>(skill);
    theDisplay->setPacePercent(speedPercent);
    Replay replay = recordGame([] { playGame(theApp.preferences.difficulty); });
    theDisplay->setPacePercent(100);
    p = kept;
    return replay;
}

} // namespace

PracticeLevels practiceLevels(const std::string& bestPath) {
    PracticeLevels levels;
    std::string error;
    if (!bestPath.empty()) levels.best = readReplayFile(bestPath, error);
    if (levels.best) {
        levels.bestIdentity = replayFileIdentity(bestPath);
        for (const LevelFigures& level : tellReplay(*levels.best).levels) {
            if (level.level > 0) levels.levels.push_back(level);
        }
    }
    // Reached with no path, an unreadable file or a replay without a numbered level, so the list
    // is never empty.
    if (levels.levels.empty()) levels.levels.push_back({1, 1});
    return levels;
}

void practise(const PracticeLevels& levels, std::size_t index, int scene, int difficulty, int skill,
              int speedPercent) {
    if (index >= levels.levels.size()) return;
    const LevelFigures& level = levels.levels[index];
    std::optional<Replay> practice;
    if (level.level == 1 || !levels.best) {
        practice = practiseFromTheStart(scene, difficulty, skill, speedPercent);
    } else {
        PracticeStart start(level.firstFrame, speedPercent);
        practice = watchReplay(*levels.best, start).takenOver;
    }
    // Empty when the replay ended without a take-over; then there is nothing to keep.
    if (!practice) return;
    practice->takenOver = false;
    practice->practice = true;
    practice->practiceLevel = static_cast<std::uint8_t>(level.level);
    practice->speedPercent = static_cast<std::uint8_t>(speedPercent);
    practice->sourceReplay = levels.best ? levels.bestIdentity : 0;
    keepReplay(*practice);
}
