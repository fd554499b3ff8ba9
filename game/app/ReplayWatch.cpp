#include "game/app/ReplayWatch.h"

#include "engine/audio/KSample.h"
#include "engine/display/KDisplay.h"
#include "engine/graphics/KGraphic.h"
#include "engine/system/FileBytes.h"
#include "game/app/AppState.h"
#include "game/app/WatchControls.h"
#include "game/app/WatchStrip.h"
#include "game/app/WatchingOverlay.h"
#include "game/replay/ReplayArchive.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplaySession.h"
#include "game/replay/ReplayStory.h"
#include "game/replay/UnseenFrames.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int kNormalSpeed = 2; // kWatchSpeeds[2] is 100
constexpr int kSpeedCount = static_cast<int>(std::size(kWatchSpeeds));
// Within this many frames of a level's start, "previous level" goes to the one before.
constexpr std::uint32_t kLevelStartGrace = 2000 / 14;

// What outlives one playback: a seek back starts the game again with these.
struct WatchState {
    WatchControls controls;
    int speed = kNormalSpeed;
    bool paused = false;
    // The frame a seek runs to; 0 when none runs.
    std::uint32_t seekTo = 0;
    // The seek lies behind the playback: it must start again.
    bool restart = false;
    // The strip shows while this is above 0: it drops by the microseconds each frame shows.
    int stripLeft = 0;
    int lastPointerX = 0;
    int lastPointerY = 0;
};

class TheatreWatcher : public ReplayWatcher {
public:
    TheatreWatcher(const ReplayStory& story, WatchState& state) : story_(story), state_(state) {
        state_.restart = false;
        if (state_.seekTo > 1) unseen_.emplace();
        applySpeed();
    }
    ~TheatreWatcher() override {
        unseen_.reset();
        theDisplay->setPacePercent(100);
        KSample::setMasterVolumes(-1, theApp.preferences.effectsVolume);
    }
    TheatreWatcher(const TheatreWatcher&) = delete;
    TheatreWatcher& operator=(const TheatreWatcher&) = delete;

    Choice frameEnded(std::uint32_t frame) override {
        frame_ = frame;
        if (unseen_) {
            if (frame + 1 == state_.seekTo) unseen_->drawAgain();
            if (frame < state_.seekTo) return Choice::goOn;
            unseen_.reset();
            state_.seekTo = 0;
            applySpeed();
        }
        const Choice choice = obey(read());
        if (choice != Choice::goOn || unseen_) return choice;
        if (state_.paused) return holdStill();
        state_.stripLeft -= shownMicroseconds(kWatchSpeeds[state_.speed]);
        if (state_.stripLeft > 0) drawWatchStrip(view(), state_.controls.devices());
        return Choice::goOn;
    }

private:
    // The watcher's devices; anything they do shows the strip for a while.
    WatchCommand read() {
        const WatchCommand command = state_.controls.read();
        const InputFrame& devices = state_.controls.devices();
        const bool moved =
            devices.mouseX != state_.lastPointerX || devices.mouseY != state_.lastPointerY;
        state_.lastPointerX = devices.mouseX;
        state_.lastPointerY = devices.mouseY;
        if (command != WatchCommand::none || moved || devices.mouseButton) {
            state_.stripLeft = kStripShowsMicroseconds;
        }
        return command;
    }

    WatchView view() const { return {story_, frame_, kWatchSpeeds[state_.speed], state_.paused}; }

