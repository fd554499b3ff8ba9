#pragma once
// A mutator for Ogg inputs: libFuzzer's own mutation, then every whole page given the CRC it
// must carry. A crafted file carries right CRCs too, so the decoder behind the page check gets
// mutated packets and not only pages the check throws away.
#include <cstddef>
#include <cstdint>

// Mutates the input in place within maxSize bytes, then sets the CRC of each whole page of the
// Ogg file that starts at pagesFrom. Returns the new size.
std::size_t mutateOggKeepingCrcs(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                 std::size_t pagesFrom);
