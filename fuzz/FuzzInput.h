#pragma once
// What the fuzz targets share: the readers that take a file name get each input through a
// scratch folder of the fuzzing process's own.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// The process's scratch folder, made on first use and removed at exit.
const std::string& scratchFolder();
// Writes the bytes to `name` below the scratch folder (making its folders) and returns the path.
std::string writeScratch(const std::string& name, std::span<const std::uint8_t> bytes);
// Message boxes go nowhere, so that a reader's complaint never waits for a person.
void silenceMessageBoxes();
