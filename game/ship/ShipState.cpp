/*
 * Defines the single shipState object, which outlives any one ship.
 */
#include "game/ship/ShipState.h"

ShipState shipState;
