#pragma once
// "Send": a saved replay sent to the score server the settings name, in the background, and
// its state followed until the server has verified it (or two minutes have gone by). The
// screens offer it only when `sendingOffered()`, and show `state()` as it changes.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// Whether the settings name a score server and a name to send under.
bool sendingOffered();

class ReplaySend {
public:
    ReplaySend() = default;
    // Waits for the request under way, if any (each gives up within seconds).
    ~ReplaySend();
    ReplaySend(const ReplaySend&) = delete;
    ReplaySend& operator=(const ReplaySend&) = delete;

    // Sends the replay file under the settings' name; a send under way is left to finish
    // first.
    void start(const std::string& replayPath);
    // Empty before start; then "Sending...", the server's state ("queued", "verified, score
    // 12345", "departed at frame 812", "refused: ...") or "Not sent: " and the reason.
    std::string state() const {
        const std::lock_guard lock(mutex_);
        return state_;
    }
    // Stops following the state: the send ends as soon as the request under way, if any, has.
    void stop() { stopping_ = true; }
    // Whether the state may still change.
    bool busy() const { return busy_; }

private:
    void run(std::string path, std::string server, std::string name);
    void setState(std::string state) {
        const std::lock_guard lock(mutex_);
        state_ = std::move(state);
    }

    mutable std::mutex mutex_;
    std::string state_;
    std::atomic<bool> busy_{false};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
