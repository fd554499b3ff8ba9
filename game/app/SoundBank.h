#pragma once
// The game's sound effects, loaded once into the named slots of `sounds` (SoundState.h).
// A slot whose file is missing or unreadable holds a silent sample; the game plays on.
#include "game/app/SoundState.h"

#include <vector>

class KSample;

// Loads every slot from data\audio; the six loops start at once, silent.
void loadSoundBank();
// A sample holding the file, not looping, one voice; returned even when the load failed.
KSample* loadOneShot(const char* path);
// Every slot's sample in loading order (null for a slot not loaded).
std::vector<const KSample*> bankSamples();
// Destroys every slot and the current music.
void freeSoundBank();
// Every loaded slot as loading leaves it: the one-shots stopped at their volumes, the loops
// playing silent from their start.
void quietSoundBank();

// The volume the bank gives the slot when it loads it; 0 for the loops, which start silent.
int bankVolume(KSample* SoundState::*slot);

// Plays the next of the three fireball copies, unless that copy is still playing.
void playFireballSound();
// Sets the loops that the menu and the continue screen must not carry over to 0.
void silenceLoops();
