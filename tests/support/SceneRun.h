#pragma once
// A whole headless run of a scene, as the driftwood executable makes it, in a
// scratch folder of its own; returns the run report.

#include "engine/app/Application.h"

#include <nlohmann/json.hpp>

#include <string>

namespace testing_support {

// `input` is the text of an input file ("" for none).
nlohmann::json RunScene(const std::string& scene, long long frames, const std::string& input = "",
                        const engine::GameSetup& setup = {});

}  // namespace testing_support
