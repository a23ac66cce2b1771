#include "crafting/BuildSaver.h"

#include "core/SaveKeys.h"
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

#include <cmath>
#include <optional>
#include <stdexcept>

namespace crafting {

ENGINE_COMPONENT(BuildSaver, "BuildSaver") {
    c.Field("ringLength", &BuildSaver::ringLength);
    c.Field("currentNum", &BuildSaver::currentNum);
    c.Method("SaveAllBuilds", &BuildSaver::SaveAllBuilds);
}

namespace {
namespace keys = core::save_keys;
constexpr int kLoadFrame = 10;  // k's value on the 11th frame
constexpr float kMaxCoordinate = 100000.0f;  // metres from the origin
constexpr float kMaxAngle = 720.0f;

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
    if (ringLength < 1) ringLength = 1;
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
        // A slot never written reads as empty, as one written empty does.
        const std::string name = engine::Prefs::GetString(keys::BuildingKey(j, keys::kBuildingKind), "Fists");
        if (name == "Fists") continue;
        engine::Template tmpl;
        try {
            tmpl = catalogue->GetTemplate(name);
        } catch (const std::out_of_range&) {
            engine::Log::ErrorAt(this, "No catalogue record for the saved building {0} in slot {1}", name, j);
            continue;
        }
        if (!tmpl) {
            // An unknown name means Fists, which has no world object: the slot stays empty.
            engine::Log::WarningAt(this, "The saved building \"{0}\" in slot {1} has no template; it is left out", name, j);
            continue;
        }
        // A damaged or hand-edited place would put the copy where physics cannot hold it.
        const auto value = [&](std::string_view field, float limit) -> std::optional<float> {
            const std::string key = keys::BuildingKey(j, field);
            const std::optional<float> v = engine::Prefs::ReadFloat(key);
            if (!v) return engine::Prefs::HasKey(key) ? std::nullopt : std::optional<float>(0.0f);  // never written: 0
            if (!std::isfinite(*v) || std::fabs(*v) > limit) return std::nullopt;
            return v;
        };
        const std::optional<float> x = value(keys::kBuildingX, kMaxCoordinate),
                                   y = value(keys::kBuildingY, kMaxCoordinate),
                                   z = value(keys::kBuildingZ, kMaxCoordinate),
                                   a = value(keys::kBuildingAngleX, kMaxAngle),
                                   b = value(keys::kBuildingAngleY, kMaxAngle),
                                   c = value(keys::kBuildingAngleZ, kMaxAngle);
        if (!x || !y || !z || !a || !b || !c) {
            engine::Log::WarningAt(this, "The saved place of the {0} in building slot {1} is damaged; it is left out",
                                   name, j);
            continue;
        }
        const glm::vec3 p(*x, *y, *z);
        const glm::vec3 angles(*a, *b, *c);
        engine::SceneObject* copy = e.Instantiate(tmpl, p, engine::QuatFromEuler(angles));
        if (copy == nullptr) continue;
        AddBuild(records::ItemsSetup::GetType(name), copy->GetTransform());

        // The record just written holds the copy's container and has it keep what the load puts in.
        records::Container* container = builds[static_cast<size_t>(currentNum)].Container();
        if (container == nullptr) continue;
        records::Inventory* store = container->ContainerStore();
        store->Clear();
        const int m = engine::Prefs::GetInt(keys::BuildingKey(j, keys::kBuildingLength), 0);
        for (int o = 0; o < m; ++o) {
            const std::string typeKey = keys::BuildingEntryKey(j, keys::kBuildingEntryKind, o);
            const std::string countKey = keys::BuildingEntryKey(j, keys::kBuildingEntryCount, o);
            // A damaged length must not walk on through keys that were never written.
            if (!engine::Prefs::HasKey(typeKey) || !engine::Prefs::HasKey(countKey)) {
                engine::Log::WarningAt(this, "The box in building slot {0} says it holds {1} entries but entry {2} is "
                                             "missing; the rest is not read", j, m, o);
                break;
            }
            store->AddItem(records::ItemsSetup::GetType(engine::Prefs::GetString(typeKey, "None")),
                           engine::Prefs::GetInt(countKey, 0));
        }
    }
}

}  // namespace crafting
