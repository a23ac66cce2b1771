/*
 * Shows the child objects if the stored flag is still unset when this is enabled, then sets it;
 * the flag is read first, so that same enabling still shows them.
 */
#include "inventory_ui/FirstTimeHint.h"

#include "core/SaveKeys.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"

namespace inventory_ui {

ENGINE_COMPONENT(FirstTimeHint, "FirstTimeHint") {}

void FirstTimeHint::OnEnable() {
    const bool seen = engine::Prefs::GetInt(core::save_keys::kSlotHintsSeen, 0) != 0;
    for (engine::Transform* child : GetTransform().Children()) child->GetSceneObject().SetActive(!seen);
    if (!seen) engine::Prefs::SetInt(core::save_keys::kSlotHintsSeen, 1);
}

}  // namespace inventory_ui
