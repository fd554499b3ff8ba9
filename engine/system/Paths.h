#pragma once
// The program's folder and the full paths of data files built from it.
#include <cstddef>

// Longest path this platform builds. Data names longer than this are cut.
inline constexpr std::size_t kMaxPath = 4096;

// Notes the folder of the running program.
void findExecutableFolder();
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
