/*
 * Defines the one shared spark spin counter, starting at 0.
 */
#include "game/fx/FxState.h"

FxState fxState;
