/*
 * Defines the one GameState object behind the header's extern declaration, starting with its
 * member defaults.
 */
#include "game/app/GameState.h"

GameState game;
