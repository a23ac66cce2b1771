/*
 * Scatters loot over the island by drawing random spots and refusing those that break a placement
 * rule. OnCreate first sorts the terrain's trees into a grid, which every later tree test reads,
 * then places containers, pickups and health packs from one seeded generator. OnFirstFrame places
 * the camp's pickups with a second generator from the same seed. Both go through Spot, which
 * remembers accepted positions so that later things keep their distance, and through Put, which
 * parents and records the object. The last part adds a section to the run report.
 */
#include "world/IslandLoot.h"

#include "core/Player.h"
#include "engine/app/Application.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneFile.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "inventory_ui/LootItem.h"
#include "records/Inventory.h"
#include "records/InventoryItem.h"
#include "records/ItemType.h"
#include "records/Tags.h"
#include "services/GameServices.h"
#include "survival/HealthPack.h"
#include "world/IslandGrass.h"
#include "world/IslandTerrain.h"
#include "world/terrain/LandPoint.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace world {

void ScatteredContainer::DescribeRecord(engine::RecordBuilder<ScatteredContainer>& r) {
    // Within declares the range of a count. A count of 0 places nothing, because the loops in
    // OnCreate start at 1.
    r.Field("name", &ScatteredContainer::name).Field("look", &ScatteredContainer::look).Field("count", &ScatteredContainer::count, engine::Within(0, 100000));
}

ENGINE_COMPONENT(IslandLoot, "IslandLoot") {
    c.Field("island", &IslandLoot::island);
    c.Field("seed", &IslandLoot::seed);
    c.Field("containers", &IslandLoot::containers);
    c.Field("pickups", &IslandLoot::pickups);
    c.Field("healthPacks", &IslandLoot::healthPacks);
    c.Field("healthPackHeal", &IslandLoot::healthPackHeal);
    c.Field("randomK", &IslandLoot::randomK);
    c.Field("farTag", &IslandLoot::farTag);
    c.Field("farCell", &IslandLoot::farCell);
    c.Field("keepClearOf", &IslandLoot::keepClearOf);
    c.Field("clearRadius", &IslandLoot::clearRadius);
    c.Field("minHeightAboveSea", &IslandLoot::minHeightAboveSea);
    c.Field("maxSteepness", &IslandLoot::maxSteepness);
    c.Field("spacing", &IslandLoot::spacing);
    c.Field("treeClearance", &IslandLoot::treeClearance);
    c.Field("campPickups", &IslandLoot::campPickups);
    c.Field("campRadius", &IslandLoot::campRadius);
    c.Field("lookout", &IslandLoot::lookout);
}

namespace {
// Also part of the margin that keeps one camp pickup out of the line of sight to another, in Spot.
constexpr float kPickupReach = 0.5f;  // edge of the box the player's reach finds a pickup by
constexpr float kTrunkRadius = 0.5f;  // what hides a thing behind a tree
// Shared by several tests: the tree and grass samples, the gap a ray leaves before its end, and
// the margin between camp pickups in Spot. Well above the 1 m width of a trunk, samples could step
// right over one.
constexpr float kSightStep = 0.5f;    // metres between the samples along a line of sight
constexpr float kSeenHeight = 0.15f;  // the part of a pickup the eye must see
constexpr float kTuftWidth = 0.9f;     // of the strip of grass a line of sight passes over
constexpr float kTuftsThatHide = 1.5f;  // expected tufts in the way: their blades are sparse

// Pads to two digits and grows beyond that: stem "Crate" gives IsleCrate07 for 7 and IsleCrate120
// for 120. Saved games find things by these names, so a change of format or stem cuts them off
// from their saved state.
std::string Numbered(const std::string& stem, int n) {
    char digits[12];  // room for any int
    std::snprintf(digits, sizeof digits, "%02d", n);
    return std::string(IslandLoot::kPrefix) + stem + digits;
}
}  // namespace

