#pragma once
// Writes a sound as a 16-bit PCM WAV file or as Ogg Vorbis.
#include "tools/contentgen/Sound.h"

#include <string>

bool writeWav(const Sound& sound, const std::string& path);
// quality: the encoder's VBR quality, -0.1..1.
bool writeOgg(const Sound& sound, const std::string& path, float quality);
