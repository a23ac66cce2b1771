/*
 * Turns the terrain's tree instances into placed trees, sorts them into square chunks and groups
 * of chunks, and shows these as merged meshes while a pool of trunk colliders follows the player.
 * OnCreate fills models_, trees_, chunks_ and groups_ in that order, and each step reads the ones
 * before. After that trees_ stays as it is, so chunks and colliders can refer to a tree by its
 * index there. OnLateFrame drives UpdateModels from the camera and UpdateColliders from the
 * player. A trunk's Removed event leads to Fell, which records the tree in felled_, and SaveWorld
 * writes that set out.
 */
#include "world/IslandTrees.h"

#include "core/SaveKeys.h"
#include "core/SavedValues.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "services/GameServices.h"
#include "world/IslandGrass.h"
#include "world/IslandMath.h"
#include "world/IslandTerrain.h"
#include "world/TreeController.h"
#include "world/TreeNumbers.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace world {

ENGINE_COMPONENT(IslandTrees, "IslandTrees") {
    c.Field("chunkSize", &IslandTrees::chunkSize, engine::Above(0));
    c.Field("nearDistance", &IslandTrees::nearDistance);
    c.Field("colliderRadius", &IslandTrees::colliderRadius);
    c.Field("maxColliders", &IslandTrees::maxColliders, engine::Within(0, 100000));
    c.Field("farGroupChunks", &IslandTrees::farGroupChunks);
    c.Field("distantDistance", &IslandTrees::distantDistance);
    c.Field("drawDistance", &IslandTrees::drawDistance);
    c.Field("material", &IslandTrees::material);
    c.Field("loots", &IslandTrees::loots);
    c.Field("treeHealthMax", &IslandTrees::treeHealthMax, engine::Above(0, 1000000));
    c.Field("chopSound", &IslandTrees::chopSound);
    c.Field("clearings", &IslandTrees::clearings);
}

void TreeClearing::DescribeRecord(engine::RecordBuilder<TreeClearing>& r) {
    r.Field("path", &TreeClearing::path).Field("width", &TreeClearing::width).Field("closed", &TreeClearing::closed);
}

// Measures from the point to the nearest spot on each segment, so the strip has round ends. With
// width 8 and a segment from (0,0) to (10,0), the point (12,3) gives t = 1.2, clamped to 1; it
// lies 3.6 from the end, under the half width of 4, and is covered. A point exactly on the border
// is not. An empty path covers nothing.
bool TreeClearing::Covers(const glm::vec2& ground) const {
    const size_t n = path.size();
    const size_t segments = closed ? n : (n > 0 ? n - 1 : 0);
    for (size_t i = 0; i < segments; ++i) {
        const glm::vec2 a(path[i].x, path[i].z), b(path[(i + 1) % n].x, path[(i + 1) % n].z);
        const glm::vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // Two equal path points have no direction to project on; t = 0 then measures to the point
        // itself and avoids a division by zero.
        const float t = len2 > 0.0f ? std::clamp(glm::dot(ground - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        if (glm::distance(ground, a + t * ab) < width * 0.5f) return true;
    }
    // An open path of one point has no segments, so it is tested here as a disc.
    return n == 1 && glm::distance(ground, glm::vec2(path[0].x, path[0].z)) < width * 0.5f;
}

void TreeKindLoot::DescribeRecord(engine::RecordBuilder<TreeKindLoot>& r) {
    r.Field("prototype", &TreeKindLoot::prototype).Field("loot", &TreeKindLoot::loot);
}

namespace {

constexpr int kNearBuildsPerFrame = 2;  // spreads the cost of walking into new chunks
constexpr int kColliderFrames = 10;     // trunk colliders follow the player this often
constexpr float kColliderMove = 2.0f;   // ... once the player has moved this far
constexpr float kSink = 0.15f;          // trunks stand a little into the ground, for slopes
constexpr float kViewerMove = 0.5f;     // models are looked at again once the camera has moved this far

}  // namespace

// Applied to a vertex from the last step to the first: scaled about the trunk's foot, turned, then
// moved to its place. The width scale serves both x and z.
glm::mat4 IslandTrees::PlacedTree::ToIsland() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), base);
    m = glm::rotate(m, yaw, glm::vec3(0, 1, 0));
    return glm::scale(m, glm::vec3(scale.x, scale.y, scale.x));
}

