#pragma once
// The sound calls of the fights: a slot whose file is missing holds no sample and stays silent.
#include "engine/audio/KSample.h"

inline void playSound(KSample* sample) {
    if (sample) sample->play();
}

// Volumes are worked out in floats and set truncated.
inline void setSoundVolume(KSample* sample, float volume) {
    if (sample) sample->setVolume(static_cast<int>(volume));
}
