/*
 * Shows the replays kept on disk in three views (all replays, the best of one list, the practice
 * levels of that list) and starts what the player picks. Each frame reads the keys, pad and mouse,
 * acts on them and then draws; the loop flips the display. The rows are rebuilt from the replay
 * folder after a change of view or list and after a game or a replay, and selection and scrolling
 * work on those rows. Leaving first waits for a sending under way, unless the program is asked to
 * quit.
 */
#include "engine/audio/KSample.h"
#include "engine/display/KDisplay.h"
#include "engine/graphics/KGraphic.h"
#include "engine/input/KControls.h"
#include "engine/input/KeyNames.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/KeysLine.h"
#include "game/app/Music.h"
#include "game/app/NarrowText.h"
#include "game/app/Practice.h"
#include "game/app/ReplayWatch.h"
#include "game/app/ScreenInput.h"
#include "game/app/Screens.h"
#include "game/app/SoundBank.h"
#include "game/app/SoundState.h"
#include "game/app/TheatreRows.h"
#include "game/app/TheatreSend.h"
#include "game/app/WatchStrip.h"
#include "game/replay/ReplayArchive.h"
#include "game/replay/ReplayFile.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr int kTabsY = 40;
constexpr int kHeadY = 74;
constexpr int kFirstRowY = 92;
constexpr int kRowHeight = 16;
// 27 rows of 16 pixels from 92 end at 524, above the notice line at 548.
constexpr int kRowsShown = 27;
constexpr int kNoticeY = 548;
constexpr int kListCount = 2 * 3 * 3; // scenes, difficulties, skills

enum class View { replays, scores, practice };

struct Tab {
    View view;
    const char* label;
    int x;
};
// Stepping with Tab goes by the values of View modulo the number of tabs, so each view needs its
// tab here.
constexpr std::array kTabs{Tab{View::replays, "REPLAYS", 40}, Tab{View::scores, "SCORES", 130},
                           Tab{View::practice, "PRACTICE", 210}};
constexpr int kTabWidth = 80;

struct Column {
    int x;
    std::string ReplayRowText::*text;
};
constexpr std::array kColumns{
    Column{70, &ReplayRowText::date},    Column{200, &ReplayRowText::list},
    Column{310, &ReplayRowText::skill},  Column{370, &ReplayRowText::score},
    Column{440, &ReplayRowText::length}, Column{500, &ReplayRowText::end},
    Column{570, &ReplayRowText::marks},
};
// In the order of kColumns: draw() uses one index for both.
constexpr const char* kHeads[] = {"DATE", "LIST", "SKILL", "SCORE", "LENGTH", "END", "MARKS"};

void text(const char* s, int x, int y, float r = 1, float g = 1, float b = 0.94f) {
    KBitmapFont* font = theApp.gameFont.get();
    if (font) drawNarrowText(*font, s, x, y, 1, {r, g, b, 1});
}

int padHeld(std::uint32_t buttons) {
    return gamepadEnabled() && KControls::isJoyButtonDown(0, buttons);
}

class Theatre {
public:
    Theatre() {
        const Preferences& p = theApp.preferences;
        // Scene, difficulty and skill, each counted from 1, packed into one number: scene 2,
        // difficulty 3, skill 1 give (1 * 3 + 2) * 3 + 0 = 15. scene(), difficulty() and skill()
        // unpack it again: 15 / 9 + 1 = 2, 15 / 3 % 3 + 1 = 3, 15 % 3 + 1 = 1.
        list_ = ((p.scene - 1) * 3 + (p.difficulty - 1)) * 3 + (p.skill - 1);
        list_ = std::clamp(list_, 0, kListCount - 1);
        relist();
    }

