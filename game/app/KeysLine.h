#pragma once
// The one discreet line by which each screen names its keys.

// What lies under the line: it is set dark on a light ground and light, with a shadow, on a
// dark one.
enum class KeysLineGround { light, dark };

// The foot of the screen, where the line goes unless a screen needs it elsewhere.
inline constexpr int kKeysLineY = 582;

// Centred on the screen in the game font, which has no colon or brackets, its words a narrow
// space apart; nothing without the font.
void drawKeysLine(const char* text, KeysLineGround ground, int y = kKeysLineY);
