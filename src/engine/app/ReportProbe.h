#pragma once
// Adds its object's state to the run report ("probes"): position, and where it
// applies whether a character capsule is grounded, a body's speed, and an
// agent's destination and remaining distance. For test scenes and tools.

#include "engine/core/Component.h"

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ReportProbe : public Component {
public:
    nlohmann::json Describe() const;
};

}  // namespace engine
