#include "crafting/BuildSaver.h"

#include "core/SaveKeys.h"
#include "core/SavedValues.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "records/ContainerLinks.h"
#include "records/Inventory.h"
#include "records/ItemsSetup.h"
#include "services/GameServices.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace crafting {

ENGINE_COMPONENT(BuildSaver, "BuildSaver") {
    c.Field("ringLength", &BuildSaver::ringLength, engine::Within(1, BuildSaver::kLargestRing));
    c.Field("currentNum", &BuildSaver::currentNum, engine::AtLeast(0));
    c.Method("SaveAllBuilds", &BuildSaver::SaveAllBuilds);
}

namespace {
namespace keys = core::save_keys;
constexpr int kLoadFrame = 10;  // k's value on the 11th frame
constexpr float kMaxCoordinate = 100000.0f;  // metres from the origin
constexpr float kMaxAngle = 720.0f;
constexpr const char* kNotAText = "\x01";  // what a key of another type reads as text: no kind's name

// The component of the object that is a container with a store, if any.
engine::Component* ContainerOn(engine::SceneObject& o) {
    for (engine::Component* c : o.GetComponents<engine::Component>()) {
        auto* container = dynamic_cast<records::Container*>(c);
        if (container != nullptr && container->ContainerStore() != nullptr) return c;  // a single pickup holds nothing
    }
    return nullptr;
}
}  // namespace

records::Container* Build::Container() const {
    return lootM ? dynamic_cast<records::Container*>(lootM.Get()) : nullptr;
}

BuildSaver* BuildSaver::Instance() { return services::Get<BuildSaver>(); }

void BuildSaver::OnCreate() {
    ringLength = std::clamp(ringLength, 1, kLargestRing);  // set from code too, past the checker
    builds.assign(static_cast<size_t>(ringLength), Build{});
}

void BuildSaver::OnFrame() {
    if (k < kLoadFrame) {
        ++k;
    } else if (k == kLoadFrame) {
        k = kLoadFrame + 1;  // past the load: it runs once
        LoadAllBuilds();
    }
}

void BuildSaver::AddBuild(records::ItemType it, engine::Transform& tr) {
    if (builds.empty()) return;
    currentNum += 1;
    if (currentNum >= static_cast<int>(builds.size())) {
        currentNum = 0;
        // From here on each building takes the record of the oldest, which then stays unsaved.
        engine::Log::WarningAt(this, "The ring of {0} building records is full: new buildings now replace the oldest "
                                     "in the save", builds.size());
    }
    Build& slot = builds[static_cast<size_t>(currentNum)];
    slot.it = it;
    const glm::vec3 p = tr.Position();
    const glm::vec3 e = tr.Euler();
    slot.x = p.x;
    slot.y = p.y;
    slot.z = p.z;
    slot.a = e.x;
    slot.b = e.y;
    slot.c = e.z;
    slot.G_O.Reset(&tr.GetSceneObject());
    // Not kept from the slot's last building: a wall over an old box's record would save that box's contents.
    slot.lootM.Reset(ContainerOn(tr.GetSceneObject()));
    // The store exists before the box's first frame: a new box starts empty and a loaded
    // one keeps what the load puts in, whatever else would have filled it.
    if (records::Container* container = slot.Container()) container->KeepContents();
}

void BuildSaver::ClearBuild(engine::SceneObject* target2destroy) {
    for (Build& slot : builds) {
        if (slot.G_O && slot.G_O.Get() == target2destroy) slot.it = records::ItemType::Fists;
    }
}

void BuildSaver::SaveAllBuilds() {
    if (!loaded_) {
        // An empty ring written now would wipe the buildings the load is about to read.
        engine::Log::InfoAt(this, "Buildings not saved: the saved ones have not been read yet");
        return;
    }
    engine::Log::Info("START SAVE ALL BUILDINGS");
    engine::PrefsBatch batch;  // inside the game's own save this joins its transaction
    for (int j = 0; j < static_cast<int>(builds.size()); ++j) {
        const Build& slot = builds[static_cast<size_t>(j)];
        engine::Prefs::SetString(keys::BuildingKey(j, keys::kBuildingKind), records::ItemTypeName(slot.it));
        engine::Prefs::SetFloat(keys::BuildingKey(j, keys::kBuildingX), slot.x);
        engine::Prefs::SetFloat(keys::BuildingKey(j, keys::kBuildingY), slot.y);
        engine::Prefs::SetFloat(keys::BuildingKey(j, keys::kBuildingZ), slot.z);
        engine::Prefs::SetFloat(keys::BuildingKey(j, keys::kBuildingAngleX), slot.a);
        engine::Prefs::SetFloat(keys::BuildingKey(j, keys::kBuildingAngleY), slot.b);
        engine::Prefs::SetFloat(keys::BuildingKey(j, keys::kBuildingAngleZ), slot.c);
        records::Container* container = slot.Container();
        records::Inventory* store = container != nullptr ? container->ContainerStore() : nullptr;
        if (store == nullptr) continue;
        const std::vector<records::InventoryItem> entries = store->GetItemsWithCount();
        engine::Prefs::SetInt(keys::BuildingKey(j, keys::kBuildingLength), static_cast<int>(entries.size()));
        for (size_t e = 0; e < entries.size(); ++e) {
            const int index = static_cast<int>(e);
            engine::Prefs::SetString(keys::BuildingEntryKey(j, keys::kBuildingEntryKind, index),
                                     records::ItemTypeName(entries[e].itemType));
            engine::Prefs::SetInt(keys::BuildingEntryKey(j, keys::kBuildingEntryCount, index), entries[e].count);
        }
    }
    engine::Prefs::SetInt(keys::kCurrentNum, currentNum);
    // Inside the game's save its own line tells, once the whole save is on the disk.
    if (batch.End() && batch.Outermost()) engine::Log::Info("SAVE ALL BUILDINGS");
}