// The draws come from one sequence, so the order of the three loops is part of the layout. Raising
// a container's count shifts the spots and turns of everything drawn after it, while the health
// packs come last and disturb nothing before them.
void IslandLoot::OnCreate() {
    if (!island || island->Data() == nullptr) {
        engine::Log::ErrorAt(this, "IslandLoot has no island with a terrain to spread loot on");
        return;
    }
    // Must come before the first Spot: until the grid has columns, NearATree answers false for
    // every point.
    GatherTrees(*island->Data());
    std::mt19937 random(static_cast<std::uint32_t>(seed));
    std::uniform_real_distribution<float> turn(0.0f, 360.0f);

    for (const ScatteredContainer& kind : containers) {
        for (int i = 1; i <= kind.count; ++i) {
            const std::optional<glm::vec3> at = Spot(*island.Get(), random);
            // When no spot is found the rest of this kind is given up, but the next kind still
            // gets its tries.
            if (!at) break;
            engine::SceneObject* o = Put(kind.look, Numbered(kind.name, i), *at, turn(random));
            auto* loot = o->AddComponent<inventory_ui::LootItem>();
            // IslandSection also tells containers from pickups by this flag.
            loot->doDestroyObject = false;
            loot->isFinite = false;  // it stays in reach to be opened again
            loot->RandomK = randomK;
            loot->shownName = kind.name;
        }
    }
    for (const records::CraftingIngredient& kind : pickups) {
        for (int i = 1; i <= kind.count; ++i) {
            const std::optional<glm::vec3> at = Spot(*island.Get(), random);
            if (!at) break;
            PutPickup(kind.type, Numbered(records::ItemTypeName(kind.type), i), *at, turn(random));
        }
    }
    engine::SceneObject* body = services::Get<services::PlayerBody>();
    const engine::Template pack = engine::Template::Load("templates/items/HealthPack");
    // Without a player body no pack is placed, since each one is handed the player and its
    // transform below.
    for (int i = 1; i <= healthPacks && body != nullptr; ++i) {
        const std::optional<glm::vec3> at = Spot(*island.Get(), random);
        if (!at) break;
        engine::SceneObject* o = Put(pack, Numbered("Medkit", i), *at, turn(random));
        auto* hp = o->AddComponent<survival::HealthPack>();
        hp->addH = healthPackHeal;
        hp->player.Reset(body->GetComponent<core::Player>());
        hp->pos.Reset(&body->GetTransform());
    }
}

// The camp's things are made by now, so their colliders can stand in the lines of sight.
void IslandLoot::OnFirstFrame() {
    // The camp needs a centre, an eye and a terrain; with any of them unset no camp pickups are
    // placed.
    if (campPickups.empty() || !keepClearOf || !lookout || !island || island->Data() == nullptr) return;
    // SightBlocked casts rays at the colliders, so their positions are brought up to date before
    // the first spot is tried.
    engine::Physics::SyncTransforms();
    // A fresh generator, so the camp's spots don't depend on how many draws the far loot took.
    std::mt19937 random(static_cast<std::uint32_t>(seed));
    std::uniform_real_distribution<float> turn(0.0f, 360.0f);
    const Circle camp{keepClearOf->Position(), campRadius, lookout->Position()};
    // Set before the first Put, because ParentFor reads it to keep these pickups out of the far
    // cells.
    placingCamp_ = true;
    for (const records::CraftingIngredient& kind : campPickups) {
        for (int i = 1; i <= kind.count; ++i) {
            const std::optional<glm::vec3> at = Spot(*island.Get(), random, camp);
            if (!at) break;
            PutPickup(kind.type, Numbered("Camp" + records::ItemTypeName(kind.type), i), *at, turn(random));
        }
    }
}

void IslandLoot::PutPickup(records::ItemType type, const std::string& name, const glm::vec3& at, float yaw) {
    engine::SceneObject* o = Put(engine::Template::Load("templates/items/" + records::ItemTypeName(type)), name, at, yaw);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = glm::vec3(kPickupReach);
    // Raised by half its edge, so the box stands on the ground: it spans 0 to 0.5 m above the
    // pickup's origin.
    box->center = glm::vec3(0.0f, kPickupReach * 0.5f, 0.0f);
    box->isTrigger = true;  // the reach finds it; a walker is not stopped by a fibre
    o->AddComponent<inventory_ui::LootItem>()->SetWhatToLoot({{type, 1}});
    // A pickup in tall grass is lost to the eye: every one lies on a bare patch.
    if (auto* grass = island ? island->GetComponent<IslandGrass>() : nullptr) grass->KeepClear(at, campClearing);
}

