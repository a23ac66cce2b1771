/*
 * Copies its own position, not its rotation, to the sky each late frame; when enabled without a
 * sky it logs an error and disables itself.
 */
#include "world/SkyCamera.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "world/Sky.h"

namespace world {

ENGINE_COMPONENT(SkyCamera, "SkyCamera") { c.Field("sky", &SkyCamera::sky); }

void SkyCamera::OnEnable() {
    if (sky) return;
    engine::Log::ErrorAt(this, "Sky instance reference not set. Disabling script.");
    SetEnabled(false);
}

void SkyCamera::OnLateFrame() {
    if (sky) sky->GetTransform().SetPosition(GetTransform().Position());
}

}  // namespace world