int IslandTrees::NearChunkCount() const {
    return static_cast<int>(std::count_if(chunks_.begin(), chunks_.end(), [](const Chunk& c) { return c.showsNear; }));
}

void IslandTrees::OnCreate() {
    auto* island = GetComponent<IslandTerrain>();
    if (island == nullptr) {
        engine::Log::ErrorAt(this, "Trees need an IslandTerrain on the same object");
        return;
    }
    const engine::TerrainData* data = island->Data();
    if (data == nullptr) return;
    for (const std::string& name : data->TreePrototypes()) {
        // A template that draws nothing still takes its place in the list, because a tree's
        // prototypeIndex is used directly as the index into models_ and kindLoot_. PlaceTrees then
        // leaves out the trees of that kind.
        models_.push_back(TreeModel::FromTemplate(engine::Template::Load(IslandTerrain::TreeTemplatePath(name))));
        if (models_.back().Empty()) engine::Log::WarningAt(this, "Tree template '{0}' draws nothing", name);
        records::CraftingRecipe& kind = kindLoot_.emplace_back();
        for (const TreeKindLoot& l : loots) {
            // When several entries name the same prototype, the last one counts; a kind without an
            // entry keeps its empty loot.
            if (l.prototype == name) kind.ingredients = l.loot;
        }
    }
    // Must be read before BuildChunks, which leaves the felled trees out of the chunks.
    felled_ = SavedFelled();
    // Must be settled before BuildChunks too, since MakeRenderer hands this material to each
    // renderer as it makes it.
    if (!material) {
        material = engine::Material::Create(engine::ShaderKind::Lit);
        material->SetFloat("_Glossiness", 0.05f);
    }
    PlaceTrees(*island);
    KeepGrassOffClearings();
    BuildChunks();
}

// The grass leaves the clearings' middles bare too (a road shows as a road), up to a metre
// from their edges, in round patches a couple of metres apart.
void IslandTrees::KeepGrassOffClearings() {
    auto* grass = GetComponent<IslandGrass>();
    if (grass == nullptr) return;
    constexpr float kPatchStep = 2.0f;
    constexpr float kVerge = 1.0f;
    for (const TreeClearing& c : clearings) {
        const size_t n = c.path.size();
        const size_t segments = c.closed ? n : (n > 0 ? n - 1 : 0);
        // A strip 8 wide gives patches of radius 3. Strips of 2 or less would come out negative,
        // hence the floor at zero.
        const float radius = std::max(c.width * 0.5f - kVerge, 0.0f);
        for (size_t i = 0; i < segments; ++i) {
            const glm::vec3 a = c.path[i], b = c.path[(i + 1) % n];
            // Rounded up so that patches are at most kPatchStep apart: a segment of 5 gets 3 steps
            // and so 4 patches, about 1.67 apart. At least one step keeps the division below valid
            // when both ends are the same point.
            const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(a, b) / kPatchStep)));
            for (int k = 0; k <= steps; ++k) grass->KeepClear(glm::mix(a, b, static_cast<float>(k) / steps), radius);
        }
    }
}

