/*
 * Switches the one current music stream: the old sample is deleted before a new one is opened, and
 * the noted path shows when a request changes nothing.
 */
#include "game/app/Music.h"

#include "engine/audio/KSample.h"
#include "game/app/SoundState.h"

void playMusic(const char* path) {
    if (sounds.currentMusic && sounds.currentMusicPath == path) return;
    sounds.currentMusicPath = path;
    delete sounds.currentMusic;
    sounds.currentMusic = new KSample;
    sounds.currentMusic->openStream(path);
    sounds.currentMusic->setVolume(100);
    sounds.currentMusic->playStream(true);
}

void stopMusic() {
    delete sounds.currentMusic;
    sounds.currentMusic = nullptr;
}
