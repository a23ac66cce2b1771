#pragma once
// Draws the island's trees (the tree instances of its IslandTerrain on the same
// object) as merged meshes: near the camera each tree is its template's full
// model, one mesh per square chunk, made when the chunk comes within
// `nearDistance` and dropped when it leaves, so only a handful are held at a time.
// Farther away a tree is a blob over its crown, merged over groups of
// `farGroupChunks` × `farGroupChunks` chunks (leaving out the chunks shown near),
// so the far forest costs a few draws instead of one per chunk; groups beyond
// `distantDistance` use the blobs with fewer sides, and none are drawn past `drawDistance`.
//
// Nothing of this is made while nothing draws (a headless run) unless Refresh asks.
//
// Trunks near the player (the player's body, else the camera) get capsule
// colliders tagged "Tree" from a small pool, moved as the player walks, so the
// island's tens of thousands of trees never all sit in the physics world. Each
// pooled trunk carries a TreeController with its kind's loot, so the trees near
// the player can be felled; a felled tree leaves its chunk's meshes and is kept
// with the saved game under "felledTrees" (the numbers of the terrain's tree
// instances, ascending, with "," between them).

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/render/Material.h"
#include "records/CraftingRecipe.h"
#include "records/WorldSave.h"
#include "world/TreeModel.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class MeshRenderer;
class CapsuleCollider;
}  // namespace engine

namespace world {

class IslandTerrain;
class TreeController;

// What felling one kind of the terrain's trees gives ("Tree": the palm).
struct TreeKindLoot {
    std::string prototype;
    std::vector<records::CraftingIngredient> loot;

    static void DescribeRecord(engine::RecordBuilder<TreeKindLoot>& r);
};

// A strip of the island kept free of trees: a road along `path` (world points; only
// x and z count), `width` metres across, joined back to its start when `closed`.
struct TreeClearing {
    std::vector<glm::vec3> path;
    float width = 8.0f;
    bool closed = false;

    bool Covers(const glm::vec2& ground) const;
    static void DescribeRecord(engine::RecordBuilder<TreeClearing>& r);
};

class IslandTrees : public engine::Component, public records::WorldSave {
public:
    float chunkSize = 40.0f;       // metres along each side of a chunk
    float nearDistance = 70.0f;    // full models within this distance of the camera
    float colliderRadius = 12.0f;  // trunks within this distance of the player collide
    int maxColliders = 40;
    int farGroupChunks = 2;          // chunks along each side of one merged far mesh
    float distantDistance = 150.0f;  // groups farther than this draw the distant blobs
    float drawDistance = 300.0f;     // and none at all past this (deep in the fog); 0: as far as the camera sees
    engine::MaterialPtr material;  // "lit" in white when not set: the vertex colours carry the trees' colours
    std::vector<TreeKindLoot> loots;
    int treeHealthMax = 5;         // strikes that fell one of the island's trees
    engine::Ref<engine::AudioSource> chopSound;  // played at each strike on one of them
    // No tree stands in these (they keep their numbers, so saved felled trees stay the same ones).
    std::vector<TreeClearing> clearings;

    int ChunkCount() const { return static_cast<int>(chunks_.size()); }
    int NearChunkCount() const;
    int TreeCount() const { return static_cast<int>(trees_.size()); }
    // Colliders placed on trunks right now.
    int ActiveColliders() const { return activeColliders_; }
    // Moves the trunk colliders and the near models now, for a viewer at `where`.
    void Refresh(const glm::vec3& viewer, const glm::vec3& player);
    // The strikable tree of a pooled trunk standing within `reach` of the point, nearest first.
    TreeController* StrikableNear(const glm::vec3& worldPoint, float reach) const;
    // The trees a swing can reach now: their instance numbers and where their trunks stand (world space).
    std::vector<std::pair<int, glm::vec3>> StrikableTrees() const;
    // Trees felled in this game or a saved one (numbers of the terrain's tree instances).
    const std::set<int>& Felled() const { return felled_; }
    // Where a tree of the terrain stands (world space); none for a number not drawn.
    bool TreeFoot(int instance, glm::vec3& out) const;
    // Takes a tree off the island: out of its chunk's meshes and the trunk pool.
    void Fell(int instance);

    void SaveWorld() override;
    // The felled trees of a saved game (a damaged entry is skipped, and logged).
    static std::set<int> SavedFelled();

    void OnCreate() override;
    void OnLateFrame() override;

private:
    void KeepGrassOffClearings();
    struct PlacedTree {
        glm::vec3 base{0.0f};   // foot of the trunk in the island object's space
        float yaw = 0.0f;       // radians
        glm::vec2 scale{1.0f};  // width, height
        glm::vec4 tint{1.0f};
        int kind = 0;
        int instance = 0;  // its number among the terrain's tree instances
        glm::mat4 ToIsland() const;
    };
    struct Chunk {
        std::vector<int> trees;
        glm::vec2 min{0.0f}, max{0.0f};  // island-space extent of the chunk along x and z
        engine::MeshPtr near;
        engine::MeshRenderer* renderer = nullptr;  // switched on while the near models show
        bool showsNear = false;
        int group = -1;
    };
    // Far blobs of the trees of some chunks, those not shown near.
    struct FarGroup {
        std::vector<int> chunks;
        glm::vec2 min{1e30f}, max{-1e30f};
        engine::MeshPtr far, distant;
        engine::MeshRenderer* renderer = nullptr;
        bool stale = true;
    };

    void PlaceTrees(IslandTerrain& island);
    void BuildChunks();
    engine::MeshPtr BuildNearMesh(const Chunk& chunk) const;
    void BuildFarMesh(FarGroup& group);
    void MakeRenderer(const char* name, engine::MeshRenderer*& renderer);
    void UpdateModels(const glm::vec3& viewer, bool all);
    void UpdateColliders(const glm::vec3& player);
    void MakeTrunk(int slot);
    const records::CraftingRecipe& LootOf(int kind) const;

    std::vector<TreeModel> models_;
    std::vector<PlacedTree> trees_;
    std::vector<Chunk> chunks_;
    std::vector<FarGroup> groups_;
    int columns_ = 0;
    std::vector<engine::CapsuleCollider*> colliders_;
    std::vector<TreeController*> strikable_;  // the tree of each pooled collider
    std::vector<records::CraftingRecipe> kindLoot_;  // by prototype index
    std::set<int> felled_;
    std::vector<int> colliderTree_;  // the tree each pooled collider stands on, -1 when unused
    int activeColliders_ = 0;
    glm::vec3 lastPlayer_{1e30f};
    glm::vec3 lastViewer_{1e30f};
    bool nearPending_ = false;  // chunks wait for their near models (a few are made a frame)
    bool firstUpdate_ = true;
    bool modelsShown_ = false;  // the models have been brought up to date while something draws
};

}  // namespace world
