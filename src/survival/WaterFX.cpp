/*
 * Drains the player's energy, then health, while a tested transform is below height 0, and swaps
 * the sea's sound with the footsteps. SeaFloorMark places its own object relative to the ground
 * under a target, while WaterFX reads just the height of tr, so the two work together through tr
 * being the mark's transform.
 */
#include "survival/WaterFX.h"

#include "survival/Faderr.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "services/GameServices.h"
#include "survival/FirstPersonController.h"
#include "survival/PlayerData.h"

namespace survival {

ENGINE_COMPONENT(WaterFX, "WaterFX") {
    c.Field("tr", &WaterFX::tr);
    c.Field("sndWaterFX", &WaterFX::sndWaterFX);
    c.Field("sndSteps", &WaterFX::sndSteps);
    c.Field("sndDamage", &WaterFX::sndDamage);
    c.Field("faderRed", &WaterFX::faderRed);
}

ENGINE_COMPONENT(SeaFloorMark, "SeaFloorMark") {
    c.Field("target", &SeaFloorMark::target);
    c.Field("offset", &SeaFloorMark::offset);
    c.Field("groundLayer", &SeaFloorMark::groundLayer);
}

void WaterFX::OnFirstFrame() {
    engine::SceneObject* body = services::Get<services::PlayerBody>();
    rb.Reset(body != nullptr ? body->GetComponent<engine::Rigidbody>() : nullptr);
    walker_.Reset(body != nullptr ? body->GetComponent<FirstPersonController>() : nullptr);
}

// Strictly below 0, and false when tr is not set. With the mark's default offset of -0.5, a floor
// at 0.3 puts it at -0.2, which counts; a floor at 0.5 puts it at 0, which does not.
bool WaterFX::InOpenSea() const { return tr && tr->Position().y < 0.0f; }

void WaterFX::OnFrame() {
    const float dt = engine::Time::Delta();
    // The wrap gives exactly 0 (0.99 + 0.02 passes 1), and the flash and hurt sound below rely on
    // that equality to fire once a cycle. The cycle runs on land too, so the first flash can come
    // up to a second after energy runs out.
    th = th + dt > 1.0f ? 0.0f : th + dt;
    const bool inSea = InOpenSea();
    if (inSea) {
        // The player's body is moved without a rigid body; only a boat's seat takes gravity away.
        const bool swimming = (!rb || rb->useGravity) && (!walker_ || walker_->m_UseGravity);
        PlayerData* pld = swimming ? services::Get<PlayerData>() : nullptr;
        if (pld != nullptr) {
            // Energy is tested after the drain: 0.1 left and a frame of 0.02 s gives -0.1, so
            // health already loses 0.14 in that frame.
            pld->energyCurrent -= kEnergyPerSecond * dt;
            if (pld->energyCurrent < 0.0f) {
                pld->healthCurrent -= kHealthPerSecond * dt;
                if (th == 0.0f) {
                    if (faderRed) faderRed->StartFade();
                    if (sndDamage) sndDamage->Play();
                }
            }
        }
    }
    // The sea's sound over the footsteps out there, the footsteps back elsewhere.
    if (sndWaterFX && sndWaterFX->volume == (inSea ? 0.0f : 1.0f)) sndWaterFX->volume = inSea ? 1.0f : 0.0f;
    if (sndSteps && sndSteps->volume == (inSea ? 1.0f : 0.0f)) sndSteps->volume = inSea ? 0.0f : 1.0f;
}

void SeaFloorMark::OnFirstFrame() {
    const int layer = engine::LayerFromName(groundLayer);
    ground_ = layer >= 0 ? engine::MaskOf(layer) : engine::AllLayers;
}

void SeaFloorMark::OnFrame() {
    if (!target) return;
    const glm::vec3 above = target->Position();
    float floor = 0.0f;
    engine::RaycastHit hit;
    constexpr float kReach = 1000.0f;
    // Starting 1 above the target lets the ray find ground level with its origin or slightly over
    // it. On a miss floor stays 0.
    if (engine::Physics::Raycast(above + glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), hit, kReach, ground_)) {
        floor = hit.point.y;
    }
    GetTransform().SetPosition({above.x, floor + offset, above.z});
}

}  // namespace survival
