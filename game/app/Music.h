#pragma once
// The game's one current music, streamed and looping (state in SoundState.h).

// Makes the file at `path` (a full path) the current music, looping, at volume 100. Asking
// again for the music that plays now changes nothing, so that screens and levels sharing
// a piece play on without a restart.
void playMusic(const char* path);
// Destroys the current music. The path stays noted, yet a later request for the same file
// starts it again, since nothing plays any more.
void stopMusic();
