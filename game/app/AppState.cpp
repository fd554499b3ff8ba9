/*
 * Defines the single state object that the program's screens share.
 */
#include "game/app/AppState.h"

AppState theApp;
