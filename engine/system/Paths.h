#pragma once
// The program's folder and the full paths of data files built from it.
#include <cstddef>
#include <string>

// Longest path this platform builds. Data names longer than this are cut.
inline constexpr std::size_t kMaxPath = 4096;

// Notes the program folder: the running program's own when the data folder is beside it (a
// build tree), else the shared folder of its installation prefix that holds the data folder.
void findExecutableFolder();
// The same for the program file given.
void noteProgramFolder(const char* programFile);
// The folder noted by findExecutableFolder, without a trailing separator.
const char* programFolder();
// Sets the program folder directly (tests, tools that serve another content folder).
void setProgramFolder(const char* folder);
// The folder part of a program's file name: cut at the last separator after the first
// character; a name without one is kept whole.
void folderOfProgramFile(const char* fileName, char* out, std::size_t outSize);
// Full path of a data file named relative to the program folder, with backslashes or
// slashes. The result lives in one shared buffer, valid until the next call.
const char* makePath(const char* relativeName);

// Where a file the game writes (preferences, settings) lives, named as for makePath: beside
// the program while its folder is writable, else under the user's data folder
// ($XDG_DATA_HOME/oru-vek), whose folders are created as needed.
std::string makeUserPath(const char* relativeName);
// The folder makeUserPath uses now.
std::string userFolder();
