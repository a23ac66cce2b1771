#include "engine/navigation/NavBuildSettings.h"

#include <array>

namespace engine {

std::uint64_t HashBytes(const void* data, std::size_t size, std::uint64_t seed) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::uint64_t h = seed;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

std::uint64_t NavBuildSettings::Fingerprint(std::uint64_t seed) const {
    const std::array<float, 8> values = {cellSize,      cellHeight,    agentRadius,
                                         agentHeight,   agentMaxClimb, agentMaxSlope,
                                         static_cast<float>(tileSize), minRegionArea};
    return HashBytes(values.data(), sizeof(values), seed);
}

}  // namespace engine
