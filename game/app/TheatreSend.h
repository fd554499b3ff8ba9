#pragma once
// "Send" in the replay theatre: every replay sent from it is followed by a ReplaySend of its
// own for as long as the theatre stays open, so that each row sent shows its state as the
// server's answers come, while the screen goes on.
#include "game/scores/ReplaySend.h"

#include <map>
#include <memory>
#include <string>

// The "SEND" button on the tab line, offered when sendingOffered().
inline constexpr int kSendButtonX = 700;
inline constexpr int kSendButtonWidth = 60;

class TheatreSends {
public:
    // Sends the replay, again if it was sent before, unless a send of it is under way.
    void send(const std::string& path);
    // The state of the replay's last send; empty when it was not sent.
    std::string state(const std::string& path) const;
    // Stops following every send; they are busy until each request under way has ended.
    void stop();
    bool busy() const;

private:
    std::map<std::string, std::unique_ptr<ReplaySend>> sends_;
};

// `text` cut short, with "...", to fit `width` pixels in the game font.
std::string fittedText(const std::string& text, int width);
