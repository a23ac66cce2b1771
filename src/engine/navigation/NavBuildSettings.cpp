/*
 * Hashes the settings as one float array chained onto the seed, so reordering the values changes
 * the fingerprint even when no setting has changed.
 */
#include "engine/navigation/NavBuildSettings.h"

#include <array>

namespace engine {

std::uint64_t NavBuildSettings::Fingerprint(std::uint64_t seed) const {
    const std::array<float, 8> values = {cellSize,      cellHeight,    agentRadius,
                                         agentHeight,   agentMaxClimb, agentMaxSlope,
                                         static_cast<float>(tileSize), minRegionArea};
    return HashBytes(values.data(), sizeof(values), seed);
}

}  // namespace engine