// Finds a place for one thing, on the whole island or, with `within`, inside that circle and in
// view of its eye. Returns the world position on the ground and adds it to spots_, or logs a
// warning and returns nothing when the tries run out. Each try consumes random numbers, so a
// changed rule here also moves the things placed later.
std::optional<glm::vec3> IslandLoot::Spot(IslandTerrain& island, std::mt19937& random, const std::optional<Circle>& within) {
    const engine::TerrainData& terrain = *island.Data();
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const auto draw = [&](float lo, float hi) { return lo + (hi - lo) * unit(random); };
    // With nothing to keep clear of, a point a thousand kilometres away makes the clearRadius test
    // pass for any spot on an ordinary island.
    const glm::vec3 clear = keepClearOf ? keepClearOf->Position() : glm::vec3(-1e6f);
    const float dry = island.waterLevel + minHeightAboveSea;
    // Takes a point relative to the terrain's corner. Distances are measured on the ground plane,
    // so height differences don't count. Camp pickups pass through here too: with the default
    // radii they land between 15 and 50 m from the camp's centre.
    const auto accept = [&](const glm::vec3& local) {
        const glm::vec3 world = terrain.origin + local;
        if (terrain.SampleSteepness(world) > maxSteepness) return false;
        if (glm::distance(glm::vec2(world.x, world.z), glm::vec2(clear.x, clear.z)) < clearRadius) return false;
        if (NearATree(world, treeClearance)) return false;
        for (const glm::vec3& s : spots_) {
            if (glm::distance(glm::vec2(world.x, world.z), glm::vec2(s.x, s.z)) < spacing) return false;
        }
        return true;
    };
    std::optional<glm::vec3> local;
    if (within) {
        // Drawn in the circle itself: the island at large would seldom land in it.
        for (int attempt = 0; attempt < kTriesInCircle && !local; ++attempt) {
            const float angle = draw(0.0f, glm::two_pi<float>());
            // The square root spreads the points evenly over the area. In a 50 m circle a draw of
            // 0.25 gives 25 m, and the inner half of the radius does hold a quarter of the area.
            const float r = within->radius * std::sqrt(unit(random));
            glm::vec3 world = within->centre + glm::vec3(r * std::cos(angle), 0.0f, r * std::sin(angle));
            world.y = terrain.SampleHeight(world);
            // The cheap ground tests run first; the rays and grass samples are only spent on
            // points that pass them.
            if (world.y <= dry || !accept(world - terrain.origin)) continue;
            const glm::vec3 seen = world + glm::vec3(0.0f, kSeenHeight, 0.0f);
            if (SightBlocked(within->eye, seen) || HiddenInGrass(within->eye, seen)) continue;
            // Nor in front of one placed before it.
            const auto onTheLine = [&](const glm::vec3& earlier) {
                const glm::vec3 line = earlier - within->eye;
                // The nearest point on the line from the eye to the earlier pickup. Clamping t
                // keeps it between the two ends, so a spot beyond the earlier pickup is measured
                // from that pickup.
                const float t = std::clamp(glm::dot(seen - within->eye, line) / glm::dot(line, line), 0.0f, 1.0f);
                // Within 1 m of the line (0.5 + 0.5) counts as in front.
                return glm::distance(within->eye + t * line, seen) < kPickupReach + kSightStep;
            };
            if (std::any_of(seenSpots_.begin(), seenSpots_.end(), onTheLine)) continue;
            // Recorded only after every test has passed, so refused points never restrict later
            // ones.
            seenSpots_.push_back(seen);
            local = world - terrain.origin;
        }
    } else {
        local = RandomPointOnLand(terrain, dry, kTriesPerThing, draw, accept);
    }
    if (!local) {
        engine::Log::WarningAt(this, "No more room on the island's land for loot after {0} things", spots_.size());
        return std::nullopt;
    }
    glm::vec3 world = terrain.origin + *local;
    // Both branches end here, so the height is taken from the ground under the final point.
    world.y = island.GroundHeight(world);
    spots_.push_back(world);
    return world;
}