void BuildSaver::LoadAllBuilds() {
    // Thousands of reads: inside one transaction the store is locked and checked once, not per key.
    engine::PrefsBatch batch;
    if (engine::Prefs::HasKey(keys::kCurrentNum)) (void)engine::Prefs::GetInt(keys::kCurrentNum);  // read, not used
    currentNum = 0;
    loaded_ = true;
    records::ItemsSetup* catalogue = records::ItemsSetup::Instance();
    if (catalogue == nullptr) {
        engine::Log::ErrorAt(this, "No ItemsSetup.Instance: no buildings loaded");
        return;
    }
    engine::Engine& e = engine::Engine::Get();
    for (int j = 0; j < static_cast<int>(builds.size()); ++j) {
        const std::string kindKey = keys::BuildingKey(j, keys::kBuildingKind);
        if (!engine::Prefs::HasKey(kindKey)) continue;  // never written: empty, as one written empty is
        const std::string name = engine::Prefs::GetString(kindKey, kNotAText);
        if (name == "Fists") continue;
        // Only a kind that is placed from the backpack stands as a building: a coconut does not.
        const std::optional<records::ItemType> kind = records::ItemTypeFromName(name);
        const records::ItemStats* record = kind ? catalogue->itemsDictionary().Find(*kind) : nullptr;
        if (record == nullptr || record->usingType != records::ItemUsingType::Use || !record->itemTemplate) {
            core::LogReplaced(kindKey, "an empty slot (it names no building)");
            continue;
        }
        // A damaged, hand-edited or missing place would put the copy where physics cannot hold it,
        // or at the origin: each of the six is needed.
        const auto value = [&](std::string_view field, float limit) -> std::optional<float> {
            const std::optional<float> v = engine::Prefs::ReadFloat(keys::BuildingKey(j, field));
            if (!v || std::fabs(*v) > limit) return std::nullopt;
            return v;
        };
        std::optional<float> place[6];
        const std::string_view fields[6] = {keys::kBuildingX,      keys::kBuildingY,      keys::kBuildingZ,
                                            keys::kBuildingAngleX, keys::kBuildingAngleY, keys::kBuildingAngleZ};
        bool whole = true;
        for (int f = 0; f < 6 && whole; ++f) {
            place[f] = value(fields[f], f < 3 ? kMaxCoordinate : kMaxAngle);
            if (!place[f]) {
                core::LogReplaced(keys::BuildingKey(j, fields[f]), "an empty slot (the " + name + " is left out)");
                whole = false;
            }
        }
        if (!whole) continue;
        const glm::vec3 p(*place[0], *place[1], *place[2]);
        const glm::vec3 angles(*place[3], *place[4], *place[5]);
        engine::SceneObject* copy = e.Instantiate(record->itemTemplate, p, engine::QuatFromEuler(angles));
        if (copy == nullptr) continue;
        AddBuild(*kind, copy->GetTransform());

        // The record just written holds the copy's container and has it keep what the load puts in.
        records::Container* container = builds[static_cast<size_t>(currentNum)].Container();
        if (container == nullptr) continue;
        LoadBoxContents(j, *container->ContainerStore());
    }
}

void BuildSaver::LoadBoxContents(int slot, records::Inventory& store) {
    store.Clear();
    const std::string lengthKey = keys::BuildingKey(slot, keys::kBuildingLength);
    if (!engine::Prefs::HasKey(lengthKey)) return;  // saved before it held anything
    const std::optional<int> m = engine::Prefs::ReadInt(lengthKey);
    if (!m || *m < 0) {
        core::LogReplaced(lengthKey, "an empty box");
        return;
    }
    for (int o = 0; o < *m; ++o) {
        const std::string typeKey = keys::BuildingEntryKey(slot, keys::kBuildingEntryKind, o);
        const std::string countKey = keys::BuildingEntryKey(slot, keys::kBuildingEntryCount, o);
        // A damaged length must not walk on through keys that were never written.
        if (!engine::Prefs::HasKey(typeKey) || !engine::Prefs::HasKey(countKey)) {
            engine::Log::WarningAt(this, "The box in building slot {0} says it holds {1} entries but entry {2} is "
                                         "missing; the rest is not read", slot, *m, o);
            break;
        }
        const std::optional<records::ItemType> kind =
            records::ItemTypeFromName(engine::Prefs::GetString(typeKey, kNotAText));
        if (!kind || *kind == records::ItemType::Fists) {
            core::LogReplaced(typeKey, "the box without this entry (it names no kind)");
            continue;
        }
        const std::optional<int> count = engine::Prefs::ReadInt(countKey);
        if (!count || *count <= 0) {
            core::LogReplaced(countKey, "the box without this entry");
            continue;
        }
        if (*count > records::kMaxItemCount) {
            core::LogReplaced(countKey, std::to_string(records::kMaxItemCount) + " (the most a store holds)");
        }
        store.AddItem(*kind, std::min(*count, records::kMaxItemCount));
    }
}

}  // namespace crafting