// Walks the instances in order and only skips some, so trees_ ends up ascending by instance
// number. TreeFoot and Fell search it by halves and depend on that order.
void IslandTrees::PlaceTrees(IslandTerrain& island) {
    const engine::TerrainData& data = *island.Data();
    const auto& instances = data.TreeInstances();
    trees_.reserve(instances.size());
    for (size_t i = 0; i < instances.size(); ++i) {
        const engine::TreeInstance& t = instances[i];
        if (t.prototypeIndex < 0 || t.prototypeIndex >= static_cast<int>(models_.size()) ||
            models_[t.prototypeIndex].Empty()) {
            continue;
        }
        // Stored positions are fractions of the terrain's size: 0.25 on a terrain 400 wide is 100.
        const glm::vec2 foot(t.position.x * data.size.x, t.position.z * data.size.z);
        if (std::any_of(clearings.begin(), clearings.end(), [&](const TreeClearing& c) { return c.Covers(foot); })) continue;
        PlacedTree p;
        p.kind = t.prototypeIndex;
        // The number in the terrain's own list, not the index in trees_. The two part as soon as
        // one instance is skipped, and the saved game holds this one.
        p.instance = static_cast<int>(i);
        // The stored height is the ground at the planting cell; the tree stands where it was nudged to.
        const float ground = data.GetInterpolatedHeight(t.position.x, t.position.z);
        p.base = glm::vec3(t.position.x * data.size.x, ground - kSink, t.position.z * data.size.z);
        // Turned by a fixed per-tree amount, so the shapes do not all face one way.
        const auto id = static_cast<std::uint32_t>(i);
        // The hash depends only on the instance number, so a tree looks the same in every run. The
        // second argument differs for turn, shade and hue, so that they do not vary in step.
        p.yaw = t.rotation + glm::two_pi<float>() * Hash01(id, 1);
        p.scale = glm::vec2(t.widthScale, t.heightScale);
        const float shade = 0.85f + 0.25f * Hash01(id, 2);
        // Shifts the tint between warm and cool by raising red and lowering blue by the same
        // share. A hash of 1 gives 0.08, so red is multiplied by 1.08 and blue by 0.92 on top of
        // the shade; a hash of 0.5 leaves the hue alone.
        const float hue = (Hash01(id, 3) - 0.5f) * 0.16f;
        p.tint = t.color * glm::vec4(shade * (1.0f + hue), shade, shade * (1.0f - hue), 1.0f);
        trees_.push_back(p);
    }
}

void IslandTrees::BuildChunks() {
    const engine::TerrainData& data = *GetComponent<IslandTerrain>()->Data();
    // Keeps a tiny authored size from producing a huge number of chunks; the field itself is
    // changed, so later distance checks use the raised value.
    chunkSize = std::max(chunkSize, 4.0f);
    // Rounded up so that the last chunk may reach past the terrain: 100 across in chunks of 40
    // makes 3 columns. The group counts below round up likewise, so 3 columns in groups of 2 make
    // 2.
    columns_ = std::max(1, static_cast<int>(std::ceil(data.size.x / chunkSize)));
    const int rows = std::max(1, static_cast<int>(std::ceil(data.size.z / chunkSize)));
    const int per = std::max(farGroupChunks, 1);
    const int groupColumns = (columns_ + per - 1) / per;
    chunks_.assign(static_cast<size_t>(columns_) * rows, Chunk{});
    groups_.assign(static_cast<size_t>(groupColumns) * ((rows + per - 1) / per), FarGroup{});
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns_; ++c) {
            Chunk& chunk = chunks_[static_cast<size_t>(r) * columns_ + c];
            chunk.min = glm::vec2(c * chunkSize, r * chunkSize);
            chunk.max = chunk.min + glm::vec2(chunkSize);
            // Chunks and groups are both stored row by row. With 2 chunks to a group side and 2
            // group columns, the chunk at row 2, column 1 falls in group 1 * 2 + 0 = 2.
            chunk.group = (r / per) * groupColumns + c / per;
        }
    }
    for (size_t i = 0; i < trees_.size(); ++i) {
        // A felled tree keeps its entry in trees_, so indices and the search by number still hold;
        // being in no chunk is what keeps it from being drawn or given a collider.
        if (felled_.contains(trees_[i].instance)) continue;
        // A tree exactly on the far border would land one past the end: at 80 on a terrain 80 wide
        // with chunks of 40 the division gives 2, while the last column is 1.
        const int c = std::clamp(static_cast<int>(trees_[i].base.x / chunkSize), 0, columns_ - 1);
        const int r = std::clamp(static_cast<int>(trees_[i].base.z / chunkSize), 0, rows - 1);
        chunks_[static_cast<size_t>(r) * columns_ + c].trees.push_back(static_cast<int>(i));
    }
    for (size_t i = 0; i < chunks_.size(); ++i) {
        Chunk& chunk = chunks_[i];
        // Chunks without trees get no renderer and stay out of their group, whose bounds then span
        // only planted chunks. UpdateModels takes a null renderer as the sign to skip a chunk or
        // group.
        if (chunk.trees.empty()) continue;
        FarGroup& group = groups_[chunk.group];
        group.chunks.push_back(static_cast<int>(i));
        group.min = glm::min(group.min, chunk.min);
        group.max = glm::max(group.max, chunk.max);
        MakeRenderer("TreeChunk", chunk.renderer);
        chunk.renderer->SetEnabled(false);
    }
    // Their meshes are made when first drawn (UpdateModels).
    for (FarGroup& group : groups_) {
        if (group.chunks.empty()) continue;
        MakeRenderer("TreeGroup", group.renderer);
        group.renderer->drawDistance = drawDistance;
        group.renderer->SetEnabled(false);
    }
}

