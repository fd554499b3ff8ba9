/*
 * Wakes once a second on its own thread and compares the beat count with the last one seen. Enough
 * unchanged seconds in a row end the process.
 */
#include "tools/monkey/Watchdog.h"

#include "tools/monkey/ScreenWatch.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

// thread_ is the last member declared, so everything watch() uses is built before the thread
// starts.
Watchdog::Watchdog(int seconds) : seconds_(seconds), thread_([this] { watch(); }) {}

Watchdog::~Watchdog() {
    {
        // Setting the flag under the mutex keeps the wake-up from slipping between the watcher's
        // test and its sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Watchdog::watch() {
    long lastBeats = -1;
    int stillSeconds = 0;
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; })) {
        const long beats = beats_;
        // Any new beat resets the count; with a limit of 60, the sixtieth unchanged look in a row
        // ends the process.
        stillSeconds = beats == lastBeats ? stillSeconds + 1 : 0;
        lastBeats = beats;
        if (stillSeconds < seconds_) continue;
        std::fprintf(stderr,
                     "oru-vek-monkey: hang: nothing moved for %d s after frame %ld (screen: "
                     "%s)\n",
                     seconds_, frame_.load(), screenName(currentScreen()));
        // _Exit runs no destructors or exit handlers, so a stuck game thread cannot hold it up,
        // but the message must be flushed by hand.
        std::fflush(stderr);
        std::_Exit(kHangExitCode);
    }
}
