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

// The game scene played from a file of tests/playthrough with the executable's
// settings (--seed 1, and --dev when `developer`).
nlohmann::json PlayThrough(const std::string& inputFile, long long frames, bool developer = false);

}  // namespace testing_support
