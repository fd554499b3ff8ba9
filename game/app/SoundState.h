#pragma once
// The game's sounds for the whole run: the sound bank's slots (one KSample each, loaded by
// loadSoundBank), the fireball rotation and the current music (Music.h).
#include <string>

class KSample;

struct SoundState {
    KSample* insectExplo = nullptr;
    KSample* simpleAlienHit = nullptr;
    KSample* exploWolf = nullptr;
    KSample* snakeDead = nullptr;
    KSample* waveStart = nullptr;
    KSample* shot = nullptr;
    KSample* electric = nullptr; // loop
    KSample* fireball1 = nullptr;
    KSample* fireball2 = nullptr;
    KSample* fireball3 = nullptr;
    KSample* tir2 = nullptr;
    KSample* fireballHit = nullptr;
    KSample* octopus = nullptr; // loop
    KSample* pump = nullptr;    // loop
    KSample* weirdXplo = nullptr;
    KSample* beaming = nullptr; // loop
    KSample* mante2 = nullptr;  // mante.wav at 80: hits and kills
    KSample* worm = nullptr;
    KSample* tchoo = nullptr; // loop
    KSample* laser = nullptr;
    KSample* laserGunTiny2 = nullptr;
    KSample* missile = nullptr;
    KSample* flyShot = nullptr;
    KSample* fireWolf = nullptr;
    KSample* oeuf = nullptr;
    KSample* eyeGloup = nullptr;
    KSample* birth = nullptr;
    KSample* razorLaser = nullptr; // loop
    KSample* exploWe = nullptr;
    KSample* teleport = nullptr;
    KSample* teleportBack = nullptr;
    KSample* fireSnake = nullptr;
    KSample* alert = nullptr;
    KSample* elephant = nullptr;
    KSample* laserElph = nullptr;
    KSample* elephantEvil = nullptr;
    KSample* mante1 = nullptr; // mante.wav at 75: enemy projectiles hitting the ship
    KSample* razor2 = nullptr;
    KSample* gotBonus = nullptr;
    KSample* gameOver = nullptr;

    // The fireball copy played last, 0..2.
    int fireballRotation = 0;

    // The music playing now, owned here, and the full path last asked for.
    KSample* currentMusic = nullptr;
    std::string currentMusicPath;
};

extern SoundState sounds;