void IslandTrees::MakeRenderer(const char* name, engine::MeshRenderer*& renderer) {
    engine::SceneObject* o = engine::Engine::Get().CreateObject(name);
    o->GetTransform().SetParent(&GetTransform(), false);
    renderer = o->AddComponent<engine::MeshRenderer>();
    renderer->mesh.clear();  // no mesh set means nothing drawn, not the default cube
    renderer->material = material;
}

// Adds up the sizes first so that the arrays are allocated once, then appends every tree of the
// chunk in island space with its tint. The result is always a new mesh; a change such as a felling
// replaces the old one instead of editing it.
engine::MeshPtr IslandTrees::BuildNearMesh(const Chunk& chunk) const {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "trees near";
    size_t vertices = 0, indices = 0;
    for (int i : chunk.trees) {
        vertices += models_[trees_[i].kind].Near().positions.size();
        indices += models_[trees_[i].kind].Near().indices.size();
    }
    mesh->positions.reserve(vertices);
    mesh->normals.reserve(vertices);
    mesh->colors.reserve(vertices);
    mesh->indices.reserve(indices);
    for (int i : chunk.trees) AppendMesh(*mesh, models_[trees_[i].kind].Near(), trees_[i].ToIsland(), trees_[i].tint);
    mesh->Changed();
    return mesh;
}

// Merges the blobs of the group's chunks that do not show near, in both levels of detail at once,
// so that switching between them by distance needs no rebuild. It reads showsNear, so that flag
// must be up to date for all chunks of the group before the call.
void IslandTrees::BuildFarMesh(FarGroup& group) {
    group.stale = false;
    auto far = std::make_shared<engine::Mesh>();
    auto distant = std::make_shared<engine::Mesh>();
    far->name = "trees far";
    distant->name = "trees distant";
    for (int c : group.chunks) {
        if (chunks_[c].showsNear) continue;
        for (int i : chunks_[c].trees) {
            const TreeModel& model = models_[trees_[i].kind];
            AppendMesh(*far, model.Far(), trees_[i].ToIsland(), trees_[i].tint);
            AppendMesh(*distant, model.Distant(), trees_[i].ToIsland(), trees_[i].tint);
        }
    }
    far->Changed();
    distant->Changed();
    // A group whose every chunk shows near draws nothing far.
    const bool any = !far->indices.empty();
    group.far = any ? std::move(far) : nullptr;
    group.distant = any ? std::move(distant) : nullptr;
    // Lets go of the outdated mesh. UpdateModels, the caller, then sees that the renderer's mesh
    // differs from the wanted one and sets the new far or distant mesh.
    group.renderer->SetMesh(nullptr);
    group.renderer->SetEnabled(any);
}

void IslandTrees::OnLateFrame() {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr || chunks_.empty()) return;
    const glm::vec3 viewer = camera->GetTransform().Position();
    const engine::SceneObject* body = services::Get<services::PlayerBody>();
    const glm::vec3 feet = body != nullptr ? body->GetTransform().Position() : viewer;
    // Only the position is taken off to get into island space, so the distances hold for an island
    // object that is neither turned nor scaled.
    const glm::vec3 origin = GetTransform().Position();
    // The models are only for the picture; with nothing drawing, only the trunks are kept up.
    if (engine::Renderer::AnyExists()) {
        // The first pass with something drawing makes all near chunks at once; later passes make a
        // few per frame.
        UpdateModels(viewer - origin, !modelsShown_);
        modelsShown_ = true;
    }
    // The first update does not wait for a matching frame number, so trunks are solid from the
    // start.
    if (firstUpdate_ || engine::Time::FrameCount() % kColliderFrames == 0) UpdateColliders(feet - origin);
    firstUpdate_ = false;
}

