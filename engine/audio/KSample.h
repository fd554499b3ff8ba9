#pragma once
// One sound: an effect decoded whole into memory at load time (WAV or Ogg Vorbis) played on
// 1 to 9 voices, or a piece of Ogg Vorbis music streamed through a looping buffer of parts
// (StreamRing.h) that a thread of its own refills while it plays.
#include "engine/audio/MemoryImage.h"
#include "engine/audio/StreamRing.h"
#include "engine/audio/WaveFormat.h"
#include "engine/platform/audio/PlayClock.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

namespace platform {
class SoundBuffer;
class SoundEvent;
} // namespace platform
class OggDecoder;

class KSample {
public:
    static constexpr int kMaxVoices = 9;
    static constexpr std::uint32_t kStreamBytes = StreamRing::kBytes;

    KSample();
    ~KSample();
    KSample(const KSample&) = delete;
    KSample& operator=(const KSample&) = delete;

    // Loads an effect, replacing whatever the sample held. A path containing ".ogg" (in
    // lower case) is decoded as Ogg Vorbis, anything else is read as WAV. True when the sound
    // is one a device plays, whether a device is open or not: without one it keeps only its
    // length, and plays for the rules alone.
    bool load(const char* path, std::int32_t volume, bool looping, std::int32_t voiceCount);
    // Starts the sound again from its beginning on the next voice.
    void play();
    void stop();
    // An effect: whether any voice plays by the play clock (PlayClock.h), from its length, so
    // that the answer follows the frames shown, never the device's real time nor whether a
    // device is open. A music stream: whether the device plays it.
    bool isPlaying() const;
    // The effect's length as isPlaying counts it; no frames when it could not be loaded.
    platform::SoundLength length() const { return length_; }
    // 0..100, scaled by the effects or music master volume.
    void setVolume(std::int32_t volume);
    // The volume last set, before the master's scaling.
    std::int32_t volume() const { return volume_; }
    // 0..100 each; a negative value leaves that master as it is.
    static void setMasterVolumes(std::int32_t music, std::int32_t effects);
    // While effects go unheard (frames run on unseen), a one-shot plays for the rules alone:
    // the play clock starts it, no voice of the device does (the voice it would take is
    // stopped), so that nothing started meanwhile sounds once they are heard again. Loops
    // start on the device as ever: their volumes say whether they are heard.
    static void setEffectsHeard(bool heard);

    // Prepares streaming of an Ogg Vorbis file, read whole into memory.
    bool openStream(const char* path);
    // Starts the stream from its beginning, the whole buffer already written; `looping`
    // decides what its end does: a piece that does not loop stops once its end was heard.
    void playStream(bool looping);

private:
    void release();
    bool loadWav(const char* path);
    bool loadOgg(const char* path);
    bool keepSound(const std::uint8_t* pcm, std::uint32_t bytes);
    bool createVoice(int slot, std::uint32_t bytes);
    bool fillVoices(const std::uint8_t* pcm, std::uint32_t bytes);
    void applyVolume();

    bool startStreamThread();
    void stopStreamThread();
    void runStream();
    // The stream's marks and their event; false when the buffer takes no marks.
    bool beginStream();
    // Waits at most `waitMilliseconds` for the position to enter a part, then refills every
    // part it has left; false once the stream should stop.
    bool streamStep(std::int32_t& appliedMaster, std::uint32_t waitMilliseconds);
    // Writes every part the play position has left, as the ring has them due.
    void refillDueParts();
    void fillPart(std::uint32_t part);
    void stopStream();

    std::int16_t voiceCount_ = 1;
    std::atomic<std::int32_t> volume_{80};
    bool looping_ = false;
    bool isMusic_ = false;
    std::optional<WaveFormat> format_;
    std::array<std::unique_ptr<platform::SoundBuffer>, kMaxVoices> voices_;
    // Effects only: what the rules hear, kept with or without a device.
    platform::SoundLength length_;
    std::array<platform::ClockedVoice, kMaxVoices> clockVoices_;
    bool holdsDevice_ = false;

    // Streaming only. The thread owns the decoder, the buffer's contents, the ring and the
    // end while it runs; the main thread touches them only after stopping it.
    MemoryImage fileImage_;
    std::unique_ptr<OggDecoder> decoder_;
    // Raised whenever the play position enters a part.
    std::unique_ptr<platform::SoundEvent> partStartEvent_;
    std::thread streamThread_;
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> ready_{false};
    StreamRing ring_;
    bool streamEnded_ = false;
    std::uint32_t endPart_ = 0; // the part that holds the end of a piece that does not loop
};
