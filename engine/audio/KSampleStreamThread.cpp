// Who refills the music stream: a thread of its own, which waits for the play position to
// enter a part and refills the parts it has left.
#include "engine/audio/KSample.h"
#include "engine/platform/audio/SoundBuffer.h"
#include "engine/platform/audio/SoundDevice.h"
#include "engine/platform/audio/SoundEvent.h"

namespace {

constexpr std::uint32_t kWaitMilliseconds = 50;

} // namespace

bool KSample::startStreamThread() {
    ready_ = false;
    if (!voices_[0]) return false;
    voices_[0]->stop();
    streamThread_ = std::thread(&KSample::runStream, this);
    while (!ready_) std::this_thread::yield();
    return true;
}

void KSample::stopStreamThread() {
    ready_ = false;
    if (!streamThread_.joinable()) return;
    voices_[0]->stop();
    voices_[0]->setNotifications({});
    stopRequested_ = true;
    streamThread_.join();
    // Only now that the thread has ended may its event go.
    partStartEvent_.reset();
}

void KSample::runStream() {
    platform::raiseThisThreadPriority();
    const bool began = beginStream();
    ready_ = true;
    if (!began) return;
    std::int32_t appliedMaster = -1;
    while (streamStep(appliedMaster, kWaitMilliseconds)) std::this_thread::yield();
}
