#pragma once
// The game's sound as a player would hear it, written to a file as raw 16-bit stereo at
// 44100 Hz. A headless run is not paced, so the sound is mixed on demand, one frame's worth
// after each frame; the music's stream thread gets to refill each part before the mix goes
// past it, so the music in the file is exact.
#include <cstdint>
#include <fstream>
#include <string>

class SoundRecorder {
public:
    static constexpr std::uint32_t kRate = 44100;

    // Puts the on-demand sound device in place of the system's: make it before the display
    // opens the sound. A file that cannot be written leaves isOpen false.
    explicit SoundRecorder(const std::string& path);
    // Gives the system's device back.
    ~SoundRecorder();
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    bool isOpen() const { return out_.is_open(); }
    void frame();

private:
    std::ofstream out_;
    // Thousandths of a sample frame that the last frame owes the next.
    std::uint32_t carried_ = 0;
};
