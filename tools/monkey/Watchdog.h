#pragma once
// A thread that ends the process when the game stops moving: no frame, wait or dialog turn
// for the given time. It names the screen that was running then.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class Watchdog {
public:
    static constexpr int kHangExitCode = 3;

    explicit Watchdog(int seconds);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // The game moved on; `frame` is the frame count so far.
    void beat(long frame) {
        frame_ = frame;
        beats_ += 1;
    }

private:
    void watch();

    const int seconds_;
    std::atomic<long> beats_{0};
    std::atomic<long> frame_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};
