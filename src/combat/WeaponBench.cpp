/*
 * Turns an item kind's name into calls on the item actions service, which loots one of that kind
 * and, for equipping, then selects it.
 */
#include "combat/WeaponBench.h"

#include "core/ItemActions.h"
#include "engine/core/ClassRegistry.h"
#include "engine/log/Log.h"
#include "records/ItemType.h"
#include "services/GameServices.h"

namespace combat {

ENGINE_COMPONENT(WeaponBench, "WeaponBench") {
    c.Method("Equip", &WeaponBench::Equip);
    c.Method("Give", &WeaponBench::Give);
}

namespace {
// A name that matches no kind never reaches act; it is logged as an error against self instead.
template <typename Act>
void WithKind(const engine::Component* self, const std::string& name, Act act) {
    if (const auto kind = records::ItemTypeFromName(name)) {
        act(*kind);
    } else {
        engine::Log::ErrorAt(self, "No item kind named {0}", name);
    }
}
}  // namespace

void WeaponBench::Equip(const std::string& kind) {
    WithKind(this, kind, [](records::ItemType t) {
        if (core::ItemActions* actions = services::Get<core::ItemActions>()) {
            // Each call loots one more before equipping, so two presses add two. Without the
            // service nothing happens.
            actions->LootTheItem(t, 1);
            actions->Equip(t);
        }
    });
}

void WeaponBench::Give(const std::string& kind) {
    WithKind(this, kind, [](records::ItemType t) {
        if (core::ItemActions* actions = services::Get<core::ItemActions>()) actions->LootTheItem(t, 1);
    });
}

}  // namespace combat
