#pragma once
// A piece of the island's map lying in the world, bobbing gently. The player
// walking into it plays `coin`, shows `mapa`, stores the find under "Mapa" and
// `iPart` (from 1), hides `partmapa` (its cover on the map screen) and takes the
// piece away. The game controller hides the covers of found pieces on the next
// load (its PMapa, in the order of iPart).

#include "engine/core/Component.h"
#include "records/Bob.h"

#include <string>

namespace engine {
class AudioSource;
}

namespace world {

class PartOfMap : public engine::Component {
public:
    static constexpr float kBobHeight = 0.15f;
    static constexpr float kBobRate = 7.0f;  // radians a second

    int iPart = 1;
    engine::Ref<engine::SceneObject> mapa;
    engine::Ref<engine::SceneObject> partmapa;
    engine::Ref<engine::AudioSource> coin;
    std::string foundText = "You found a piece of the map";  // the journal's line

    void Collect();

    void OnCreate() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    records::Bob bob_;
    bool collected_ = false;
};

}  // namespace world
