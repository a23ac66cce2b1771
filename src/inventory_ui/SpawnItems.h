#pragma once
// A respawn spot: shows its loot object again a while after it was taken
// (a base time plus a random extra each round).

#include "engine/core/Component.h"

namespace inventory_ui {

class SpawnItems : public engine::Component {
public:
    engine::Ref<engine::SceneObject> itemGO;
    bool doRespawn = true;
    float respawnTimerBase = 90.0f;
    float randomModifier = 10.0f;

    // Shows or hides the item; a hidden item counts as taken.
    void SetActive(bool on);
    bool ItemTaken() const { return itemTaken; }

    void OnCreate() override;
    void OnFrame() override;

private:
    bool itemTaken = false;
    float _respawnTimer = 0.0f;
};

}  // namespace inventory_ui
