#pragma once
// A garden plot. Struck with a seed in the player's store (the swing that fells
// trees), an empty plot takes one seed and grows its plant there; the plant's
// crop is then struck to harvest it, and the plot is free again once the plant
// has gone (harvested or withered). Plots are tagged "Tree" so the swing finds them.

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Template.h"
#include "records/HitLinks.h"
#include "records/ItemType.h"

#include <vector>

namespace engine {
class Collider;
}

namespace world {

struct SeedCrop {
    records::ItemType seed = records::ItemType::CornSeed;
    engine::Template plant;  // carries a Flower and, below it, the crop's TreeController

    static void DescribeRecord(engine::RecordBuilder<SeedCrop>& r);
};

class CropPlot : public engine::Component, public records::StrikeTarget {
public:
    std::vector<SeedCrop> crops;  // the first seed the player holds is sown
    std::string plantedFormat = "You planted {0}";

    bool Empty() const { return !plant_; }
    engine::SceneObject* Plant() const { return plant_.Get(); }

    bool IsWaterSource() const override { return false; }
    void ChangeHealth(int amount) override;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::SceneObject> plant_;
    engine::Ref<engine::Collider> collider_;
};

}  // namespace world