// Trees are sampled first, then all ray hits are examined, because the nearest one may be the
// player's own body around the eye. NearATree ignores height, so a line passing above a tree
// counts as blocked as well.
bool IslandLoot::SightBlocked(const glm::vec3& from, const glm::vec3& to) const {
    const float length = glm::distance(from, to);
    // Far trunks have no colliders: the terrain's trees are looked for along the line.
    const int steps = static_cast<int>(length / kSightStep);
    // Both ends are left out: a 10 m line has 20 steps and is sampled at 19 points.
    for (int i = 1; i < steps; ++i) {
        if (NearATree(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)), kTrunkRadius)) return true;
    }
    // The ground, the camp and its things; the line stops short of the ground it ends on.
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(from, (to - from) / length, length - kSightStep)) {
        if (!hit.CompareTag(records::Tags::player)) return true;  // the eye is in the body
    }
    return false;
}
// Whether the tufts the line passes through, below their tops and outside the bare
// patch the pickup will have, are more than a few.
bool IslandLoot::HiddenInGrass(const glm::vec3& from, const glm::vec3& to) const {
    const IslandGrass* grass = island ? island->GetComponent<IslandGrass>() : nullptr;
    if (grass == nullptr) return false;
    const float length = glm::distance(from, to);
    const float clear = campClearing + grass->TallestTuft();  // the patch, and a tuft's lean over its edge
    float tufts = 0.0f;
    // Walks from the pickup back towards the eye, starting outside the bare patch. A line shorter
    // than that patch gets no samples and counts as open.
    for (float d = clear; d < length; d += kSightStep) {
        const glm::vec3 at = glm::mix(to, from, d / length);
        // Here the line runs above the tallest tuft, so grass can't hide anything.
        if (at.y - island->Data()->SampleHeight(at) > grass->TallestTuft()) continue;
        // Each sample stands for 0.5 × 0.9 = 0.45 square metres of grass. At 2 tufts a square
        // metre it adds 0.9, so two such samples give 1.8 and hide the pickup.
        tufts += grass->TuftsAt(at) * kSightStep * kTuftWidth;
    }
    return tufts > kTuftsThatHide;
}

void IslandLoot::GatherTrees(const engine::TerrainData& terrain) {
    // Cells are at least 2 m wide and at least twice treeClearance; the default 1.2 gives 2.4 m.
    // NearATree relies on this width.
    cell_ = std::max(treeClearance, 1.0f) * 2.0f;
    // The grid is square, sized by the longer side: 1000 m in cells of 2.4 m makes 417 columns.
    columns_ = std::max(1, static_cast<int>(std::ceil(std::max(terrain.size.x, terrain.size.z) / cell_)));
    treeCells_.assign(static_cast<size_t>(columns_) * columns_, {});
    for (const engine::TreeInstance& tree : terrain.TreeInstances()) {
        const glm::vec3 at = terrain.TreeWorldPosition(tree) - terrain.origin;
        // Clamped because a tree exactly on the far border can come out one column too far.
        const int cx = std::clamp(static_cast<int>(at.x / cell_), 0, columns_ - 1);
        const int cz = std::clamp(static_cast<int>(at.z / cell_), 0, columns_ - 1);
        treeCells_[static_cast<size_t>(cz) * columns_ + cx].push_back({at.x, at.z});
    }
}

