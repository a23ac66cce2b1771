/*
 * Mixes the input into a running 64-bit state one word at a time, then the leftover bytes, then
 * scrambles the result.
 */
#include "engine/core/Hash.h"

#include <cstring>

namespace engine {
namespace {

constexpr std::uint64_t kMul1 = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kMul2 = 0xC2B2AE3D27D4EB4Full;

std::uint64_t Rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

// Spreads every input bit over the whole result.
std::uint64_t Finish(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}

}  // namespace

std::uint64_t HashBytes(const void* data, std::size_t size, std::uint64_t seed) {
    const auto* p = static_cast<const unsigned char*>(data);
    // The size goes in because the tail is padded with zeros; otherwise "a" and "a" plus a zero
    // byte would hash alike.
    std::uint64_t h = seed ^ (size * kMul2);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, p + i, 8);
        h = Rotl(h ^ (w * kMul1), 29) * kMul2;
    }
    std::uint64_t tail = 0;
    if (i < size) std::memcpy(&tail, p + i, size - i);
    h = Rotl(h ^ (tail * kMul1), 29) * kMul2;
    return Finish(h);
}

}  // namespace engine
