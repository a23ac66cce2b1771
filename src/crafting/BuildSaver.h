#pragma once
// The placed buildings: a fixed ring of records, written to the preference store
// with every save ("bd" + slot + field, a container's entries behind them, and
// "currentNum") and read back once, on the 11th frame, when the buildings are
// made again from their kinds' templates.

#include "engine/core/Component.h"
#include "records/GameLinks.h"
#include "records/ItemType.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace records {
class Container;
class Inventory;
}  // namespace records

namespace crafting {

// One slot of the ring; kind Fists marks an empty one.
struct Build {
    records::ItemType it = records::ItemType::Fists;
    float x = 0, y = 0, z = 0;  // world position
    float a = 0, b = 0, c = 0;  // Euler angles in degrees about x, y and z
    engine::Ref<engine::Component> lootM;  // the building's container, when it has one
    engine::Ref<engine::SceneObject> G_O;

    records::Container* Container() const;
};

class BuildSaver : public engine::Component, public records::BuildingSave {
public:
    // Enough for a real base; every slot starts empty.
    static constexpr int kDefaultRing = 1000;
    // Each slot is seven keys and more in every save: a larger ring is a mistake, not a base.
    static constexpr int kLargestRing = 10000;

    static BuildSaver* Instance();

    int ringLength = kDefaultRing;  // the ring's capacity, scene data
    std::vector<Build> builds;      // the ring, made from ringLength on creation
    int currentNum = 0;             // the slot written last

    void AddBuild(records::ItemType it, engine::Transform& tr);
    // Forgets every record of the object (a felled tree, a harvested crop).
    void ClearBuild(engine::SceneObject* target2destroy) override;
    void SaveAllBuilds() override;
    void LoadAllBuilds();
    bool Loaded() const { return loaded_; }

    void OnCreate() override;
    void OnFrame() override;

private:
    // A loaded box's saved entries, into its store.
    void LoadBoxContents(int slot, records::Inventory& store);

    int k = 0;             // frames of the start-up delay
    bool loaded_ = false;  // until the saved buildings are read, a save would write an empty ring over them
};

}  // namespace crafting