void IslandTrees::Refresh(const glm::vec3& viewer, const glm::vec3& player) {
    const glm::vec3 origin = GetTransform().Position();
    // Puts the remembered positions far out of reach, so that the distance checks cannot skip the
    // update even when nobody has moved.
    lastPlayer_ = glm::vec3(1e30f);
    lastViewer_ = glm::vec3(1e30f);
    UpdateModels(viewer - origin, true);
    UpdateColliders(player - origin);
}

// Works in an order that matters: near meshes are made or dropped, then chunks switch between near
// and far, then the groups touched by a switch are merged again. With `all` set, neither the
// camera's standing still nor the limit per frame holds it back.
void IslandTrees::UpdateModels(const glm::vec3& viewer, bool all) {
    // Nothing to do for a camera that stands (nearly) still, once every near chunk is made.
    if (!all && !nearPending_ && glm::distance(viewer, lastViewer_) < kViewerMove) return;
    lastViewer_ = viewer;
    const glm::vec2 at(viewer.x, viewer.z);
    std::vector<std::pair<float, Chunk*>> wanted;
    for (Chunk& chunk : chunks_) {
        if (chunk.renderer == nullptr) continue;
        const float d = DistanceToRect(at, chunk.min, chunk.max);
        if (d < nearDistance) {
            if (!chunk.near) wanted.emplace_back(d, &chunk);
        } else if (chunk.near && d > nearDistance + chunkSize * 0.5f) {
            chunk.near.reset();  // a little past the edge, so a step back does not rebuild it
        }
    }
    std::sort(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // With 5 chunks wanted, the nearest 2 are made now; nearPending_ then gets the next frames
    // past the early return above until the other 3 are done.
    const size_t builds = all ? wanted.size() : std::min<size_t>(wanted.size(), kNearBuildsPerFrame);
    for (size_t i = 0; i < builds; ++i) wanted[i].second->near = BuildNearMesh(*wanted[i].second);
    nearPending_ = builds < wanted.size();
    // A chunk shows near once its models are made; its group's far mesh then leaves it out.
    for (Chunk& chunk : chunks_) {
        if (chunk.renderer == nullptr) continue;
        // A chunk in range whose mesh is still waiting stays in its group's far mesh, so no gap
        // opens in the forest.
        const bool near = chunk.near && DistanceToRect(at, chunk.min, chunk.max) < nearDistance;
        if (near == chunk.showsNear) continue;
        chunk.showsNear = near;
        chunk.renderer->SetMesh(near ? chunk.near : nullptr);
        chunk.renderer->SetEnabled(near);
        groups_[chunk.group].stale = true;
    }
    for (FarGroup& group : groups_) {
        if (group.renderer == nullptr) continue;
        if (group.stale) BuildFarMesh(group);
        const bool distant = DistanceToRect(at, group.min, group.max) > distantDistance;
        const engine::MeshPtr& show = distant ? group.distant : group.far;
        if (show && group.renderer->GetMesh() != show) group.renderer->SetMesh(show);
    }
}

// Picks the trees that need a trunk, frees the slots of those that no longer do, and places the
// new ones in free slots, growing the pool only when none is left. The player's position is in
// island space.
void IslandTrees::UpdateColliders(const glm::vec3& player) {
    if (glm::distance(player, lastPlayer_) < kColliderMove) return;
    lastPlayer_ = player;
    // The nearest trunks within reach, nearest first.
    const glm::vec2 at(player.x, player.z);
    std::vector<std::pair<float, int>> near;
    for (const Chunk& chunk : chunks_) {
        // The chunk's rectangle is a cheap first test that spares looking at each tree of distant
        // chunks.
        if (chunk.trees.empty() || DistanceToRect(at, chunk.min, chunk.max) > colliderRadius) continue;
        for (int i : chunk.trees) {
            if (!models_[trees_[i].kind].Trunk().present) continue;
            const float d = glm::distance(at, glm::vec2(trees_[i].base.x, trees_[i].base.z));
            if (d <= colliderRadius) near.emplace_back(d, i);
        }
    }
    std::sort(near.begin(), near.end());
    if (near.size() > static_cast<size_t>(std::max(maxColliders, 0))) near.resize(std::max(maxColliders, 0));

    // Colliders already on a wanted tree stay; the rest move to the new trees.
    std::vector<int> pending;
    for (const auto& [d, tree] : near) {
        if (std::find(colliderTree_.begin(), colliderTree_.end(), tree) == colliderTree_.end()) pending.push_back(tree);
    }
    for (size_t i = 0; i < colliderTree_.size(); ++i) {
        int& tree = colliderTree_[i];
        const bool kept = std::any_of(near.begin(), near.end(), [tree](const auto& n) { return n.second == tree; });
        // A tree being felled keeps its trunk until it is gone.
        if (!kept && strikable_[i]->isAlive) tree = -1;
    }
    for (int tree : pending) {
        auto slot = std::find(colliderTree_.begin(), colliderTree_.end(), -1);
        if (slot == colliderTree_.end()) {
            MakeTrunk(static_cast<int>(colliderTree_.size()));
            // MakeTrunk appends to colliderTree_, which may move its storage and leave the old
            // iterator dangling, so it is taken anew.
            slot = colliderTree_.end() - 1;
        }
        *slot = tree;
        const size_t index = static_cast<size_t>(slot - colliderTree_.begin());
        engine::CapsuleCollider* capsule = colliders_[index];
        const PlacedTree& t = trees_[tree];
        // The slot may have served another kind of tree before, so its controller is started over
        // with this kind's loot.
        strikable_[index]->Reset(LootOf(t.kind));
        const TrunkShape& trunk = models_[t.kind].Trunk();
        capsule->radius = trunk.radius * t.scale.x;
        // A capsule cannot be shorter than its two round ends: a trunk of radius 0.3 and height 1
        // at width scale 2 gets radius 0.6 and height 1.2.
        capsule->height = std::max(trunk.height * t.scale.y, 2.0f * capsule->radius);
        capsule->GetTransform().localPosition = glm::vec3(t.ToIsland() * glm::vec4(trunk.center, 1.0f));
    }
    activeColliders_ = 0;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        const bool used = colliderTree_[i] >= 0;
        colliders_[i]->GetSceneObject().SetActive(used);
        activeColliders_ += used ? 1 : 0;
    }
}

