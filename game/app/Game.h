#pragma once
// One game, from the chosen difficulty to the return to the main menu.

// Runs one game at difficulty 1..3 until the player gives up, the ending has been shown or a
// quit is requested.
void playGame(int difficulty);
// Prepares level n of the current level list; false when the game is (or already was)
// complete.
bool loadLevel(int n);
// The next level of the list; called by the wave runtime when a level is over.
void nextLevel();
// The pause screen, until the pause key is pressed again or the player gives up.
void pauseGame();
// The pause key as the settings bind it, or the pad's Start button.
bool isPauseHeld();
// One frame of the sliding level title.
void updateLevelTitle();
// One line of the game font with a dark shadow.
void drawShadowText(const char* text, float x, float y);
// The ending screen of the difficulty played.
void showEnding();
