// Who refills the music stream in a browser tab, which has one thread: a timer of the page,
// which runs whenever the game hands the tab back (at each frame's end) and refills the
// parts the play position has left since.
#include "engine/audio/KSample.h"
#include "engine/platform/audio/SoundBuffer.h"
#include "engine/platform/audio/SoundEvent.h"

#include <emscripten/eventloop.h>
#include <map>

namespace {

constexpr double kRefillMilliseconds = 10;

struct StreamTimer {
    long timer = 0;
    std::int32_t appliedMaster = -1;
};

std::map<const KSample*, StreamTimer>& streamTimers() {
    static std::map<const KSample*, StreamTimer> timers;
    return timers;
}

} // namespace

bool KSample::startStreamThread() {
    ready_ = false;
    if (!voices_[0]) return false;
    voices_[0]->stop();
    const bool began = beginStream();
    ready_ = true;
    if (!began) return true;
    const auto refill = [](void* sample) {
        auto* self = static_cast<KSample*>(sample);
        StreamTimer& stream = streamTimers()[self];
        if (!self->streamStep(stream.appliedMaster, 0)) emscripten_clear_interval(stream.timer);
    };
    streamTimers()[this] = {emscripten_set_interval(refill, kRefillMilliseconds, this), -1};
    return true;
}

void KSample::stopStreamThread() {
    ready_ = false;
    const auto stream = streamTimers().find(this);
    if (stream == streamTimers().end()) return;
    voices_[0]->stop();
    voices_[0]->setNotifications({});
    stopRequested_ = true;
    emscripten_clear_interval(stream->second.timer);
    streamTimers().erase(stream);
    partStartEvent_.reset();
}
