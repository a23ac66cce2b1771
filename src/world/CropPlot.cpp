#include "world/CropPlot.h"

#include "core/ItemActions.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneFile.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "records/Inventory.h"
#include "records/ItemsSetup.h"
#include "records/JournalLine.h"

namespace world {

void SeedCrop::DescribeRecord(engine::RecordBuilder<SeedCrop>& r) {
    r.Field("seed", &SeedCrop::seed).Field("plant", &SeedCrop::plant);
}

ENGINE_COMPONENT(CropPlot, "CropPlot") {
    c.Field("crops", &CropPlot::crops);
    c.Field("plantedFormat", &CropPlot::plantedFormat);
}

void CropPlot::OnFirstFrame() {
    GetSceneObject().tag = "Tree";
    collider_.Reset(GetComponent<engine::Collider>());
}

void CropPlot::ChangeHealth(int) {
    if (plant_) return;
    const records::Inventory* store = records::Inventory::PlayerInventory();
    if (store == nullptr) return;
    for (const SeedCrop& crop : crops) {
        if (store->GetItemsCount(crop.seed) <= 0 || !crop.plant) continue;
        if (!core::ItemActions::Instance()->ConsumeItem(crop.seed)) return;
        plant_.Reset(engine::Engine::Get().Instantiate(crop.plant, GetTransform().Position(), GetTransform().Rotation()));
        // The plant's crop takes the next swings.
        if (collider_) collider_->SetEnabled(false);
        records::ItemsSetup* setup = records::ItemsSetup::Instance();
        const records::ItemStats* record = setup != nullptr ? setup->itemsDictionary().Find(crop.seed) : nullptr;
        records::JournalLine::Add(engine::Log::FormatRuntime(plantedFormat, record != nullptr ? record->itemName
                                                                                               : records::ItemTypeName(crop.seed)),
                                  true);
        engine::Log::InfoAt(this, "{0} sown", records::ItemTypeName(crop.seed));
        return;
    }
}

void CropPlot::OnFrame() {
    if (!plant_ && collider_ && !collider_->Enabled()) collider_->SetEnabled(true);
}

}  // namespace world