    // Stop when the playback must end: the watcher leaves, or a seek back starts it again.
    Choice obey(WatchCommand command) {
        const InputFrame& devices = state_.controls.devices();
        if (command == WatchCommand::none && state_.controls.clicked()) {
            command = watchClick(devices.mouseX, devices.mouseY);
        }
        switch (command) {
        case WatchCommand::back:
            return Choice::stop;
        case WatchCommand::pause:
            state_.paused = !state_.paused;
            return Choice::goOn;
        case WatchCommand::faster:
        case WatchCommand::slower:
            state_.speed = std::clamp(state_.speed + (command == WatchCommand::faster ? 1 : -1), 0,
                                      kSpeedCount - 1);
            applySpeed();
            return Choice::goOn;
        case WatchCommand::backTen:
            return seek(frame_ > kTenSeconds ? frame_ - kTenSeconds : 1);
        case WatchCommand::forwardTen:
            return seek(frame_ + kTenSeconds);
        case WatchCommand::previousLevel:
            return seek(previousLevelStart());
        case WatchCommand::nextLevel:
            return seek(nextLevelStart());
        case WatchCommand::seekPointer:
            return seek(frameAtBar(devices.mouseX, story_.frames));
        case WatchCommand::takeOver:
            state_.paused = false;
            state_.speed = kNormalSpeed;
            applySpeed();
            return Choice::takeOver;
        case WatchCommand::none:
            return Choice::goOn;
        }
        return Choice::goOn;
    }

    std::uint32_t previousLevelStart() const {
        std::uint32_t start = 1;
        for (const LevelFigures& level : story_.levels) {
            if (level.firstFrame + kLevelStartGrace < frame_) start = level.firstFrame;
        }
        return start;
    }

    std::uint32_t nextLevelStart() const {
        for (const LevelFigures& level : story_.levels) {
            if (level.firstFrame > frame_) return level.firstFrame;
        }
        return frame_;
    }

    Choice seek(std::uint32_t to) {
        to = std::clamp<std::uint32_t>(to, 1, std::max<std::uint32_t>(story_.frames, 1));
        if (to < frame_) {
            state_.seekTo = to;
            state_.restart = true;
            return Choice::stop;
        }
        // The very next frame needs no seek.
        if (to > frame_ + 1) {
            state_.seekTo = to;
            unseen_.emplace();
        }
        return Choice::goOn;
    }

    void applySpeed() {
        if (unseen_) return;
        const int percent = kWatchSpeeds[state_.speed];
        theDisplay->setFramesPerPresent(std::max(percent / 100, 1));
        theDisplay->setPacePercent(std::min(percent, 100));
        KSample::setMasterVolumes(-1,
                                  percent > kLoudestSpeed ? 0 : theApp.preferences.effectsVolume);
    }

    // The frame held on the screen, the bar over it, until the watcher goes on or seeks.
    Choice holdStill() {
        theDisplay->setFramesPerPresent(1);
        KGraphic still;
        still.grabScreen();
        auto show = [&] {
            KGraphic::resetView();
            still.blitOpaque(0, 0, still.getWidth(), still.getHeight(), 0, 0);
            drawWatchStrip(view(), state_.controls.devices());
        };
        while (state_.paused) {
            show();
            theDisplay->showStill();
            if (theDisplay->isQuitRequested()) return Choice::stop;
            const Choice choice = obey(read());
            if (choice == Choice::takeOver) show(); // the flip that goes on shows it
            if (choice != Choice::goOn || unseen_) return choice;
        }
        applySpeed();
        show(); // for the flip that goes on to show it
        return Choice::goOn;
    }

    const ReplayStory& story_;
    WatchState& state_;
    std::uint32_t frame_ = 0;
    std::optional<UnseenFrames> unseen_;
};

} // namespace

PlaybackResult watchWithControls(const Replay& replay, std::uint64_t identity) {
    const ReplayStory story = tellReplay(replay);
    WatchState state;
    PlaybackResult result;
    do {
        TheatreWatcher watcher(story, state);
        result = watchReplay(replay, watcher);
    } while (state.restart && !theDisplay->isQuitRequested());
    if (result.takenOver) {
        result.takenOver->sourceReplay = identity;
        keepReplay(*result.takenOver);
    } else if (!result.stopped) {
        // Played to its end, or to where it departed: the card stays up until a key.
        showReplayEndCard(result);
    }
    return result;
}

std::uint64_t replayFileIdentity(const std::string& path) {
    return replayIdentity(readFileBytes(path.c_str()));
}
