#pragma once

// Reads both start-up settings files, shows the start-up dialog, writes both files again and
// returns true when the player chose Play (false for Quit or closing the dialog).
bool runStartupDialog();
// Opens the help page in the desktop's viewer.
void openHelp();
