// The run report's view of the island's trees, water sources and garden: the
// felled trees (the island's and the groves'), the strikable trees near the
// player and what each plot grows.
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "world/CropPlot.h"
#include "world/Flower.h"
#include "world/GroveTrees.h"
#include "world/IslandTrees.h"
#include "world/TreeController.h"

#include <nlohmann/json.hpp>

namespace world {
namespace {

nlohmann::json Vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }

nlohmann::json TreesSection() {
    // With no engine the whole section is null, not an empty object.
    if (!engine::Engine::Exists()) return nullptr;
    engine::Engine& e = engine::Engine::Get();
    nlohmann::json section = nlohmann::json::object();
    // When no IslandTrees is found, "felled" and "strikable" are absent rather than empty.
    if (const IslandTrees* trees = e.FindFirst<IslandTrees>(true)) {
        section["felled"] = nlohmann::json::array();
        for (int n : trees->Felled()) {
            // Starts at the origin, which is what gets reported if TreeFoot leaves it unwritten.
            glm::vec3 foot(0.0f);
            trees->TreeFoot(n, foot);
            section["felled"].push_back({{"tree", n}, {"at", Vec(foot)}});
        }
        section["strikable"] = nlohmann::json::array();
        for (const auto& [n, at] : trees->StrikableTrees()) section["strikable"].push_back({{"tree", n}, {"at", Vec(at)}});
    }
    section["groves"] = nlohmann::json::array();
    for (const GroveTrees* grove : e.FindAll<GroveTrees>(true)) {
        int standing = 0;
        // Counts the TreeControllers under the grove whose isAlive is set, apart from the grove's
        // own felled list.
        for (const TreeController* tree : grove->GetComponentsInChildren<TreeController>()) standing += tree->isAlive ? 1 : 0;
        section["groves"].push_back({{"name", grove->Name()}, {"felled", grove->Felled()}, {"standing", standing}});
    }
    section["waters"] = nlohmann::json::array();
    section["standing"] = nlohmann::json::array();  // struck trees not felled yet
    // One pass fills both lists. The water test comes first, so a water source with lowered health
    // appears under "waters" and not under "standing".
    for (const TreeController* t : e.FindAll<TreeController>()) {
        if (t->isWater) {
            // Untouched trees are skipped: of a maximum of 100, health 60 is listed and 100 is
            // not. A maximum of zero or less is not listed either.
            section["waters"].push_back({{"name", t->Name()}, {"at", Vec(t->GetTransform().Position())}});
        } else if (t->treeHealth < t->treeHealthMax && t->treeHealthMax > 0) {
            section["standing"].push_back({{"name", t->Name()}, {"health", t->treeHealth}});
        }
    }
    section["plots"] = nlohmann::json::array();
    for (const CropPlot* plot : e.FindAll<CropPlot>(true)) {
        nlohmann::json p = {{"name", plot->Name()}};
        // An empty plot reports its name alone, and "tick" appears only when the plant carries a
        // Flower.
        if (const engine::SceneObject* plant = plot->Plant()) {
            p["plant"] = plant->name;
            if (const Flower* f = plant->GetComponent<Flower>()) p["tick"] = f->ilife;
        }
        section["plots"].push_back(p);
    }
    return section;
}

// Initialising this constant is what registers the section; its value is not read.
const bool registered = [] {
    engine::Application::AddReportSection("trees", TreesSection);
    return true;
}();

}  // namespace
}  // namespace world
