#pragma once
// Loot spread over the island's land: containers (crates, chests, barrels)
// whose contents are drawn when they wake, walk-over health packs and pickups of
// the catalogue's kinds, each at its own spot. The spots follow from `seed`
// alone, so the island is the same in every game and the names (a prefix, the
// kind or look, a number) are the same too; the saved game remembers taken
// pickups and containers' contents by those names.
//
// `island` is the IslandTerrain it asks for the ground; the things placed become
// children of this object. The camp's pickups (a new player's first tools and
// food) lie within campRadius of keepClearOf and in sight of `lookout`, an eye at
// the start; they are placed on the first frame, after the rest, so the far loot
// keeps its spots.

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/terrain/TerrainData.h"
#include "records/CraftingRecipe.h"

#include <glm/glm.hpp>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace world {

class IslandGrass;
class IslandTerrain;

struct ScatteredContainer {
    std::string name;      // "Crate": the objects are IsleCrate01, IsleCrate02, ...
    engine::Template look;
    int count = 0;

    static void DescribeRecord(engine::RecordBuilder<ScatteredContainer>& r);
};

class IslandLoot : public engine::Component {
public:
    engine::Ref<IslandTerrain> island;
    int seed = 1;
    std::vector<ScatteredContainer> containers;
    std::vector<records::CraftingIngredient> pickups;  // a kind and how many lie about
    int healthPacks = 0;
    int healthPackHeal = 25;
    int randomK = 30;  // of each container's draws
    // The loot away from the camp lies in square cells of farCell metres, each under a
    // holder of its own tagged farTag, for a distance activator to switch whole cells;
    // with no tag it lies straight under this object. The loot keeps its own tag ("Loot").
    std::string farTag;
    float farCell = 100.0f;
    // Nothing lands within clearRadius of this (the player's start and camp).
    engine::Ref<engine::Transform> keepClearOf;
    float clearRadius = 15.0f;
    float minHeightAboveSea = 0.4f;
    float maxSteepness = 22.0f;  // degrees
    float spacing = 3.0f;        // metres between any two things placed
    float treeClearance = 1.2f;  // metres from the foot of any tree of the terrain
    std::vector<records::CraftingIngredient> campPickups;  // named IsleCamp<kind><n>
    float campRadius = 50.0f;
    engine::Ref<engine::Transform> lookout;
    float campClearing = 1.0f;  // metres of bare ground round every pickup, in the island's grass

    static constexpr int kTriesPerThing = 400;
    static constexpr int kTriesInCircle = 4000;  // few spots near the camp are seen over the grass
    static constexpr const char* kPrefix = "Isle";

    // Where each placed thing went, in placing order (for tests and tools).
    const std::vector<engine::Ref<engine::SceneObject>>& Placed() const { return placed_; }

    void OnCreate() override;
    void OnFirstFrame() override;

private:
    struct Circle {
        glm::vec3 centre;
        float radius;
        glm::vec3 eye;
    };
    std::optional<glm::vec3> Spot(IslandTerrain& island, std::mt19937& random, const std::optional<Circle>& within = {});
    void PutPickup(records::ItemType type, const std::string& name, const glm::vec3& at, float yaw);
    engine::SceneObject* Put(const engine::Template& look, const std::string& name, const glm::vec3& at, float yaw);
    // Where a thing at `at` goes: its cell's holder, or this object.
    engine::Transform& ParentFor(const glm::vec3& at);

    // The terrain's trees by square cell of the ground, to keep loot out of their trunks.
    void GatherTrees(const engine::TerrainData& terrain);
    bool NearATree(const glm::vec3& at, float clearance) const;
    // Whether the ground or a trunk stands between the two points.
    bool SightBlocked(const glm::vec3& from, const glm::vec3& to) const;
    bool HiddenInGrass(const glm::vec3& from, const glm::vec3& to) const;

    std::vector<glm::vec3> spots_;
    std::vector<glm::vec3> seenSpots_;  // the camp's pickups, where the eye sees them
    float cell_ = 4.0f;
    int columns_ = 0;
    std::vector<std::vector<glm::vec2>> treeCells_;
    std::vector<engine::Ref<engine::SceneObject>> placed_;
    std::map<std::pair<int, int>, engine::Ref<engine::SceneObject>> cells_;
    bool placingCamp_ = false;  // the camp's pickups stay out of the cells
};

}  // namespace world
