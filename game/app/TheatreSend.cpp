/*
 * Keeps one ReplaySend for each path, made on the first send and started again on later ones.
 * Entries stay in the map after stop(), so state() and busy() can still ask them.
 */
#include "game/app/TheatreSend.h"

#include "game/app/AppState.h"
#include "game/app/NarrowText.h"

#include <algorithm>

void TheatreSends::send(const std::string& path) {
    std::unique_ptr<ReplaySend>& sending = sends_[path];
    if (!sending) sending = std::make_unique<ReplaySend>();
    sending->start(path);
}

std::string TheatreSends::state(const std::string& path) const {
    const auto at = sends_.find(path);
    return at == sends_.end() ? std::string() : at->second->state();
}

void TheatreSends::stop() {
    for (auto& [path, sending] : sends_) sending->stop();
}

bool TheatreSends::busy() const {
    return std::any_of(sends_.begin(), sends_.end(),
                       [](const auto& sending) { return sending.second->busy(); });
}

std::string fittedText(const std::string& text, int width) {
    const KBitmapFont* font = theApp.gameFont.get();
    if (!font || narrowTextWidth(*font, text.c_str(), 1) <= width) return text;
    std::string cut = text;
    // Drops one byte at a time until the text and its dots fit; if nothing fits, "..." alone is
    // returned, even when wider than `width`.
    while (!cut.empty() && narrowTextWidth(*font, (cut + "...").c_str(), 1) > width) {
        cut.pop_back();
    }
    return cut + "...";
}