    void run() {
        while (!theDisplay->isQuitRequested()) {
            if (!frame()) break;
            theDisplay->flip(true);
        }
        // A request under way ends within the client's time limits; the screen goes on
        // meanwhile.
        sends_.stop();
        // In the replay and score views the notice takes the place of the send state at the foot.
        // Only a quit request is heeded during this wait.
        notice_ = "Waiting for the score server...";
        while (sends_.busy() && !theDisplay->isQuitRequested()) {
            draw();
            theDisplay->flip(true);
        }
    }

private:
    int scene() const { return list_ / 9 + 1; }
    int difficulty() const { return list_ / 3 % 3 + 1; }
    int skill() const { return list_ % 3 + 1; }

    void relist() {
        // The path is copied before listed_ is replaced, since selected() points into the old
        // listing. A replay still among the new rows is selected again wherever it has moved to;
        // otherwise the first row is.
        const std::string kept = selected() ? selected()->path : std::string();
        listed_ = listReplays(replaysFolder());
        rows_.clear();
        if (view_ == View::replays) {
            for (const ListedReplay& r : listed_) rows_.push_back(&r);
        } else {
            rows_ = bestOf(listed_, scene(), difficulty(), skill(), kBestKept);
        }
        if (view_ == View::practice) {
            // The levels come from the list's best game, the first of its rows; a list without
            // scores passes an empty path.
            practice_ = practiceLevels(rows_.empty() ? std::string() : rows_[0]->path);
        }
        selected_ = 0;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i]->path == kept) selected_ = static_cast<int>(i);
        }
        // The window never starts past the selected row, so a list that became shorter cannot
        // leave it beyond the end.
        top_ = std::clamp(top_, 0, std::max(0, selected_));
    }

    // Null in practice, where selected_ counts levels and not replays, and null for an empty list.
    const ListedReplay* selected() const {
        if (view_ == View::practice) return nullptr;
        return selected_ < static_cast<int>(rows_.size()) ? rows_[selected_] : nullptr;
    }

    int rowCount() const {
        return static_cast<int>(view_ == View::practice ? practice_.levels.size() : rows_.size());
    }

    void select(int row) {
        // With no rows the upper bound below would be -1, under the lower one, which std::clamp
        // does not allow.
        if (rowCount() == 0) return;
        selected_ = std::clamp(row, 0, rowCount() - 1);
        // Scrolls no further than needed: with top_ at 0, choosing row 27 moves top_ to 1, so that
        // the row is the last one shown.
        if (selected_ < top_) top_ = selected_;
        if (selected_ >= top_ + kRowsShown) top_ = selected_ - kRowsShown + 1;
    }

    // False when the player leaves.
    bool frame() {
        const bool pad = gamepadEnabled();
        if (up_.pressed(KControls::isKeyDown(keys::kUp) || (pad && KControls::isJoyUp(0)))) {
            select(selected_ - 1);
        }
        if (down_.pressed(KControls::isKeyDown(keys::kDown) || (pad && KControls::isJoyDown(0)))) {
            select(selected_ + 1);
        }
        const bool tab = KControls::isKeyDown(*keyIndexByName("Tab")) || padHeld(1u << 4 | 1u << 5);
        if (tab_.pressed(tab)) switchView();
        // S or pad X: the speed in practice, "Send" in the other lists.
        if (action_.pressed(KControls::isKeyDown(*keyIndexByName("S")) || padHeld(1u << 2))) {
            if (view_ == View::practice) {
                nextSpeed();
            } else {
                sendSelected();
            }
        }
        // The replay view holds every list together, so there is no list to change there.
        if (view_ != View::replays) {
            const bool left = KControls::isKeyDown(keys::kLeft) || (pad && KControls::isJoyLeft(0));
            const bool right =
                KControls::isKeyDown(keys::kRight) || (pad && KControls::isJoyRight(0));
            if (left_.pressed(left)) changeList(-1);
            if (right_.pressed(right)) changeList(+1);
        }
        if (back_.pressed(isBackHeld())) return false;
        const bool confirm = confirm_.pressed(isConfirmKeyHeld());
        const bool click = click_.pressed(KControls::isMouseDown());
        // The pointer goes before the confirm key, so a confirm in the same frame takes the row
        // the pointer has just moved to.
        pointAt(KControls::getMouseX(), KControls::getMouseY(), click);
        if (confirm) watchSelected();
        draw();
        return true;
    }

    // Without an argument it goes on to the next view, from practice round to the replays. The
    // view is set before relist(), which chooses the rows by it.
    void switchView(std::optional<View> to = std::nullopt) {
        view_ = to ? *to : static_cast<View>((static_cast<int>(view_) + 1) % kTabs.size());
        sounds.gotBonus->play();
        top_ = 0;
        relist();
    }

    void nextSpeed() {
        const auto at =
            std::find(std::begin(kPracticeSpeeds), std::end(kPracticeSpeeds), speedPercent_);
        // After the last speed comes the first again.
        const auto next = at + 1 < std::end(kPracticeSpeeds) ? at + 1 : std::begin(kPracticeSpeeds);
        speedPercent_ = *next;
        sounds.gotBonus->play();
    }

    void changeList(int step) {
        // Adding the count keeps the left operand of % from going negative: from 0 a step of -1
        // gives 17, and from 17 a step of +1 gives 0.
        list_ = (list_ + step + kListCount) % kListCount;
        sounds.gotBonus->play();
        relist();
    }

    void pointAt(int x, int y, bool click) {
        // A resting pointer selects nothing, so it does not take the selection back from the arrow
        // keys.
        const bool moved = x != lastX_ || y != lastY_;
        lastX_ = x;
        lastY_ = y;
        for (const Tab& t : kTabs) {
            // The tabs' areas do not overlap, so one click switches the view at most once though
            // the loop goes on with the new view_.
            if (click && y >= kTabsY - 4 && y < kTabsY + 14 && x >= t.x && x < t.x + kTabWidth &&
                t.view != view_) {
                switchView(t.view);
            }
        }
        // The game speed line answers a click at any x.
        if (click && view_ == View::practice && y >= kNoticeY - 4 && y < kNoticeY + 14) {
            nextSpeed();
        }
        if (click && y >= kTabsY - 4 && y < kTabsY + 14 && x >= kSendButtonX &&
            x < kSendButtonX + kSendButtonWidth) {
            sendSelected();
        }
        // Only the area of the rows goes on from here. With top_ at 5, y = 130 gives row 5 + (130
        // - 92) / 16 = 7; the space under a short list is dropped by the next test.
        if (y < kFirstRowY || y >= kFirstRowY + kRowsShown * kRowHeight) return;
        const int row = top_ + (y - kFirstRowY) / kRowHeight;
        if (row >= rowCount()) return;
        if (moved || click) select(row);
        if (click) watchSelected();
    }

    void watchSelected() {
        if (view_ == View::practice) return practiseSelected();
        // Points into listed_, so it must not be used after comeBack(), which lists the folder
        // anew.
        const ListedReplay* r = selected();
        if (!r) return;
        notice_.clear();
        // A problem known from the listing is told without reading the file, and as nothing has
        // played, there is no music to bring back.
        if (!r->problem.empty()) {
            notice_ = rowText(*r).problem;
            return;
        }
        std::string error;
        // The file is read in full only now, so it can still fail although the listing found no
        // problem. comeBack() leaves the notice in place.
        const auto replay = readReplayFile(r->path, error);
        if (!replay) {
            notice_ = "This replay cannot be played, " + error;
        } else {
            watchWithControls(*replay, replayFileIdentity(r->path));
        }
        comeBack();
    }

    bool sendingHere() const { return view_ != View::practice && sendingOffered(); }

    void sendSelected() {
        // The key and the click on the button both end here, so this test alone decides whether
        // anything can be sent.
        if (!sendingHere() || !selected()) return;
        sends_.send(selected()->path);
        sounds.gotBonus->play();
    }

    void practiseSelected() {
        practise(practice_, static_cast<std::size_t>(selected_), scene(), difficulty(), skill(),
                 speedPercent_);
        comeBack();
    }

    // Brings the screen back after a game or a replay: its loops are silenced, the menu's music is
    // asked for again and the folder is listed anew, which picks up any replay added meanwhile.
    void comeBack() {
        silenceLoops();
        playMusic(makePath("data\\audio\\intro.ogg"));
        // What ended the game or the watching is still held: it is no press here.
        back_ = PressDetector(true);
        confirm_ = PressDetector(true);
        click_ = PressDetector(true);
        relist();
    }

    void draw() {
        // The blue is meant for this screen's setView alone; black is put back at once because the
        // clear colour is shared by all drawing.
        KGraphic::setClearColor(0.04f, 0.06f, 0.12f, 1);
        KGraphic::setView(0, 0, 0, 1, true);
        KGraphic::setClearColor(0, 0, 0, 1);
        for (const Tab& t : kTabs) {
            const bool on = t.view == view_;
            text(t.label, t.x, kTabsY, on ? 1 : 0.5f, on ? 0.85f : 0.5f, on ? 0.3f : 0.55f);
        }
        if (view_ != View::replays) {
            const std::string name = "<  " + listName(scene(), difficulty(), skill()) + "  >";
            text(name.c_str(), 340, kTabsY);
        }
        // Practice shares the tabs and the list's name above, but draws its own rows and foot.
        if (view_ == View::practice) return drawPractice();
        if (sendingHere()) text("SEND", kSendButtonX, kTabsY, 1, 0.85f, 0.3f);
        for (std::size_t c = 0; c < kColumns.size(); ++c) {
            text(kHeads[c], kColumns[c].x, kHeadY, 0.55f, 0.6f, 0.7f);
        }
        if (rows_.empty()) {
            text(view_ == View::replays ? "No replays yet. Every game is kept here."
                                        : "No scores for this list yet.",
                 70, kFirstRowY);
        }
        for (int i = 0; i < kRowsShown && top_ + i < static_cast<int>(rows_.size()); ++i) {
            drawRow(top_ + i, kFirstRowY + i * kRowHeight);
        }
        // A notice hides the selected replay's send state; with neither a notice nor a row the
        // line stays blank.
        if (!notice_.empty()) {
            text(notice_.c_str(), 70, kNoticeY, 1, 0.55f, 0.45f);
        } else if (selected()) {
            text(sends_.state(selected()->path).c_str(), 70, kNoticeY, 0.6f, 0.9f, 0.6f);
        }
        drawFoot();
    }

    void drawPractice() {
        text("LEVEL", 70, kHeadY, 0.55f, 0.6f, 0.7f);
        // With no best game for the list, this hint stands just above the speed line.
        if (!practice_.best) {
            text("The levels your best game of this list reaches come here.", 70, kNoticeY - 20,
                 0.55f, 0.6f, 0.7f);
        }
        text("STARTS AT", 200, kHeadY, 0.55f, 0.6f, 0.7f);
        for (int i = 0; i < kRowsShown && top_ + i < rowCount(); ++i) {
            const int y = kFirstRowY + i * kRowHeight;
            const LevelFigures& level = practice_.levels[static_cast<std::size_t>(top_ + i)];
            if (top_ + i == selected_) {
                KGraphic::drawRect(30, static_cast<float>(y - 3), 770, static_cast<float>(y + 12),
                                   0.2f, 0.26f, 0.4f, 1);
            }
            const std::string name = "Level " + std::to_string(level.level);
            text(name.c_str(), 70, y);
            char at[16];
            // The time shown is that of the frames before the level: a first frame of 3001 shows
            // the length of 3000 frames. Level 1 shows words instead.
            formatPlayTime(level.firstFrame - 1, at);
            text(level.level == 1 ? "the start of the list" : at, 200, y);
        }
        const std::string speed = "GAME SPEED " + std::to_string(speedPercent_);
        text(speed.c_str(), 70, kNoticeY);
        drawFoot();
    }

    // Each text names the view Tab opens next, so it has to follow the order in switchView(). The
    // pointer is drawn last, to lie over everything else.
    void drawFoot() {
        if (view_ == View::practice) {
            drawKeysLine("Up/Down for the level, Left/Right for the list, S or X for the speed, "
                         "Return to play, Escape to go back",
                         KeysLineGround::dark);
            drawPointer();
            return;
        }
        const std::string send = sendingHere() ? ", S or X to send" : "";
        const std::string keys =
            view_ == View::replays ? "Up/Down to choose, Return to watch" + send +
                                         ", Tab for the scores, Escape to go back"
                                   : "Up/Down to choose, Left/Right for the list, Return to watch" +
                                         send + ", Tab for the practice, Escape to go back";
        drawKeysLine(keys.c_str(), KeysLineGround::dark);
        drawPointer();
    }

    void drawRow(int index, int y) {
        const ReplayRowText row = rowText(*rows_[index]);
        if (index == selected_) {
            // The bar is 15 pixels high in a row of 16, so it does not touch the neighbouring
            // rows' bars.
            KGraphic::drawRect(30, static_cast<float>(y - 3), 770, static_cast<float>(y + 12), 0.2f,
                               0.26f, 0.4f, 1);
        }
        if (view_ == View::scores) {
            const std::string rank = std::to_string(index + 1) + ".";
            text(rank.c_str(), 40, y);
        }
        // A row sent shows its state in place of its marks, or of its problem.
        const std::string sent = sends_.state(rows_[index]->path);
        // An unplayable replay shows only its date and the reason, which starts in the list column
        // to have room.
        if (!row.problem.empty()) {
            text(row.date.c_str(), kColumns[0].x, y, 0.7f, 0.7f, 0.7f);
            if (sent.empty()) text(row.problem.c_str(), kColumns[1].x, y, 1, 0.45f, 0.4f);
        } else {
            for (const Column& c : kColumns) {
                // The last column, the marks, is known by its address, which works because the
                // loop takes references into kColumns.
                if (sent.empty() || &c != &kColumns.back()) text((row.*c.text).c_str(), c.x, y);
            }
        }
        if (sent.empty()) return;
        // The room ends at 765, just inside the bar's right edge at 770: 195 pixels from the marks
        // column, 565 from the list column.
        const int x = row.problem.empty() ? kColumns.back().x : kColumns[1].x;
        text(fittedText(sent, 765 - x).c_str(), x, y, 0.6f, 0.9f, 0.6f);
    }

    std::vector<ListedReplay> listed_;
    // Pointers into listed_, or into its best rows: whenever listed_ is replaced, these must be
    // rebuilt with it, as relist() does.
    std::vector<const ListedReplay*> rows_;
    View view_ = View::replays;
    int list_ = 0;
    // An index into rows_, or into practice_.levels in the practice view.
    int selected_ = 0;
    int top_ = 0;
    // Stays through changes of view and list until the next replay is chosen to watch.
    std::string notice_;
    PracticeLevels practice_;
    int speedPercent_ = 100;
    // No pointer position yet, so a pointer inside the window counts as moved in the first frame.
    int lastX_ = -1;
    int lastY_ = -1;
    TheatreSends sends_;
    RepeatingPress up_;
    RepeatingPress down_;
    PressDetector tab_;
    PressDetector action_;
    PressDetector left_;
    PressDetector right_;
    // The menu's confirm may still be held as the theatre opens.
    PressDetector back_{true};
    PressDetector confirm_{true};
    PressDetector click_{true};
};

} // namespace

// The screen's state lives for this call only: each opening starts on the replays, at speed 100
// and with the list from the preferences.
void runTheatre() {
    Theatre theatre;
    theatre.run();
}
