/*
 * Turns a strike on an empty plot into a growing plant and carries that plant through a saved
 * game. Strike and Restore both end in Sow, which creates the plant and switches the plot's
 * collider off; OnFrame switches it back on once the plant is gone. plant_ decides whether the
 * plot is taken, and seed_ means something only while plant_ is set.
 */
#include "world/CropPlot.h"

#include "core/ItemActions.h"
#include "core/SaveKeys.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneFile.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "records/Inventory.h"
#include "records/ItemsSetup.h"
#include "records/JournalLine.h"
#include "services/GameServices.h"
#include "world/Flower.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace world {

void SeedCrop::DescribeRecord(engine::RecordBuilder<SeedCrop>& r) {
    r.Field("seed", &SeedCrop::seed).Field("plant", &SeedCrop::plant);
}

ENGINE_COMPONENT(CropPlot, "CropPlot") {
    c.Field("crops", &CropPlot::crops);
    c.Field("plantedFormat", &CropPlot::plantedFormat);
}

// The collider must be fetched before Restore, since a restored plant goes through Sow, which
// disables it.
void CropPlot::OnFirstFrame() {
    collider_.Reset(GetComponent<engine::Collider>());
    Restore();
}

// Leaves the player's store alone, so Restore can regrow a plant without using up a second seed.
void CropPlot::Sow(const SeedCrop& crop) {
    plant_.Reset(engine::Engine::Get().Instantiate(crop.plant, GetTransform().Position(), GetTransform().Rotation()));
    // The plant's crop takes the next swings.
    if (collider_) collider_->SetEnabled(false);
    seed_ = crop.seed;
}

// Takes the first entry in crops order whose seed is held and whose plant is set; with both of two
// seeds in the store, the earlier entry wins. The seed is consumed before anything is planted, and
// a refused ConsumeItem ends the strike without trying later entries.
void CropPlot::Strike() {
    if (plant_) return;
    const records::Inventory* store = records::Inventory::PlayerInventory();
    core::ItemActions* actions = services::Get<core::ItemActions>();
    if (store == nullptr || actions == nullptr) return;
    for (const SeedCrop& crop : crops) {
        if (store->GetItemsCount(crop.seed) <= 0 || !crop.plant) continue;
        if (!actions->ConsumeItem(crop.seed)) return;
        Sow(crop);
        records::ItemsSetup* setup = records::ItemsSetup::Instance();
        // Without an item record the journal line falls back to the seed's type name and an empty
        // sprite.
        const records::ItemStats* record = setup != nullptr ? setup->itemsDictionary().Find(crop.seed) : nullptr;
        records::JournalLine::Add(engine::Log::FormatRuntime(plantedFormat, record != nullptr ? record->itemName
                                                                                               : records::ItemTypeName(crop.seed)),
                                  true, record != nullptr ? record->inventoryItemSprite : engine::Sprite());
        engine::Log::InfoAt(this, "{0} sown", records::ItemTypeName(crop.seed));
        return;
    }
}

// The object's name is part of the key, so plots need different names to keep separate crops.
std::string CropPlot::Key(std::string_view field) const {
    return core::save_keys::PlotKey(GetSceneObject().name, field);
}

// Both keys are written on every save, so a plot that has become empty clears its earlier crop.
// Restore stops at the empty seed name and does not reach the tick.
void CropPlot::SaveWorld() {
    const Flower* flower = plant_ ? plant_->GetComponent<Flower>() : nullptr;
    // A harvested plant stays until its next tick, but nothing of it is left to keep.
    if (flower == nullptr || !flower->treec) {
        engine::Prefs::SetString(Key(core::save_keys::kPlotSeed), "");
        engine::Prefs::SetString(Key(core::save_keys::kPlotTick), "");
        return;
    }
    engine::Prefs::SetString(Key(core::save_keys::kPlotSeed), records::ItemTypeName(seed_));
    // A plant ticks once past a whole second, so a second exactly would read back as the next tick.
    const float seconds = std::min(flower->tlife, 0.99995f);
    // Ticks and part second share one number: ilife 3 with tlife 0.4 is saved as 3.4, and with
    // tlife 1.0 as 3.99995, which still reads back as tick 3.
    engine::Prefs::SetFloat(Key(core::save_keys::kPlotTick), static_cast<float>(flower->ilife) + seconds);
}

// All checks come before Sow, so a rejected save leaves the plot empty with its collider
// untouched. An unknown seed name yields no type and therefore matches no entry.
void CropPlot::Restore() {
    const std::string name = engine::Prefs::GetString(Key(core::save_keys::kPlotSeed));
    if (name.empty()) return;
    const std::optional<records::ItemType> seed = records::ItemTypeFromName(name);
    const auto crop = std::find_if(crops.begin(), crops.end(), [&](const SeedCrop& c) { return seed && c.seed == *seed; });
    if (crop == crops.end() || !crop->plant) {
        engine::Log::WarningAt(this, "Saved crop '{0}' is not sown here; the plot stays empty", name);
        return;
    }
    const std::optional<float> tick = engine::Prefs::ReadFloat(Key(core::save_keys::kPlotTick));
    if (!tick || *tick < 0.0f || *tick > static_cast<float>(Flower::kLastTick) + 1.0f) {
        engine::Log::WarningAt(this, "Saved crop '{0}' has no growth to go on; the plot stays empty", name);
        return;
    }
    Sow(*crop);
    if (Flower* flower = plant_ ? plant_->GetComponent<Flower>() : nullptr) {
        // Undoes the packing done in SaveWorld: 3.4 becomes tick 3 and 0.4 of a second.
        const float whole = std::floor(*tick);
        flower->GrowTo(static_cast<int>(whole), *tick - whole);
    }
}

// Checked each frame because the plot itself is not told when its plant goes; until the collider
// is back on, swings cannot find the plot through it.
void CropPlot::OnFrame() {
    if (!plant_ && collider_ && !collider_->Enabled()) collider_->SetEnabled(true);
}

}  // namespace world