// Adds one entry each to colliders_, colliderTree_ and strikable_, which share one index. `slot`
// must be the pool's size before the call, so that it names the new entry; the pool never shrinks,
// so the number stays good.
void IslandTrees::MakeTrunk(int slot) {
    engine::SceneObject* o = engine::Engine::Get().CreateObject("TreeTrunk");
    o->tag = "Tree";
    o->GetTransform().SetParent(&GetTransform(), false);
    colliders_.push_back(o->AddComponent<engine::CapsuleCollider>());
    colliderTree_.push_back(-1);
    TreeController* tree = o->AddComponent<TreeController>();
    tree->treeHealthMax = treeHealthMax;
    tree->treeHealth = treeHealthMax;
    tree->chopSound = chopSound;
    tree->destroyImmediately = true;  // the picture is the chunk's merged mesh: the tree just goes
    // A felled tree's trunk goes back to the pool.
    tree->Removed.Add([this, slot](TreeController&) {
        const int index = colliderTree_[slot];
        if (index >= 0) Fell(trees_[index].instance);
    });
    strikable_.push_back(tree);
}

// Returns a reference, so the empty recipe for an unknown kind is static and outlives the call.
const records::CraftingRecipe& IslandTrees::LootOf(int kind) const {
    static const records::CraftingRecipe none;
    return kind >= 0 && kind < static_cast<int>(kindLoot_.size()) ? kindLoot_[kind] : none;
}

