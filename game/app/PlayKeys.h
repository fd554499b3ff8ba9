#pragma once
// The ship's controls as the player's settings bind them.
#include "game/app/SettingsFile.h"

// Whether any key the settings give the action is held.
bool isActionHeld(PlayAction action);
// Whether any of these pad buttons is held, when the gamepad is in use.
bool isPadButtonHeld(std::uint32_t buttons);
