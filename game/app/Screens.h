#pragma once
// The screen sequence after start-up: main menu, options and difficulty screens, games.

// Runs the menu and what it leads to until the player quits or a quit is requested.
void runScreens();
// One visit of the main menu; leaves theApp.menuItem at the item chosen (1 Play, 3 Quit or 4
// Replays).
void runMainMenu();
// The Play item: the difficulty screen, then a new game.
void startGame();
// The difficulty screen; true when the player left it with Escape.
bool chooseDifficulty();
// The options screen, until its back area is clicked.
void runOptions();
// The replay theatre: the saved replays, newest first, and the score tables; either watches
// the one chosen.
void runTheatre();
