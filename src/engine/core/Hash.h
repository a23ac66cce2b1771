#pragma once
// A fast 64-bit hash for fingerprints of data (geometry, heights, files): eight
// bytes a step, so hashing megabytes at load costs about a millisecond. Not for
// security, and its values may change between versions of the game: a stored
// fingerprint goes with the file format that stores it.

#include <cstddef>
#include <cstdint>

namespace engine {

std::uint64_t HashBytes(const void* data, std::size_t size, std::uint64_t seed);
constexpr std::uint64_t kHashSeed = 14695981039346656037ull;

}  // namespace engine
