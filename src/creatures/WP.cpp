/*
 * Picks a random next waypoint for a caller and, if asked to, keeps its own marker mesh switched
 * off.
 */
#include "creatures/WP.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"

namespace creatures {

ENGINE_COMPONENT(WP, "WP") {
    c.Field("next_wps", &WP::next_wps);
    c.Field("changecolor_", &WP::changecolor_);
}

engine::Transform* WP::DrawNext() const {
    if (next_wps.empty()) return nullptr;
    // The upper end is excluded, so the size itself is never used as an index.
    return next_wps[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(next_wps.size())))].Get();
}

void WP::OnFrame() {
    if (!changecolor_) return;
    if (auto* marker = GetComponent<engine::MeshRenderer>(); marker != nullptr && marker->Enabled()) marker->SetEnabled(false);
}

}  // namespace creatures
