#pragma once
// A garden plot. Struck with a seed in the player's store (the swing that fells
// trees), an empty plot takes one seed and grows its plant there; the plant's
// crop is then struck to harvest it, and the plot is free again once the plant
// has gone (harvested or withered). A swing finds a plot as a plant, by this part.
//
// A sown plot is kept with the saved game under "plot" + its object's name +
// "seed" (the seed's item name) and + "tick" (the plant's ticks grown, with the
// part of a second toward the next as the fraction); an empty plot writes both
// empty. On its first frame a plot grows its saved plant back at that stage.

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Template.h"
#include "records/HitLinks.h"
#include "records/ItemType.h"
#include "records/WorldSave.h"

#include <string>
#include <string_view>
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

class CropPlot : public engine::Component, public records::PlantTarget, public records::WorldSave {
public:
    std::vector<SeedCrop> crops;  // the first seed the player holds is sown
    std::string plantedFormat = "You planted {0}";

    bool Empty() const { return !plant_; }
    engine::SceneObject* Plant() const { return plant_.Get(); }

    void Strike() override;

    void SaveWorld() override;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    std::string Key(std::string_view field) const;
    void Restore();
    void Sow(const SeedCrop& crop);
    engine::Ref<engine::SceneObject> plant_;
    records::ItemType seed_ = records::ItemType::CornSeed;  // what grows there
    engine::Ref<engine::Collider> collider_;
};

}  // namespace world