// Goes by horizontal distance alone, so the height of the point does not matter. A trunk exactly
// at `reach` still counts; the result is null when no living one is that near.
TreeController* IslandTrees::StrikableNear(const glm::vec3& worldPoint, float reach) const {
    TreeController* best = nullptr;
    float bestDistance = reach;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        if (colliderTree_[i] < 0 || !strikable_[i]->isAlive) continue;
        const glm::vec3 at = colliders_[i]->GetTransform().Position();
        const float d = glm::distance(glm::vec2(at.x, at.z), glm::vec2(worldPoint.x, worldPoint.z));
        if (d <= bestDistance) {
            bestDistance = d;
            best = strikable_[i];
        }
    }
    return best;
}

std::vector<std::pair<int, glm::vec3>> IslandTrees::StrikableTrees() const {
    std::vector<std::pair<int, glm::vec3>> out;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        // Gives the terrain's instance number, the one TreeFoot and Fell accept, and not the index
        // in trees_.
        if (colliderTree_[i] >= 0) out.emplace_back(trees_[colliderTree_[i]].instance, colliders_[i]->GetTransform().Position());
    }
    return out;
}

// Also finds felled trees, since they keep their entry in trees_. `out` is left untouched when the
// number is not found.
bool IslandTrees::TreeFoot(int instance, glm::vec3& out) const {
    const auto it = std::lower_bound(trees_.begin(), trees_.end(), instance,
                                     [](const PlacedTree& t, int n) { return t.instance < n; });
    if (it == trees_.end() || it->instance != instance) return false;
    out = glm::vec3(GetTransform().LocalToWorld() * glm::vec4(it->base, 1.0f));
    return true;
}

void IslandTrees::Fell(int instance) {
    const auto it = std::lower_bound(trees_.begin(), trees_.end(), instance,
                                     [](const PlacedTree& t, int n) { return t.instance < n; });
    // An unknown number is turned away before it can enter felled_, and a tree already felled
    // stops here, so a second call for it changes nothing.
    if (it == trees_.end() || it->instance != instance || !felled_.insert(instance).second) return;
    const int index = static_cast<int>(it - trees_.begin());
    // Frees the trunk at once, whether the call came from the trunk's own Removed event or from
    // elsewhere.
    for (size_t i = 0; i < colliderTree_.size(); ++i) {
        if (colliderTree_[i] != index) continue;
        colliderTree_[i] = -1;
        colliders_[i]->GetSceneObject().SetActive(false);
        --activeColliders_;
    }
    for (Chunk& chunk : chunks_) {
        if (std::erase(chunk.trees, index) == 0) continue;
        // Drawn again without it: its near models now, its far blobs on the next look.
        if (chunk.near) chunk.near = BuildNearMesh(chunk);
        if (chunk.showsNear && chunk.renderer != nullptr) chunk.renderer->SetMesh(chunk.near);
        if (chunk.group >= 0) groups_[chunk.group].stale = true;
        // Makes the next UpdateModels run even for a camera that stands still; otherwise the stale
        // group would go on showing the tree's blob.
        lastViewer_ = glm::vec3(1e30f);
    }
    engine::Log::InfoAt(this, "Tree {0} felled", instance);
}

void IslandTrees::SaveWorld() { engine::Prefs::SetString(core::save_keys::kFelledTrees, JoinTreeNumbers(felled_)); }

std::set<int> IslandTrees::SavedFelled() {
    std::set<int> out;
    const std::string_view key = core::save_keys::kFelledTrees;
    // No key means that nothing has been saved yet, which is not worth a log entry.
    if (!engine::Prefs::HasKey(key)) return out;
    // The default is a text that no list of numbers and commas can equal, so getting it back is
    // told apart from an empty list.
    const std::string list = engine::Prefs::GetString(key, "\x01");
    if (list == "\x01") {  // stored as another type
        core::LogReplaced(key, "no felled trees");
        return out;
    }
    // The trees of damaged entries stand again: say which, so a lost felling is not a mystery.
    std::string damaged;
    // Entries that could be read are kept in `out` even when others are damaged.
    if (!ReadTreeNumbers(list, out, &damaged)) core::LogReplaced(key, "the list without " + damaged);
    return out;
}

}  // namespace world
