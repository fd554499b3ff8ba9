#pragma once
// The three Vorbis headers of an Ogg stream, checked before a decoder sees them. The Vorbis
// library trusts parts of the setup header it reads (it divides by a codebook's dimensions
// and indexes its tables with the numbers it finds), so every number in them is checked
// against what it counts or names.
#include <cstdint>
#include <span>

// True when the stream's first three packets are an identification, a comment and a setup
// header that keep to the Vorbis format, with every codebook of at least one dimension.
// The file must be a plain Ogg stream.
bool hasSoundVorbisHeaders(std::span<const std::uint8_t> file);
