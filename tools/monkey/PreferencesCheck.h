#pragma once
// Whether the preferences file a program run left behind is whole: 84 bytes, the record the
// game held when it ended, and no best score below what the file held before.
#include <string>
#include <vector>

struct SavedPreferences {
    bool exists = false;
    std::vector<unsigned char> bytes;
};

// The file as it is now, where the game keeps it.
SavedPreferences readSavedPreferences();
// What is wrong with `after`, one line each; empty when it is whole.
std::vector<std::string> checkSavedPreferences(const SavedPreferences& before,
                                               const SavedPreferences& after);
