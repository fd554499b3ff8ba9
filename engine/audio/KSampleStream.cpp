// The streaming half of KSample: music decoded from a file image into a looping buffer
// of two halves, refilled as the play position crosses them (KSampleStreamThread.cpp says
// by whom).
#include "engine/audio/AudioState.h"
#include "engine/audio/KSample.h"
#include "engine/audio/OggDecoder.h"
#include "engine/platform/audio/SoundBuffer.h"
#include "engine/platform/audio/SoundDevice.h"
#include "engine/platform/audio/SoundEvent.h"
#include "engine/system/FileBytes.h"
#include "engine/system/MessageBox.h"

#include <cstring>

bool KSample::openStream(const char* path) {
    stopStreamThread(); // first: a running stream thread reads isMusic_
    isMusic_ = true;
    release();
    fileImage_.bytes = readFileBytes(path);
    if (fileImage_.bytes.empty()) return false;
    fileImage_.position = 0;
    decoder_ = std::make_unique<OggDecoder>();
    if (!decoder_->openSource(imageSource(fileImage_))) {
        showMessageBox("error", "error could not detect ogg file");
        return false;
    }
    format_ = pcm16Format(decoder_->channels(), decoder_->rate());
    if (!createVoice(0, kStreamBytes)) return false;
    streamEnded_ = false;
    decoder_->rewind();
    return true;
}

void KSample::playStream(bool looping) {
    stopStreamThread();
    if (!voices_[0] || !decoder_ || !decoder_->isOpen()) return;
    // Silent and rewound, so that a second start begins with the music's first bytes.
    stopStream();
    voices_[0]->setPosition(0);
    // The thread reads these from its first refill on, so they are set before it starts.
    streamEnded_ = false;
    looping_ = looping;
    if (!startStreamThread()) return;
    voices_[0]->play(true);
    setVolume(volume_);
}

bool KSample::beginStream() {
    partOneEvent_ = std::make_unique<platform::SoundEvent>();
    partTwoEvent_ = std::make_unique<platform::SoundEvent>();
    // Crossing byte 0 means the second half has played, crossing the middle the first.
    const platform::SoundNotification marks[] = {{0, partOneEvent_.get()},
                                                 {kHalfBytes, partTwoEvent_.get()}};
    if (!voices_[0]->setNotifications(marks)) return false;
    stopRequested_ = false;
    return true;
}

bool KSample::streamStep(std::int32_t& appliedMaster, std::uint32_t waitMilliseconds) {
    const std::int32_t master = audioState().musicMasterVolume;
    if (master != appliedMaster) {
        applyVolume();
        appliedMaster = master;
    }
    if (partOneEvent_->wait(waitMilliseconds)) {
        refillHalf(1);
        std::this_thread::yield();
    }
    if (partTwoEvent_->wait(waitMilliseconds)) {
        refillHalf(0);
        std::this_thread::yield();
    }
    return voices_[0] && !stopRequested_;
}

void KSample::refillHalf(int half) {
    if (!voices_[0]) return;
    std::uint8_t* region =
        voices_[0]->lock(static_cast<std::uint32_t>(half) * kHalfBytes, kHalfBytes);
    if (!region) return;
    std::memset(region, 0, kHalfBytes);
    bool broken = false;
    // Set by a rewind until the piece gives sound again: a rewind that brings nothing (a
    // seek that failed) leaves the rest of the half silent instead of spinning for ever.
    bool rewound = false;
    std::uint32_t filled = 0;
    while (!streamEnded_ && filled < kHalfBytes) {
        const long result = decoder_->read(region + filled, kHalfBytes - filled);
        if (result > 0) {
            filled += static_cast<std::uint32_t>(result);
            rewound = false;
            continue;
        }
        broken = result < 0;
        if (!looping_) {
            streamEnded_ = true;
            break;
        }
        // A looping piece goes on from its start within the same half, so that its end runs
        // straight into its beginning; after a broken packet the next half starts it again.
        decoder_->rewind();
        if (broken || rewound) break;
        rewound = true;
    }
    if (broken) std::memset(region, 0, kHalfBytes);
    voices_[0]->unlock();
    if (streamEnded_) stopStream();
}

void KSample::stopStream() {
    if (!voices_[0]) return;
    voices_[0]->stop();
    if (std::uint8_t* all = voices_[0]->lock(0, kStreamBytes)) {
        std::memset(all, 0, kStreamBytes);
        voices_[0]->unlock();
    }
    decoder_->rewind();
}
