#pragma once
// Frames of a replay run on without being seen or heard, as fast as they go: a watcher's
// seek and a replay's story. Nothing is drawn, no frame is shown or paced and the effects
// are silent, those started meanwhile never reaching the device (so none sounds once the
// frames are seen again); the game itself runs as ever. Headless, there is nothing to leave out.
class UnseenFrames {
public:
    UnseenFrames();
    ~UnseenFrames();
    UnseenFrames(const UnseenFrames&) = delete;
    UnseenFrames& operator=(const UnseenFrames&) = delete;

    // Draws from the next frame on, still unshown: the frame before the one to be seen, so
    // that the one seen is drawn whole.
    void drawAgain();
};