// Looks only in the point's cell and its eight neighbours, so the clearance must not exceed cell_.
// Both callers keep to that: treeClearance is at most half a cell, and kTrunkRadius is below the 2
// m minimum.
bool IslandLoot::NearATree(const glm::vec3& world, float clearance) const {
    if (!island || island->Data() == nullptr || columns_ == 0) return false;
    const glm::vec3 at = world - island->Data()->origin;
    const int cx = static_cast<int>(at.x / cell_), cz = static_cast<int>(at.z / cell_);
    for (int z = cz - 1; z <= cz + 1; ++z) {
        for (int x = cx - 1; x <= cx + 1; ++x) {
            if (x < 0 || z < 0 || x >= columns_ || z >= columns_) continue;
            for (const glm::vec2& tree : treeCells_[static_cast<size_t>(z) * columns_ + x]) {
                if (glm::distance(tree, glm::vec2(at.x, at.z)) < clearance) return true;
            }
        }
    }
    return false;
}

engine::SceneObject* IslandLoot::Put(const engine::Template& look, const std::string& name, const glm::vec3& at,
                                     float yaw) {
    engine::SceneObject* o =
        engine::Engine::Get().Instantiate(look, at, glm::quat(glm::radians(glm::vec3(0.0f, yaw, 0.0f))));
    o->name = name;
    o->GetTransform().SetParent(&ParentFor(at), true);
    // Keeps placing order for Placed(), from which the report counts the pickups that are left.
    placed_.emplace_back(o);
    return o;
}

engine::Transform& IslandLoot::ParentFor(const glm::vec3& at) {
    if (farTag.empty() || placingCamp_ || farCell <= 0.0f) return GetTransform();
    // Floor rather than a cast, so cells stay equally wide across zero: with 100 m cells, x = -30
    // falls in cell -1 and x = 30 in cell 0.
    const std::pair<int, int> cell{static_cast<int>(std::floor(at.x / farCell)), static_cast<int>(std::floor(at.z / farCell))};
    engine::Ref<engine::SceneObject>& holder = cells_[cell];
    // The first thing in a cell makes its holder; later ones share it.
    if (!holder) {
        engine::SceneObject* o = engine::Engine::Get().CreateObject(
            "FarLoot_" + std::to_string(cell.first) + "_" + std::to_string(cell.second));
        o->tag = farTag;
        o->GetTransform().SetParent(&GetTransform(), false);
        // The holder stands in the middle of its cell, at 250 for cell 2 of 100 m, and takes its
        // height from the first thing placed there.
        o->GetTransform().SetPosition({(cell.first + 0.5f) * farCell, at.y, (cell.second + 0.5f) * farCell});
        holder.Reset(o);
    }
    return holder->GetTransform();
}

}  // namespace world

// The run report's view of the loot: what each container of the scene holds
// now, and how many pickups the island still has lying about.
namespace world {
namespace {

nlohmann::json IslandSection() {
    if (!engine::Engine::Exists()) return nullptr;
    const engine::Engine& e = engine::Engine::Get();
    // Made an array explicitly, so a scene without containers reports an empty list instead of
    // null.
    nlohmann::json containers = nlohmann::json::array();
    for (inventory_ui::LootItem* item : e.FindAll<inventory_ui::LootItem>(true)) {
        if (item->doDestroyObject) continue;
        nlohmann::json holds = nlohmann::json::object();
        for (const records::InventoryItem& entry : item->Inventory()->GetItemsWithCount()) {
            holds[records::ItemTypeName(entry.itemType)] = entry.count;
        }
        const glm::vec3 at = item->GetTransform().Position();
        containers.push_back({{"name", item->GetSceneObject().name}, {"position", {at.x, at.y, at.z}}, {"holds", holds}});
    }
    int pickups = 0;
    if (const IslandLoot* loot = e.FindFirst<IslandLoot>(true)) {
        for (const auto& o : loot->Placed()) {
            // Empty references are skipped, and so are placed things without a LootItem.
            const auto* item = o ? o->GetComponent<inventory_ui::LootItem>() : nullptr;
            if (item != nullptr && item->doDestroyObject) ++pickups;
        }
    }
    return {{"containers", containers}, {"pickupsLeft", pickups}};
}

// The initialiser does the registering as the program starts, so no other code has to call it.
const bool registered = [] {
    engine::Application::AddReportSection("island", IslandSection);
    return true;
}();

}  // namespace
}  // namespace world
