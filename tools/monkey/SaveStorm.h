#pragma once
// The preferences saved again and again, each time with every best score one higher than
// the time before, so that a process killed at any moment shows whether a save can leave a
// broken file: whatever is on disk must be one whole record with 18 equal scores.

// Loads the preferences of the program folder noted before and saves `saves` times (0: until
// the process is killed). Returns 0, or 1 when a save failed.
int runSaveStorm(long saves);
