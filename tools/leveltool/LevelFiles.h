#pragma once
// Reading and writing the tool's files: binary level and kamikaze path files exactly as the
// game reads them, and sources.
#include "tools/leveltool/LevelSource.h"

#include <string>

// A file of 238120 bytes or more is a level (its first 238120 bytes), one of at most 7424 bytes
// a kamikaze path (missing bytes read as zeros). Values are as stored, not mended.
bool readBinaryFile(const std::string& path, LevelContent& content, std::string& error);
bool writeBinaryFile(const std::string& path, const LevelContent& content, std::string& error);
// A binary file or a source: sources never hold a zero byte, binary files always do.
bool readAnyFile(const std::string& path, LevelContent& content, std::string& error);
bool readTextFile(const std::string& path, std::string& text, std::string& error);
bool writeTextFile(const std::string& path, const std::string& text, std::string& error);
